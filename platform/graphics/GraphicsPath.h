#pragma once
// A sequence of figures (lines, polygons, ellipses) with a fill mode. Ellipses
// are made of four cubic Bezier arcs. Polygons, rectangles and ellipses are
// closed figures; lines extend the open figure that is being built.

#include <memory>

#include "platform/graphics/GdiplusBase.h"
#include "platform/graphics/GdiplusEnums.h"

namespace Gdiplus {

class Matrix;

class GraphicsPath : public GdiplusBase {
 public:
  explicit GraphicsPath(FillMode fillMode = FillModeAlternate);
  ~GraphicsPath();

  GraphicsPath* Clone() const;  // a new path owned by the caller

  FillMode GetFillMode() const;
  Status SetFillMode(FillMode fillMode);

  Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2);
  Status AddLine(const PointF& pt1, const PointF& pt2);
  Status AddRectangle(const RectF& rect);
  Status AddEllipse(const RectF& rect);
  Status AddEllipse(REAL x, REAL y, REAL width, REAL height);
  // A closed polygon; InvalidParameter for fewer than 3 points. Repeated or
  // collinear points are fine: the polygon is then degenerate but valid.
  Status AddPolygon(const PointF* points, INT count);
  // Appends the figures of another path. With connect, the first added figure
  // continues this path's last figure when that one is still open.
  Status AddPath(const GraphicsPath* addingPath, BOOL connect);

  Status StartFigure();
  Status CloseFigure();
  Status Reset();

  Status Transform(const Matrix* matrix);

  // The bounding box of the points (curves by their extent), optionally transformed.
  Status GetBounds(RectF* bounds, const Matrix* matrix = nullptr) const;
  INT GetPointCount() const;

 private:
  friend struct Bridge;
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace Gdiplus
