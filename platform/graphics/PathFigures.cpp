/*
 * Turns stored path points into polylines, one per figure, carrying a colour at each vertex.
 * FlattenWithColors walks the type bytes: a start point opens a figure, line points are appended,
 * and each Bezier triple becomes a run of sampled points whose colours are blended from the
 * previous vertex to the arc's end. Figures with fewer than two vertices are dropped.
 * PointCentroid reuses those polylines to find the area centroid.
 */
#include "platform/graphics/private/PathFigures.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

ARGB ColorAt(const std::vector<ARGB>& colors, std::size_t index) {
  // Opaque white when no colours are given; an index past the end takes the last colour.
  if (colors.empty()) return 0xFFFFFFFFu;
  return colors[std::min(index, colors.size() - 1)];
}

QPointF Cubic(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t) {
  const double u = 1 - t;
  // Bernstein form: t = 0 gives p0 and t = 1 gives p3 exactly.
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

QPointF ToQPointF(const PointF& p) { return QPointF(p.X, p.Y); }

// A count of steps for a length measured in steps: at least `least`, at most
// 256, decided before any conversion so that huge or NaN lengths stay defined.
int StepsFor(double wanted, int least) {
  const double rounded = std::ceil(wanted);
  // Example: a hull of 30 wants 10 steps and gets 10; a hull of 3 wants 1 and gets the least, 4.
  // NaN fails the < 256 test and gets 256, and a negative length is raised to `least`.
  return rounded < 256 ? std::max(least, static_cast<int>(std::max(rounded, 0.0))) : 256;
}

}  // namespace

std::vector<std::vector<OutlineVertex>> FlattenWithColors(const detail::PathData& path,
                                                          const std::vector<ARGB>& colors) {
  std::vector<std::vector<OutlineVertex>> figures;
  const std::size_t count = path.points.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Only the low seven bits choose the kind, so flag bits in the type byte do not change how a
    // point is read.
    const BYTE kind = path.types[i] & 0x7F;
    const QPointF point = ToQPointF(path.points[i]);
    if (kind == detail::PointStart || figures.empty()) {
      figures.push_back({{point, ColorAt(colors, i)}});
    } else if (kind == detail::PointBezier && i + 2 < count && !figures.back().empty()) {
      std::vector<OutlineVertex>& figure = figures.back();
      const QPointF p0 = figure.back().point, c1 = point;
      const QPointF c2 = ToQPointF(path.points[i + 1]), end = ToQPointF(path.points[i + 2]);
      const double hull = QLineF(p0, c1).length() + QLineF(c1, c2).length() + QLineF(c2, end).length();
      // The number of steps is about one for every three units of control-polygon length, which
      // bounds the arc length.
      const int steps = StepsFor(hull / 3.0, 4);
      const ARGB from = figure.back().color, to = ColorAt(colors, i + 2);
      for (int s = 1; s <= steps; ++s) {
        const double t = static_cast<double>(s) / steps;
        figure.push_back({Cubic(p0, c1, c2, end, t), Blend(from, to, t)});
      }
      // Skips the second control point and the end point, which the sampling loop has already
      // emitted.
      i += 2;
    } else {
      figures.back().push_back({point, ColorAt(colors, i)});
    }
  }
  std::erase_if(figures, [](const auto& figure) { return figure.size() < 2; });
  return figures;
}

PointF PointCentroid(const detail::PathData& path) {
  // The centroid of the enclosed area, over the flattened figures.
  double area = 0, cx = 0, cy = 0;
  // A shoelace sum over each flattened figure; the modulo edge closes every figure, whether or not
  // it was marked closed.
  for (const auto& figure : FlattenWithColors(path, {})) {
    for (std::size_t i = 0; i < figure.size(); ++i) {
      const QPointF& p = figure[i].point;
      const QPointF& q = figure[(i + 1) % figure.size()].point;
      const double cross = p.x() * q.y() - q.x() * p.y();
      area += cross;
      cx += (p.x() + q.x()) * cross;
      cy += (p.y() + q.y()) * cross;
    }
  }
  // area is twice the signed area, so dividing by 3 * area is dividing by six times it. For the
  // square (0,0), (2,0), (2,2), (0,2): area 8 and cx = cy = 24, giving (1, 1).
  if (std::fabs(area) > 1e-9) return PointF(static_cast<REAL>(cx / (3 * area)), static_cast<REAL>(cy / (3 * area)));
  if (path.points.empty()) return PointF();
  double sx = 0, sy = 0;  // no area: the mean of the points
  // The raw points are averaged, Bezier control points included.
  for (const PointF& p : path.points) sx += p.X, sy += p.Y;
  const auto n = static_cast<double>(path.points.size());
  return PointF(static_cast<REAL>(sx / n), static_cast<REAL>(sy / n));
}

}  // namespace Gdiplus
