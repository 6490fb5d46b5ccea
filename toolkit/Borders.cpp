/*
 * Fills a shape and outlines it, either onto a given graphics or into a surface made just for it.
 * PaintShape builds the shape's path once and uses it for both the fill and the pen. RenderShape
 * first has ComputeRenderShapeLayout size the surface and place the shape from the shape's own
 * rectangle. It then moves a clone of the shape to that spot and paints it through PaintShape.
 */
#include "toolkit/Borders.h"

#include <cmath>
#include <new>

using namespace Gdiplus;

namespace GaugeV3 {

namespace {

// Solid and any unknown code come out solid; None never gets here because CreatePen returns before
// asking.
DashStyle DashStyleOf(int style) {
  switch (style) {
    case Dash: return DashStyleDash;
    case DashDot: return DashStyleDashDot;
    case DashDotDot: return DashStyleDashDotDot;
    case Dot: return DashStyleDot;
    default: return DashStyleSolid;
  }
}

// Pixels for a surface side: truncated toward zero; 0 for what no bitmap can have.
int SurfaceSide(float length) {
  // 2^20 is exact in float and far below INT_MAX, so the cast below is always defined.
  constexpr float kLargest = 1 << 20;
  // NaN, infinities, zero and negatives give 0; 10.9 gives 10.
  return std::isfinite(length) && length > 0 && length < kLargest ? static_cast<int>(length) : 0;
}

}  // namespace

std::unique_ptr<GBorder> GBorder::Clone() const { return std::make_unique<GBorder>(*this); }

std::unique_ptr<Pen> GBorder::CreatePen() const {
  // No pen means PaintShape skips the outline and keeps only the fill.
  if (style == None) return nullptr;
  auto pen = std::make_unique<Pen>(Color(color), width);
  pen->SetDashStyle(DashStyleOf(style));
  return pen;
}

void PaintShape(const GShape& shape, const GFill* fill, Graphics& graphics, const GBorder* border) {
  const std::unique_ptr<GraphicsPath> path = shape.CreatePath();
  // The fill goes first so the outline is drawn over it.
  if (fill != nullptr) PaintFill(*fill, graphics, path.get(), RectF(shape.X, shape.Y, shape.Width, shape.Height));
  if (border != nullptr) {
    const std::unique_ptr<Pen> pen = border->CreatePen();
    if (pen != nullptr) graphics.DrawPath(pen.get(), path.get());
  }
}

RenderShapeLayout ComputeRenderShapeLayout(const RectF& shape, const GBorder* border) {
  RenderShapeLayout layout;
  // A border the pen would refuse (negative or not a number) reserves nothing.
  layout.margin = border != nullptr && border->width > 0 ? std::ceil(border->width) : 0.0f;
  // With shape (10, 20, 30, 40) and width 1.5: margin 2, box (8, 18, 34, 44), surface 38 x 48,
  // origin (6, 16), shapeAt (4, 4), output (6, 16, 38, 48).
  const float m = layout.margin;
  layout.box = RectF(shape.X - m, shape.Y - m, shape.Width + 2 * m, shape.Height + 2 * m);
  layout.surfaceWidth = SurfaceSide(layout.box.Width + 4);
  layout.surfaceHeight = SurfaceSide(layout.box.Height + 4);
  layout.origin = PointF(layout.box.X - 2, layout.box.Y - 2);
  layout.shapeAt = PointF(m + 2, m + 2);  // exactly shape - origin, without its rounding
  layout.output = RectF(layout.origin.X, layout.origin.Y, layout.box.Width + 4, layout.box.Height + 4);
  return layout;
}

std::unique_ptr<GSurface> RenderShape(const GBorder* border, const GShape& shape, const GFill* fill,
                                      RectF* output) {
  const std::unique_ptr<GShape> copy = shape.Clone();
  const RenderShapeLayout layout = ComputeRenderShapeLayout(*copy, border);
  auto surface = std::make_unique<GSurface>();
  // A zero side from SurfaceSide still gives a surface, which may hand back no graphics below.
  surface->Create(layout.surfaceWidth, layout.surfaceHeight);
  const std::unique_ptr<Graphics> graphics(surface->GetGraphics(SmoothingModeHighQuality));
  // The copy is moved only after the layout has been taken from its original position.
  copy->X = layout.shapeAt.X;
  copy->Y = layout.shapeAt.Y;
  // Without a graphics the surface is returned unpainted, and output is still filled in.
  if (graphics != nullptr) PaintShape(*copy, fill, *graphics, border);
  if (output != nullptr) *output = layout.output;
  return surface;
}

}  // namespace GaugeV3
