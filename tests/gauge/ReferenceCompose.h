#pragma once
// The straightforward compose of a heading gauge's frame, the reference its
// own frames must equal: the background laid at (0, 0), the whole card
// turned by angle about (width / 2, height / 2), the overlay laid at (0, 0),
// each drawn whole through the drawing layer.

#include <memory>

#include "gauge/Gauge.h"

namespace orvane::test {

inline std::unique_ptr<Gdiplus::Bitmap> StraightforwardCompose(const CGauge& gauge, int width, int height,
                                                               float angle) {
  auto frame = std::make_unique<Gdiplus::Bitmap>(width, height);
  Gdiplus::Graphics graphics(frame.get());
  graphics.DrawImage(gauge.backgroundLayer.bitmap, 0.0f, 0.0f);
  Gdiplus::Matrix turn;
  turn.RotateAt(angle, Gdiplus::PointF(width * 0.5f, height * 0.5f));
  graphics.SetTransform(&turn);
  graphics.DrawImage(gauge.cardLayer.bitmap, 0.0f, 0.0f);
  graphics.ResetTransform();
  graphics.DrawImage(gauge.overlayLayer.bitmap, 0.0f, 0.0f);
  return frame;
}

}  // namespace orvane::test
