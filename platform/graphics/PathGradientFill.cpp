#include "platform/graphics/private/PathGradientFill.h"

#include <QLinearGradient>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "platform/graphics/private/PathFigures.h"

namespace Gdiplus::detail {

namespace {

// The foot of the perpendicular from point onto the line through a and b.
QPointF Foot(const QPointF& point, const QPointF& a, const QPointF& b) {
  const QPointF d = b - a;
  const double t = QPointF::dotProduct(point - a, d) / QPointF::dotProduct(d, d);
  return a + t * d;
}

// One fan triangle from the centre to the edge a-b; colours along the edge
// that differ are approximated by splitting the edge into short pieces.
void DrawWedge(QPainter& tile, const QPointF& center, const QColor& centerColor,
               const OutlineVertex& a, const OutlineVertex& b) {
  const QPointF edge = b.point - a.point;
  if (QPointF::dotProduct(edge, edge) == 0) return;
  // Each piece takes the colour of its middle: pieces of two pixels keep that
  // within a hundredth of the colour difference for the outlines we draw.
  const double wanted = std::ceil(std::sqrt(QPointF::dotProduct(edge, edge)) / 2);
  const int pieces = a.color == b.color ? 1 : wanted < 256 ? std::max(1, static_cast<int>(std::max(wanted, 0.0))) : 256;
  for (int i = 0; i < pieces; ++i) {
    const double t0 = static_cast<double>(i) / pieces, t1 = static_cast<double>(i + 1) / pieces;
    const QPointF p = a.point + t0 * edge, q = a.point + t1 * edge;
    const QPointF foot = Foot(center, p, q);
    if (QLineF(center, foot).length() < 1e-9) continue;  // the centre lies on this edge
    QLinearGradient gradient(center, foot);
    gradient.setColorAt(0, centerColor);
    gradient.setColorAt(1, ToQColor(Blend(a.color, b.color, (t0 + t1) / 2)));  // the piece's middle
    gradient.setSpread(QGradient::PadSpread);
    const QBrush brush(gradient);
    // The thin outline of the same brush closes the hairline gaps that
    // aliased neighbours could leave between them.
    tile.setPen(QPen(brush, 0));
    tile.setBrush(brush);
    tile.drawPolygon(QPolygonF({center, p, q}));
  }
}

}  // namespace

void FillPathGradient(QPainter& painter, const QTransform& coverage, const QTransform& sampling,
                      const QPainterPath& area,
                      const PathGradientData& brush, bool antialias) {
  const QPainterPath clipped = area == brush.outline.path ? area : area.intersected(brush.outline.path);
  // Cut to the device before rounding to whole pixels: far-away areas do not fit an int.
  const QRectF device(0, 0, painter.device()->width(), painter.device()->height());
  const QRectF bounds = coverage.map(clipped).boundingRect().adjusted(-1, -1, 1, 1).intersected(device);
  if (bounds.isEmpty()) return;
  const QRect visible = bounds.toAlignedRect();

  QImage tile(visible.size(), QImage::Format_ARGB32_Premultiplied);
  if (tile.isNull()) return;
  const std::vector<std::vector<OutlineVertex>> figures =
      FlattenWithColors(brush.outline, brush.surroundColors);
  tile.fill(ToQColor(brush.surroundColors.empty() ? Color::White : brush.surroundColors.front()));
  {
    QPainter fan(&tile);
    fan.setRenderHint(QPainter::Antialiasing, false);
    fan.setTransform(sampling * QTransform::fromTranslate(-visible.x(), -visible.y()));
    const QPointF center(brush.centerPoint.X, brush.centerPoint.Y);
    const QColor centerColor = ToQColor(brush.centerColor);
    for (const auto& figure : figures)
      for (size_t i = 0; i < figure.size(); ++i)
        DrawWedge(fan, center, centerColor, figure[i], figure[(i + 1) % figure.size()]);
  }

  bool invertible = false;
  const QTransform toWorld = coverage.inverted(&invertible);
  if (!invertible) return;
  QBrush texture(tile);
  texture.setTransform(QTransform::fromTranslate(visible.x(), visible.y()) * toWorld);
  painter.save();
  painter.setTransform(coverage);
  painter.setRenderHint(QPainter::Antialiasing, antialias);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.fillPath(clipped, texture);
  painter.restore();
}

}  // namespace Gdiplus::detail
