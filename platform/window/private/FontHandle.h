#pragma once
// Private to the window layer: what a font handle holds, and the Qt font it
// stands for on a given device.

#include <QFont>
#include <memory>

#include "platform/window/Font.h"

class QPaintDevice;

struct HFONT__ {
  LOGFONTW logfont{};
  QFont font;             // family, weight and style; its size is set per device
  double emPixels = 12;   // em height in pixels
  CFont* object = nullptr;  // the CFont that owns this handle
};

struct FontAccess {
  static const std::shared_ptr<HFONT__>& Of(const CFont& font) { return font.handle; }
};

// The font at its pixel size on the device (null: 96 dots per inch), its
// pixels taken as device pixels of the primary screen.
QFont QFontFor(const HFONT__& font, const QPaintDevice* device);
