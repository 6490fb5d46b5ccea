/*
 * Builds a path as two records kept in step: a QPainterPath that serves fill rule, transform and
 * bounds, and parallel points/types arrays holding the GDI+ type bytes. Each Add method writes
 * both. The figureOpen flag decides whether the next line joins the last point (lineTo, PointLine)
 * or begins a new figure (moveTo, PointStart). Polygons, rectangles and ellipses always begin
 * their own figure, set the close mark on their last type byte and leave figureOpen false. Once
 * Broken() reports anything but Ok, every call returns that status without touching the path.
 */
#include "platform/graphics/GraphicsPath.h"

#include "platform/graphics/private/Bridge.h"

namespace Gdiplus {

using detail::PathData;

namespace {

// The four cubic arcs of an ellipse, as GDI+ lays them out: from the right
// end clockwise on the screen, 13 points.
constexpr double kArc = 0.5522847498307936;  // control-point distance of a quarter circle

// Any value other than FillModeWinding maps to odd-even; SetFillMode rejects other values before
// they get here.
Qt::FillRule ToFillRule(FillMode mode) {
  return mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill;
}

// The only place points and types grow together, so index i of one always matches index i of the
// other, which FlattenWithColors relies on.
void Append(PathData& data, const PointF& point, BYTE type) {
  data.points.push_back(point);
  data.types.push_back(type);
}

// ORs the close flag into the last type byte; on an empty path nothing is marked.
void MarkClosed(PathData& data) {
  if (!data.types.empty()) data.types.back() |= detail::PointClose;
}

}  // namespace

GraphicsPath::GraphicsPath(FillMode fillMode) : impl(std::make_unique<Impl>()) {
  if (MakingFailed()) return;
  // A fill mode that is neither of the two known values leaves the new path marked broken rather
  // than quietly using a default.
  if (SetFillMode(fillMode) != Ok) SetBroken(InvalidParameter);
}

GraphicsPath::~GraphicsPath() = default;

GraphicsPath* GraphicsPath::Clone() const {
  // The copy starts with the default fill mode, but the Impl assignment overwrites it with this
  // path's rule, points and open flag.
  auto* copy = new GraphicsPath();
  *copy->impl = *impl;
  // A broken source yields a broken copy, so errors are not lost by cloning.
  if (Broken() != Ok) copy->SetBroken(InvalidParameter);
  return copy;
}

FillMode GraphicsPath::GetFillMode() const {
  if (Broken() != Ok) return FillModeAlternate;
  return impl->data.path.fillRule() == Qt::WindingFill ? FillModeWinding : FillModeAlternate;
}

Status GraphicsPath::SetFillMode(FillMode fillMode) {
  if (Broken() != Ok) return Broken();
  if (fillMode != FillModeAlternate && fillMode != FillModeWinding) return SetStatus(InvalidParameter);
  impl->data.path.setFillRule(ToFillRule(fillMode));
  return Ok;
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2) { return AddLine(PointF(x1, y1), PointF(x2, y2)); }

Status GraphicsPath::AddLine(const PointF& pt1, const PointF& pt2) {
  if (Broken() != Ok) return Broken();
  // Validation happens before any write, so a rejected line leaves both records unchanged.
  if (!IsFinite(pt1) || !IsFinite(pt2)) return SetStatus(InvalidParameter);
  PathData& data = impl->data;
  // Two calls AddLine(a, b) then AddLine(c, d) in one open figure give a-b-c-d: c is joined to b
  // by a line, so the figure has 4 points and three segments.
  if (impl->figureOpen) {
    data.path.lineTo(pt1.X, pt1.Y);
    Append(data, pt1, detail::PointLine);
  } else {
    data.path.moveTo(pt1.X, pt1.Y);
    Append(data, pt1, detail::PointStart);
  }
  data.path.lineTo(pt2.X, pt2.Y);
  Append(data, pt2, detail::PointLine);
  impl->figureOpen = true;
  return Ok;
}

Status GraphicsPath::AddRectangle(const RectF& rect) {
  if (Broken() != Ok) return Broken();
  if (!IsFinite(rect)) return SetStatus(InvalidParameter);
  // Corners run top-left, top-right, bottom-right, bottom-left; a zero width or height still
  // passes AddPolygon's count check and gives a degenerate figure.
  const PointF corners[4] = {{rect.X, rect.Y},
                             {rect.X + rect.Width, rect.Y},
                             {rect.X + rect.Width, rect.Y + rect.Height},
                             {rect.X, rect.Y + rect.Height}};
  return AddPolygon(corners, 4);
}

Status GraphicsPath::AddEllipse(const RectF& rect) {
  if (Broken() != Ok) return Broken();
  if (!IsFinite(rect)) return SetStatus(InvalidParameter);
  // For rect (0, 0, 20, 10): rx = 10, ry = 5 and the centre is (10, 5). The figure starts at (20,
  // 5), and the first arc ends at (10, 10), which is the bottom on a y-down screen.
  const double rx = rect.Width / 2.0, ry = rect.Height / 2.0;
  const double cx = rect.X + rx, cy = rect.Y + ry;
  const double kx = rx * kArc, ky = ry * kArc;
  const double xy[13][2] = {{cx + rx, cy},      {cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry},
                            {cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy},      {cx - rx, cy - ky},
                            {cx - kx, cy - ry}, {cx, cy - ry},      {cx + kx, cy - ry}, {cx + rx, cy - ky},
                            {cx + rx, cy}};
  PathData& data = impl->data;
  data.path.moveTo(xy[0][0], xy[0][1]);
  Append(data, PointF(static_cast<REAL>(xy[0][0]), static_cast<REAL>(xy[0][1])), detail::PointStart);
  // i = 1, 4, 7, 10 takes the two control points and the end point of each arc, so the figure
  // holds 1 start point and 12 Bezier points.
  for (int i = 1; i < 13; i += 3) {
    data.path.cubicTo(xy[i][0], xy[i][1], xy[i + 1][0], xy[i + 1][1], xy[i + 2][0], xy[i + 2][1]);
    for (int j = i; j < i + 3; ++j)
      Append(data, PointF(static_cast<REAL>(xy[j][0]), static_cast<REAL>(xy[j][1])), detail::PointBezier);
  }
  data.path.closeSubpath();
  MarkClosed(data);
  impl->figureOpen = false;
  return Ok;
}

Status GraphicsPath::AddEllipse(REAL x, REAL y, REAL width, REAL height) {
  return AddEllipse(RectF(x, y, width, height));
}

Status GraphicsPath::AddPolygon(const PointF* points, INT count) {
  if (Broken() != Ok) return Broken();
  if (points == nullptr || count < 3) return SetStatus(InvalidParameter);
  // All points are checked before the first moveTo, so a NaN anywhere leaves the path untouched.
  for (INT i = 0; i < count; ++i)
    if (!IsFinite(points[i])) return SetStatus(InvalidParameter);
  PathData& data = impl->data;
  // A polygon always begins a new figure, even while a line figure is open; that open figure is
  // left unclosed.
  data.path.moveTo(points[0].X, points[0].Y);
  Append(data, points[0], detail::PointStart);
  for (INT i = 1; i < count; ++i) {
    data.path.lineTo(points[i].X, points[i].Y);
    Append(data, points[i], detail::PointLine);
  }
  data.path.closeSubpath();
  MarkClosed(data);
  impl->figureOpen = false;
  return Ok;
}

Status GraphicsPath::AddPath(const GraphicsPath* addingPath, BOOL connect) {
  if (Broken() != Ok) return Broken();
  if (addingPath == nullptr || addingPath->Broken() != Ok) return SetStatus(InvalidParameter);
  const Impl& other = *addingPath->impl;
  // An empty source changes nothing, not even figureOpen.
  if (other.data.points.empty()) return Ok;
  PathData& data = impl->data;
  // Connecting needs both the request and an open last figure; otherwise the added figures stand
  // on their own.
  const bool joins = connect && impl->figureOpen;
  if (joins)
    data.path.connectPath(other.data.path);
  else
    data.path.addPath(other.data.path);
  const std::size_t first = data.points.size();
  data.points.insert(data.points.end(), other.data.points.begin(), other.data.points.end());
  data.types.insert(data.types.end(), other.data.types.begin(), other.data.types.end());
  // Replaces the added first point's start kind with a line while keeping its close bit, matching
  // the join connectPath made in the QPainterPath.
  if (joins) data.types[first] = static_cast<BYTE>((data.types[first] & detail::PointClose) | detail::PointLine);
  // The result is open exactly when the added path's last figure was open.
  impl->figureOpen = other.figureOpen;
  return Ok;
}

Status GraphicsPath::StartFigure() {
  if (Broken() != Ok) return Broken();
  // Only clears the flag: the next AddLine then begins with moveTo, and the previous figure stays
  // unclosed.
  impl->figureOpen = false;
  return Ok;
}

Status GraphicsPath::CloseFigure() {
  if (Broken() != Ok) return Broken();
  // Closing is done only for an open figure; a path whose last figure is already closed is not
  // marked twice.
  if (impl->figureOpen) {
    impl->data.path.closeSubpath();
    MarkClosed(impl->data);
  }
  impl->figureOpen = false;
  return Ok;
}

Status GraphicsPath::Reset() {
  if (Broken() != Ok) return Broken();
  // A default PathData would drop the fill rule, so it is saved and restored around the reset.
  const Qt::FillRule rule = impl->data.path.fillRule();
  impl->data = PathData();
  impl->data.path.setFillRule(rule);
  impl->figureOpen = false;
  return Ok;
}

Status GraphicsPath::Transform(const Matrix* matrix) {
  if (Broken() != Ok) return Broken();
  if (matrix == nullptr || Bridge::IsBroken(*matrix)) return SetStatus(InvalidParameter);
  const QTransform transform = Bridge::ToQTransform(*matrix);
  // Both the QPainterPath and every stored point are mapped, so the two records stay in step; type
  // bytes do not change.
  impl->data.path = transform.map(impl->data.path);
  for (PointF& p : impl->data.points) {
    const QPointF mapped = transform.map(QPointF(p.X, p.Y));
    p = PointF(static_cast<REAL>(mapped.x()), static_cast<REAL>(mapped.y()));
  }
  return Ok;
}

Status GraphicsPath::GetBounds(RectF* bounds, const Matrix* matrix) const {
  if (Broken() != Ok) return Broken();
  if (bounds == nullptr || (matrix != nullptr && Bridge::IsBroken(*matrix))) return SetStatus(InvalidParameter);
  const QPainterPath& path = impl->data.path;
  // With a matrix, the path itself is mapped before measuring, so a rotated path gets the box of
  // the rotated shape rather than a rotated copy of the old box.
  const QRectF box = matrix != nullptr ? Bridge::ToQTransform(*matrix).map(path).boundingRect() : path.boundingRect();
  *bounds = RectF(static_cast<REAL>(box.x()), static_cast<REAL>(box.y()), static_cast<REAL>(box.width()),
                  static_cast<REAL>(box.height()));
  return Ok;
}

INT GraphicsPath::GetPointCount() const {
  // Counts stored points, Bezier control points included, for example 13 for one ellipse.
  return Broken() != Ok ? 0 : static_cast<INT>(impl->data.points.size());
}

}  // namespace Gdiplus
