#pragma once
// The outline of a shape, and the two routines that paint a whole shape:
// PaintShape onto a graphics, RenderShape into a surface of its own.

#include <memory>

#include "platform/graphics/Gdiplus.h"
#include "toolkit/Fills.h"
#include "toolkit/Shapes.h"
#include "toolkit/Surface.h"

namespace GaugeV3 {

// Note: code 0 is a dashed line, not a solid one.
enum BorderStyle { Dash = 0, DashDot = 1, DashDotDot = 2, Dot = 3, Solid = 4, None = 5 };

// A plain record: its creator fills it in and keeps it. Nothing derives from it.
class GBorder final {
 public:
  int style = Solid;                 // a BorderStyle code; any other code draws solid
  float width = 1.0f;                // pen width in pixels of the target
  Gdiplus::ARGB color = 0xFF000000;

  virtual std::unique_ptr<GBorder> Clone() const;

  // A pen of color and width (world units) with the style's dashes, centred
  // on the path; null for None.
  std::unique_ptr<Gdiplus::Pen> CreatePen() const;
};

// Fills the shape (when a fill is given) and then outlines it (when a border
// is given and has a pen).
void PaintShape(const GShape& shape, const GFill* fill, Gdiplus::Graphics& graphics, const GBorder* border);

// Where RenderShape puts a shape and its surface, from the shape's rectangle
// and whether a border is given.
struct RenderShapeLayout {
  float margin = 0;            // the border width rounded up; 0 without a border (or a width below 0)
  Gdiplus::RectF box;          // the shape's rectangle grown by the margin
  int surfaceWidth = 0;        // box size + 4, truncated (0 when not a finite, positive size)
  int surfaceHeight = 0;
  Gdiplus::PointF origin;      // (box.X - 2, box.Y - 2): where the surface's corner belongs
  Gdiplus::PointF shapeAt;     // the shape's top-left corner within the surface
  Gdiplus::RectF output;       // (origin, box size + 4), not truncated
};
RenderShapeLayout ComputeRenderShapeLayout(const Gdiplus::RectF& shape, const GBorder* border);

// Paints the shape once into a new surface just large enough for it and its
// outline (plus 2 pixels all round) and returns it; output, when given,
// receives the rectangle at which to draw the surface so that the shape
// shows where its own rectangle says. The caller's shape is not changed. A
// size the drawing layer refuses gives an empty surface.
std::unique_ptr<GSurface> RenderShape(const GBorder* border, const GShape& shape, const GFill* fill,
                                      Gdiplus::RectF* output);

}  // namespace GaugeV3
