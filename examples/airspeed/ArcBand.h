#pragma once
// ArcBand: a shape of our own for the toolkit, the band between two circles
// from one angle to another (the coloured speed ranges of the dial). A gauge
// extends the toolkit this way: derive from GShape and add the outline to a
// path; every painter (PaintShape, RenderShape, GPaintCircular) can then
// draw it with the toolkit's fills and borders.
//
// Angles are the toolkit's: degrees, 0 pointing straight down from the
// centre, growing clockwise on the screen (90 left, 180 up, 270 right).

#include <memory>

#include "toolkit/Shapes.h"

class ArcBand : public GaugeV3::GShape {
 public:
  // The outer circle is the largest centred in bounds; the inner one has
  // innerRatio times its radius. The band runs clockwise from fromAngle to
  // toAngle.
  ArcBand(const Gdiplus::RectF& bounds, float innerRatio, double fromAngle, double toAngle)
      : GShape(bounds), innerRatio(innerRatio), fromAngle(fromAngle), toAngle(toAngle) {}

  std::unique_ptr<GaugeV3::GShape> Clone() const override;
  // One closed polygon: along the outer circle, back along the inner one,
  // a point at least every degree. Nothing when an angle is not a finite
  // number; a sweep of more than a whole turn is cut to one.
  void AddToPath(Gdiplus::GraphicsPath* path) const override;

  float innerRatio;
  double fromAngle;
  double toAngle;
};
