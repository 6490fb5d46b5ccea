/*
 * Builds the outlines of ellipse, triangle and trapezoid shapes as closed polygons or ellipses
 * added to a GDI+ path, and makes copies of them, plain or turned a quarter. CreatePath makes the
 * path and lets each class's AddToPath add its figure; the vertex functions hold the geometry for
 * each direction so it can be computed without a path. CloneRotated swaps width and height, and
 * the directed shapes also turn their direction through RotatedDirection.
 */
#include "toolkit/Shapes.h"

#include <utility>

using namespace Gdiplus;

namespace GaugeV3 {

int RotatedDirection(int direction) {
  switch (direction) {
    case Up: return Left;
    case Down: return Right;
    default: return direction;
  }
}

namespace {

// A copy of a directed shape turned a quarter: size swapped, direction turned.
template <typename DirectedShape>
std::unique_ptr<GShape> CloneTurned(const DirectedShape& shape) {
  // Copy-constructing the derived type keeps every field, such as a trapezoid's narrowRatio; only
  // size and direction then change.
  auto turned = std::make_unique<DirectedShape>(shape);
  std::swap(turned->Width, turned->Height);
  turned->direction = RotatedDirection(shape.direction);
  return turned;
}

}  // namespace

std::unique_ptr<GraphicsPath> GShape::CreatePath() const {
  // The path is handed back even when AddToPath adds nothing, as for a null path or a failed add.
  auto path = std::make_unique<GraphicsPath>(FillModeAlternate);
  AddToPath(path.get());
  return path;
}

// This base version serves the ellipse, which has no direction; the directed shapes override it
// with CloneTurned.
std::unique_ptr<GShape> GShape::CloneRotated() const {
  std::unique_ptr<GShape> turned = Clone();
  std::swap(turned->Width, turned->Height);
  return turned;
}

std::unique_ptr<GShape> GShapeEllipse::Clone() const { return std::make_unique<GShapeEllipse>(*this); }

void GShapeEllipse::AddToPath(GraphicsPath* path) const {
  if (path != nullptr) path->AddEllipse(X, Y, Width, Height);
}

std::unique_ptr<GShape> GShapeTriangle::Clone() const { return std::make_unique<GShapeTriangle>(*this); }

std::unique_ptr<GShape> GShapeTriangle::CloneRotated() const { return CloneTurned(*this); }

void GShapeTriangle::AddToPath(GraphicsPath* path) const {
  if (path == nullptr) return;
  // Example: box (0, 0, 10, 20) pointing Up gives apex (5, 0), then (10, 20) and (0, 20).
  const std::array<PointF, 3> points = TriangleVertices(*this, direction);
  path->AddPolygon(points.data(), static_cast<INT>(points.size()));
}

std::unique_ptr<GShape> GShapeTrapezoid::Clone() const { return std::make_unique<GShapeTrapezoid>(*this); }

std::unique_ptr<GShape> GShapeTrapezoid::CloneRotated() const { return CloneTurned(*this); }

void GShapeTrapezoid::AddToPath(GraphicsPath* path) const {
  if (path == nullptr) return;
  const std::array<PointF, 4> points = TrapezoidVertices(*this, narrowRatio, direction);
  path->AddPolygon(points.data(), static_cast<INT>(points.size()));
}

std::array<PointF, 3> TriangleVertices(const RectF& box, int direction) {
  const REAL x = box.X, y = box.Y, w = box.Width, h = box.Height;
  switch (direction) {
    case Up: return {PointF(x + w / 2, y), PointF(x + w, y + h), PointF(x, y + h)};
    case Down: return {PointF(x, y), PointF(x + w, y), PointF(x + w / 2, y + h)};
    case Left: return {PointF(x, y + h / 2), PointF(x + w, y), PointF(x + w, y + h)};
    case Right: return {PointF(x + w, y + h / 2), PointF(x, y + h), PointF(x, y)};
    default: return {};
  }
}

// The narrow edge is centred on its side with length narrowRatio times that side; the opposite
// side stays full. Example: box (0, 0, 10, 20), ratio 0.4, Up gives a top edge from x 3 to 7 and
// the bottom from 0 to 10; a ratio of 1 gives the full rectangle.
std::array<PointF, 4> TrapezoidVertices(const RectF& box, float r, int direction) {
  const REAL x = box.X, y = box.Y, w = box.Width, h = box.Height;
  switch (direction) {
    case Up:
      return {PointF(x + w / 2 - r * w / 2, y), PointF(x + w / 2 + r * w / 2, y), PointF(x + w, y + h),
              PointF(x, y + h)};
    case Down:
      return {PointF(x, y), PointF(x + w, y), PointF(x + w / 2 + r * w / 2, y + h),
              PointF(x + w / 2 - r * w / 2, y + h)};
    case Left:
      // For Left and Right the narrow edge lies on a vertical side, so the ratio scales the height
      // instead of the width.
      return {PointF(x, y + h / 2 - r * h / 2), PointF(x, y + h / 2 + r * h / 2), PointF(x + w, y + h),
              PointF(x + w, y)};
    case Right:
      return {PointF(x + w, y + h / 2 - r * h / 2), PointF(x + w, y + h / 2 + r * h / 2), PointF(x, y + h),
              PointF(x, y)};
    default: return {};
  }
}

}  // namespace GaugeV3
