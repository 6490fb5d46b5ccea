#include "platform/graphics/GraphicsPath.h"

#include "platform/graphics/private/Bridge.h"
#include "platform/graphics/private/PathFigures.h"

namespace Gdiplus {

namespace {
Qt::FillRule ToFillRule(FillMode mode) {
  return mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill;
}
}  // namespace

GraphicsPath::GraphicsPath(FillMode fillMode) : impl(std::make_unique<Impl>()) {
  SetFillMode(fillMode);
}

GraphicsPath::~GraphicsPath() = default;

GraphicsPath* GraphicsPath::Clone() const {
  auto* copy = new GraphicsPath();
  *copy->impl = *impl;
  return copy;
}

FillMode GraphicsPath::GetFillMode() const {
  return impl->path.fillRule() == Qt::WindingFill ? FillModeWinding : FillModeAlternate;
}

Status GraphicsPath::SetFillMode(FillMode fillMode) {
  if (fillMode != FillModeAlternate && fillMode != FillModeWinding)
    return SetStatus(InvalidParameter);
  impl->path.setFillRule(ToFillRule(fillMode));
  return Ok;
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
  return AddLine(PointF(x1, y1), PointF(x2, y2));
}

Status GraphicsPath::AddLine(const PointF& pt1, const PointF& pt2) {
  if (!IsFinite(pt1) || !IsFinite(pt2)) return SetStatus(InvalidParameter);
  if (impl->figureOpen)
    impl->path.lineTo(pt1.X, pt1.Y);
  else
    impl->path.moveTo(pt1.X, pt1.Y);
  impl->path.lineTo(pt2.X, pt2.Y);
  impl->figureOpen = true;
  return Ok;
}

Status GraphicsPath::AddRectangle(const RectF& rect) {
  if (!IsFinite(rect)) return SetStatus(InvalidParameter);
  const PointF corners[4] = {{rect.X, rect.Y},
                             {rect.X + rect.Width, rect.Y},
                             {rect.X + rect.Width, rect.Y + rect.Height},
                             {rect.X, rect.Y + rect.Height}};
  return AddPolygon(corners, 4);
}

Status GraphicsPath::AddEllipse(const RectF& rect) {
  if (!IsFinite(rect)) return SetStatus(InvalidParameter);
  impl->path.addEllipse(ToQRectF(rect));
  impl->figureOpen = false;
  return Ok;
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height) {
  return AddEllipse(RectF(x, y, width, height));
}

Status GraphicsPath::AddPolygon(const PointF* points, INT count) {
  if (points == nullptr || count < 3) return SetStatus(InvalidParameter);
  for (INT i = 0; i < count; ++i)
    if (!IsFinite(points[i])) return SetStatus(InvalidParameter);
  impl->path.moveTo(points[0].X, points[0].Y);
  for (INT i = 1; i < count; ++i) impl->path.lineTo(points[i].X, points[i].Y);
  impl->path.closeSubpath();
  impl->figureOpen = false;
  return Ok;
}

Status GraphicsPath::AddPath(const GraphicsPath* addingPath, BOOL connect) {
  if (addingPath == nullptr) return SetStatus(InvalidParameter);
  const Impl& other = *addingPath->impl;
  if (other.path.isEmpty()) return Ok;
  if (connect && impl->figureOpen)
    impl->path.connectPath(other.path);
  else
    impl->path.addPath(other.path);
  impl->figureOpen = other.figureOpen;
  return Ok;
}

Status GraphicsPath::StartFigure() {
  impl->figureOpen = false;
  return Ok;
}

Status GraphicsPath::CloseFigure() {
  if (impl->figureOpen) impl->path.closeSubpath();
  impl->figureOpen = false;
  return Ok;
}

Status GraphicsPath::Reset() {
  const Qt::FillRule rule = impl->path.fillRule();
  impl->path = QPainterPath();
  impl->path.setFillRule(rule);
  impl->figureOpen = false;
  return Ok;
}

Status GraphicsPath::Transform(const Matrix* matrix) {
  if (matrix == nullptr) return SetStatus(InvalidParameter);
  impl->path = Bridge::ToQTransform(*matrix).map(impl->path);
  return Ok;
}

Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix) const {
  if (bounds == nullptr) return SetStatus(InvalidParameter);
  const QRectF box = matrix != nullptr ? Bridge::ToQTransform(*matrix).map(impl->path).boundingRect()
                                       : impl->path.boundingRect();
  *bounds = RectF(static_cast<REAL>(box.x()), static_cast<REAL>(box.y()),
                  static_cast<REAL>(box.width()), static_cast<REAL>(box.height()));
  return Ok;
}

INT GraphicsPath::GetPointCount() const { return PathPointCount(impl->path); }

}  // namespace Gdiplus
