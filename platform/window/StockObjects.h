#pragma once
// Stock drawing objects: the hollow brush and the stock fonts. They live for
// the whole process and are never deleted by their users.

#include "platform/window/WinUser.h"

// A drawing object of any kind; cast it to the kind asked for
// (static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))).
using HGDIOBJ = void*;

struct HFONT__;
using HFONT = HFONT__*;

inline constexpr int NULL_BRUSH = 5;
inline constexpr int HOLLOW_BRUSH = NULL_BRUSH;
inline constexpr int ANSI_VAR_FONT = 12;
inline constexpr int DEFAULT_GUI_FONT = 17;

// NULL_BRUSH: a brush that paints nothing. DEFAULT_GUI_FONT: the dialog font
// (Tahoma, 12 pixels of em, regular). ANSI_VAR_FONT: the same face and size.
// Null for any other index. The fonts need a Qt GUI application; Tahoma
// itself is registered by the drawing layer's start-up.
HGDIOBJ GetStockObject(int index);
