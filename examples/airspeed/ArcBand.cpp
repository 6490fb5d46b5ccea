#include "ArcBand.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace Gdiplus;

namespace {

// The point at radius r from centre on the ray of the toolkit angle.
PointF OnRay(const PointF& centre, float radius, double angle) {
  const double radians = angle * std::numbers::pi / 180;
  return PointF(centre.X - radius * static_cast<float>(std::sin(radians)),
                centre.Y + radius * static_cast<float>(std::cos(radians)));
}

}  // namespace

std::unique_ptr<GaugeV3::GShape> ArcBand::Clone() const { return std::make_unique<ArcBand>(*this); }

void ArcBand::AddToPath(GraphicsPath* path) const {
  if (path == nullptr) return;
  const PointF centre = Center();
  const float outer = InscribedRadius();
  const float inner = outer * innerRatio;
  if (!std::isfinite(fromAngle) || !std::isfinite(toAngle)) return;
  const double sweep = std::clamp(toAngle - fromAngle, -360.0, 360.0);  // once round at most
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep))));
  std::vector<PointF> points;
  points.reserve(2 * (steps + 1));
  for (int i = 0; i <= steps; ++i) points.push_back(OnRay(centre, outer, fromAngle + sweep * i / steps));
  for (int i = steps; i >= 0; --i) points.push_back(OnRay(centre, inner, fromAngle + sweep * i / steps));
  path->AddPolygon(points.data(), static_cast<INT>(points.size()));
}
