#pragma once
// One of the compass card's labels drawn alone, as the card draws it, on a
// transparent bitmap of the face's size: what a test compares the card or a
// frame with.

#include <memory>

#include "gauge/Face.h"
#include "platform/graphics/Gdiplus.h"
#include "toolkit/CircularLabels.h"

namespace orvane::test {

// angle as the card's label painter takes it: 0 at the bottom, clockwise.
inline std::unique_ptr<Gdiplus::Bitmap> CardLabelAlone(const FaceLayout& layout, const wchar_t* text, double angle,
                                                       int width, int height) {
  auto alone = std::make_unique<Gdiplus::Bitmap>(width, height);
  Gdiplus::Graphics graphics(alone.get());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  GaugeV3::GPaintStringCircular painter;
  painter.angles = {angle};
  painter.labels = {text};
  painter.bounds = GaugeV3::Position(CircleBounds(layout, layout.labelRadius));
  painter.placement = GaugeV3::Inside;
  painter.orientation = GaugeV3::Outward;
  GaugeV3::GFont font;
  font.color = 0xFFE6E6E6;
  font.size = layout.labelFontSize;
  font.weight = 700;
  painter.Paint(graphics, font);
  return alone;
}

}  // namespace orvane::test
