#pragma once
// Private to the window layer: the dialog font, the very font that
// GetStockObject(DEFAULT_GUI_FONT) stands for. Dialogs lay their controls out
// with it and static controls without a font of their own draw in it.
// Main thread only; needs a Qt GUI application.

#include <QFont>

#include "platform/graphics/Font.h"

class QPaintDevice;

// Tahoma, regular, 12 pixels of em (9 points at 96 dots per inch) times the
// primary screen's device pixel ratio, in device pixels. The dialog font
// object is made once, on first use: at ratio 1 when that comes before the
// Qt application exists.
LOGFONTW DialogLogFont();
// That font at its pixel size on the device (null: 96 dots per inch).
QFont DialogFont(const QPaintDevice* device = nullptr);
