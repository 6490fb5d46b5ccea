#pragma once
// Brushes: a solid colour, a linear gradient, and a gradient from a path's
// outline to a centre point.

#include <memory>
#include <vector>

#include "platform/graphics/GdiplusBase.h"
#include "platform/graphics/GdiplusEnums.h"

namespace Gdiplus {

class GraphicsPath;
namespace detail {
struct PathGradientData;
}

class Brush : public GdiplusBase {
 public:
  virtual ~Brush();
  virtual Brush* Clone() const = 0;  // a new brush owned by the caller
  // The class's own type, broken or not: callers pick the class by it.
  BrushType GetType() const { return type; }

 protected:
  explicit Brush(BrushType type) : type(type) {}

 private:
  BrushType type;
};

class SolidBrush : public Brush {
 public:
  explicit SolidBrush(const Color& color);
  Brush* Clone() const override;
  Status GetColor(Color* color) const;
  Status SetColor(const Color& color);

 private:
  friend struct Bridge;
  Color color;
};

// A gradient between two boundary lines. Along the direction line the colour
// runs from color1 on the start line to color2 on the end line; beyond them
// it repeats as the wrap mode says (tiles by default).
//
// From a rectangle, the mode places the boundary lines:
//   Horizontal        the left edge (color1) and the right edge (color2);
//   Vertical          the top edge and the bottom edge;
//   ForwardDiagonal   lines parallel to the diagonal from the lower-left to
//                     the upper-right corner, through the upper-left corner
//                     (color1) and the lower-right corner (color2);
//   BackwardDiagonal  lines parallel to the diagonal from the upper-left to
//                     the lower-right corner, through the upper-right corner
//                     (color1) and the lower-left corner (color2).
// So on a non-square rectangle the diagonal gradients stretch with it: the
// colour at a point is that of the same point of the unit square scaled to
// the rectangle, and the two remaining corners are always the middle colour.
class LinearGradientBrush : public Brush {
 public:
  LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2,
                      LinearGradientMode mode);
  // The boundary lines stand perpendicular to point1-point2, through each point.
  LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1,
                      const Color& color2);
  Brush* Clone() const override;

  Status GetLinearColors(Color* colors) const;  // two colours
  Status SetLinearColors(const Color& color1, const Color& color2);
  Status GetRectangle(RectF* rect) const;
  LinearGradientMode GetMode() const { return Broken() != Ok ? LinearGradientModeHorizontal : mode; }

  WrapMode GetWrapMode() const { return Broken() != Ok ? WrapModeTile : wrapMode; }
  Status SetWrapMode(WrapMode wrapMode);  // Clamp is refused, as GDI+ does

  // A blend: at each position (0 at the start line, 1 at the end line) the
  // factor says how much of color2 the colour holds. Positions must rise from
  // exactly 0 to exactly 1; factors are taken within 0..1.
  Status SetBlend(const REAL* factors, const REAL* positions, INT count);
  INT GetBlendCount() const;
  Status GetBlend(REAL* factors, REAL* positions, INT count) const;

 private:
  friend struct Bridge;
  PointF start, end;      // the two boundary points (for rectangles, the mode's corners)
  RectF rect;             // the rectangle the brush was made from
  LinearGradientMode mode = LinearGradientModeHorizontal;
  bool fromRectangle = false;
  Color color1, color2;
  WrapMode wrapMode = WrapModeTile;
  std::vector<REAL> blendFactors, blendPositions;  // empty: a straight blend
};

// A gradient from the surround colours on a path's outline to the centre
// colour at the centre point, interpolated along each line from the centre
// point to the outline. One surround colour colours the whole outline; more
// colours go to the path's points in order (the last one repeats) and blend
// along the outline between them.
class PathGradientBrush : public Brush {
 public:
  explicit PathGradientBrush(const GraphicsPath* path);
  PathGradientBrush(const PointF* points, INT count, WrapMode wrapMode = WrapModeClamp);
  ~PathGradientBrush() override;
  Brush* Clone() const override;

  Status GetCenterColor(Color* color) const;
  Status SetCenterColor(const Color& color);  // opaque black until set
  Status GetCenterPoint(PointF* point) const;
  Status SetCenterPoint(const PointF& point);  // the centroid of the points until set
  INT GetPointCount() const;
  INT GetSurroundColorCount() const;
  // count: in, how many colours; out, how many were taken. InvalidParameter
  // when it is below 1 or above the point count. Opaque white until set.
  Status SetSurroundColors(const Color* colors, INT* count);
  Status GetSurroundColors(Color* colors, INT* count) const;

 private:
  friend struct Bridge;
  std::unique_ptr<detail::PathGradientData> impl;
  PathGradientBrush();
};

}  // namespace Gdiplus
