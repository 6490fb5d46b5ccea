#pragma once
// A pen of one colour. Its width is in world units, so it grows and turns with
// the world transform; a width of 0 draws the thinnest visible line. The
// outline is centred on the path, ends are flat and joins mitred (limit 10).
// Dashes are multiples of the width: Dash 3 on 1 off, Dot 1 on 1 off,
// DashDot 3-1-1-1, DashDotDot 3-1-1-1-1-1.

#include <vector>

#include "platform/graphics/GdiplusBase.h"
#include "platform/graphics/GdiplusEnums.h"

namespace Gdiplus {

class Pen : public GdiplusBase {
 public:
  // A negative or non-finite width is refused (InvalidParameter) and the pen
  // draws nothing.
  explicit Pen(const Color& color, REAL width = 1.0f);
  ~Pen();
  Pen* Clone() const;  // a new pen owned by the caller

  Status GetColor(Color* color) const;
  Status SetColor(const Color& color);
  REAL GetWidth() const { return Broken() != Ok ? 0 : width; }
  Status SetWidth(REAL width);
  DashStyle GetDashStyle() const { return Broken() != Ok ? DashStyleSolid : dashStyle; }
  Status SetDashStyle(DashStyle dashStyle);  // Custom needs SetDashPattern
  // Dash and space lengths in pen widths, each above 0; sets DashStyleCustom.
  Status SetDashPattern(const REAL* dashArray, INT count);
  INT GetDashPatternCount() const;
  LineJoin GetLineJoin() const { return Broken() != Ok ? LineJoinMiter : lineJoin; }
  Status SetLineJoin(LineJoin join);
  Status GetDashPattern(REAL* dashArray, INT count) const;

 private:
  friend struct Bridge;
  Color color;
  REAL width = 1.0f;
  bool valid = true;
  DashStyle dashStyle = DashStyleSolid;
  std::vector<REAL> customPattern;
  LineJoin lineJoin = LineJoinMiter;
};

}  // namespace Gdiplus
