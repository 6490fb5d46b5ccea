#include "platform/graphics/private/PathFigures.h"

#include "platform/graphics/private/Bridge.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

// Calls visit(index, element) for every point GDI+ would count.
template <typename Visit>
void ForEachPoint(const QPainterPath& path, Visit visit) {
  const int count = path.elementCount();
  int figureStart = 0;
  int index = 0;
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    const bool lastOfFigure = i + 1 == count || path.elementAt(i + 1).isMoveTo();
    if (e.isMoveTo()) {
      figureStart = i;
      if (lastOfFigure) continue;  // a move with nothing after it is no point
    }
    const QPainterPath::Element start = path.elementAt(figureStart);
    // closeSubpath() repeats the start point as a line; GDI+ does not count it.
    if (lastOfFigure && e.isLineTo() && i > figureStart && e.x == start.x && e.y == start.y)
      continue;
    visit(index++, e);
  }
}

ARGB ColorAt(const std::vector<ARGB>& colors, int index) {
  if (colors.empty()) return 0xFFFFFFFFu;
  return colors[std::min<size_t>(static_cast<size_t>(index), colors.size() - 1)];
}

QPointF Cubic(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3, double t) {
  const double u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

}  // namespace

INT PathPointCount(const QPainterPath& path) {
  INT count = 0;
  ForEachPoint(path, [&count](int, const QPainterPath::Element&) { ++count; });
  return count;
}

PointF PointCentroid(const QPainterPath& path) {
  // The centroid of the enclosed area, over the flattened figures.
  double area = 0, cx = 0, cy = 0;
  for (const auto& figure : FlattenWithColors(path, {})) {
    for (size_t i = 0; i < figure.size(); ++i) {
      const QPointF& p = figure[i].point;
      const QPointF& q = figure[(i + 1) % figure.size()].point;
      const double cross = p.x() * q.y() - q.x() * p.y();
      area += cross;
      cx += (p.x() + q.x()) * cross;
      cy += (p.y() + q.y()) * cross;
    }
  }
  if (std::fabs(area) > 1e-9) return PointF(static_cast<REAL>(cx / (3 * area)), static_cast<REAL>(cy / (3 * area)));
  const QRectF box = path.boundingRect();  // no area: the middle of the points
  return PointF(static_cast<REAL>(box.center().x()), static_cast<REAL>(box.center().y()));
}

std::vector<std::vector<OutlineVertex>> FlattenWithColors(const QPainterPath& path,
                                                          const std::vector<ARGB>& colors) {
  // Gather the counted points with their kinds, figure by figure.
  struct Counted {
    QPointF point;
    QPainterPath::ElementType type;
    int index;
  };
  std::vector<std::vector<Counted>> figures;
  ForEachPoint(path, [&](int index, const QPainterPath::Element& e) {
    if (e.isMoveTo() || figures.empty()) figures.emplace_back();
    figures.back().push_back({QPointF(e.x, e.y), e.type, index});
  });

  std::vector<std::vector<OutlineVertex>> result;
  for (const auto& figure : figures) {
    std::vector<OutlineVertex> polygon;
    for (size_t i = 0; i < figure.size(); ++i) {
      const Counted& c = figure[i];
      if (c.type == QPainterPath::CurveToElement && i + 2 < figure.size() && !polygon.empty()) {
        const QPointF p0 = polygon.back().point;
        const Counted& end = figure[i + 2];
        const double hull = QLineF(p0, c.point).length() + QLineF(c.point, figure[i + 1].point).length() +
                            QLineF(figure[i + 1].point, end.point).length();
        const int steps = std::clamp(static_cast<int>(std::ceil(hull / 3.0)), 4, 256);
        const ARGB from = polygon.back().color, to = ColorAt(colors, end.index);
        for (int s = 1; s <= steps; ++s) {
          const double t = static_cast<double>(s) / steps;
          polygon.push_back({Cubic(p0, c.point, figure[i + 1].point, end.point, t), Blend(from, to, t)});
        }
        i += 2;
      } else {
        polygon.push_back({c.point, ColorAt(colors, c.index)});
      }
    }
    if (polygon.size() >= 2) result.push_back(std::move(polygon));
  }
  return result;
}

}  // namespace Gdiplus
