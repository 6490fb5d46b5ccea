#pragma once
// Device contexts: how the window layer lends its painter to the drawing layer
// while a window paints, and what Graphics::GetHDC hands out for making fonts.
// The painter must keep painting for as long as any graphics made on the
// device context lives.

#include "platform/base/WinTypes.h"

class QPainter;

struct HDC__ {
  QPainter* painter = nullptr;  // not owned; null for a measuring-only context
  int dpiX = 96;
  int dpiY = 96;
};

namespace Gdiplus {
// A device context over a painter that is painting a window now.
HDC__ PainterDeviceContext(QPainter& painter);
}  // namespace Gdiplus
