#pragma once
// Outline shapes: a Position that adds its outline to a graphics path.
// Ellipses make the bezel and dial, triangles and trapezoids the tick marks.

#include <array>
#include <memory>

#include "platform/graphics/GraphicsPath.h"
#include "toolkit/Placement.h"

namespace GaugeV3 {

// The side of the bounding box that holds a triangle's apex or a trapezoid's
// narrow edge.
enum ShapeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

// The direction a shape has once turned a quarter by CloneRotated: Up becomes
// Left and Down becomes Right; Left and Right (and unknown codes) stay.
int RotatedDirection(int direction);

class GShape : public Position {
 public:
  using Position::Position;

  // A copy of the same class with the same fields.
  virtual std::unique_ptr<GShape> Clone() const = 0;
  // A new path (alternate fill mode) holding the outline.
  virtual std::unique_ptr<Gdiplus::GraphicsPath> CreatePath() const;
  // A Clone with Width and Height exchanged (and, for directed shapes, the
  // direction turned); X and Y stay.
  virtual std::unique_ptr<GShape> CloneRotated() const;
  // Adds the outline to the path as one closed figure. A failure is left as
  // the path's last status.
  virtual void AddToPath(Gdiplus::GraphicsPath* path) const = 0;
};

class GShapeEllipse : public GShape {
 public:
  explicit GShapeEllipse(const Gdiplus::RectF& rect = Gdiplus::RectF()) : GShape(rect) {}
  std::unique_ptr<GShape> Clone() const override;
  void AddToPath(Gdiplus::GraphicsPath* path) const override;  // the inscribed ellipse
};

class GShapeTriangle : public GShape {
 public:
  explicit GShapeTriangle(int direction = Up, const Gdiplus::RectF& rect = Gdiplus::RectF())
      : GShape(rect), direction(direction) {}
  std::unique_ptr<GShape> Clone() const override;
  std::unique_ptr<GShape> CloneRotated() const override;
  void AddToPath(Gdiplus::GraphicsPath* path) const override;

  int direction;  // a ShapeDirection
};

class GShapeTrapezoid : public GShape {
 public:
  GShapeTrapezoid(float narrowRatio = 1.0f, int direction = Up, const Gdiplus::RectF& rect = Gdiplus::RectF())
      : GShape(rect), narrowRatio(narrowRatio), direction(direction) {}
  std::unique_ptr<GShape> Clone() const override;
  std::unique_ptr<GShape> CloneRotated() const override;
  void AddToPath(Gdiplus::GraphicsPath* path) const override;

  float narrowRatio;  // the narrow edge as a fraction of the side it lies on
  int direction;      // a ShapeDirection
};

// The polygon vertices, in the order they are added. A direction outside 0-3
// gives every vertex at (0, 0).
std::array<Gdiplus::PointF, 3> TriangleVertices(const Gdiplus::RectF& box, int direction);
std::array<Gdiplus::PointF, 4> TrapezoidVertices(const Gdiplus::RectF& box, float narrowRatio, int direction);

}  // namespace GaugeV3
