#pragma once
// Scale positions, and GPaintCircular, which repeats one shape around a
// circle, each copy turned so that the shape's top faces away from the centre.
//
// Angles are degrees: 0 points straight down from the centre and angles grow
// clockwise on the screen (90 left, 180 up, 270 right).

#include <memory>
#include <vector>

#include "platform/graphics/Gdiplus.h"
#include "toolkit/Borders.h"
#include "toolkit/Fills.h"
#include "toolkit/LabelPlacement.h"
#include "toolkit/Placement.h"
#include "toolkit/Shapes.h"
#include "toolkit/Surface.h"

namespace GaugeV3 {

// Appends count - 1 evenly spaced majors from `from` (the end value `to` is
// not appended) and, between each major and the next, `subdivisions` evenly
// spaced minors. Nothing for a count below 2, or when more than 16 777 216
// values would be appended. The lists are appended to, never cleared.
void ScalePositions(double from, double to, int count, int subdivisions, std::vector<double>& majors,
                    std::vector<double>& minors);

// Where DrawStamp puts a stamp: turned by `turn` about `centre`, its top-left
// corner at `drawAt`.
struct StampPlacement {
  Gdiplus::PointF centre;
  Gdiplus::PointF drawAt;
  float turn = 0;
};

class GPaintCircular {
 public:
  std::vector<double> angles{0.0};     // one copy per entry, in list order
  Position bounds{0, 0, 100, 100};     // the circle: centred in it, radius half its height
  int placement = Inside;              // a LabelPlacement; any other value counts as Inside
  float radialOffset = 0;              // pixels every copy moves away from the centre

  GPaintCircular() = default;
  virtual ~GPaintCircular() = default;

  // Draws a stamp (a rendered shape with equal margins on all sides) for one
  // angle. A shapeWidth of exactly -100 stands for the stamp bitmap's width
  // and height, a stampWidth of exactly -100 for its width; stampHeight is
  // not used (the margins are equal). Nothing without angles, for a
  // non-finite angle, or for a stamp without a bitmap.
  virtual void DrawStamp(Gdiplus::Graphics& graphics, const GSurface& stamp, double angle, float stampWidth,
                         float stampHeight, float shapeWidth, float shapeHeight);
  // Renders the shape once (with fill and border) and stamps it at every
  // angle. A fill showing a sequence of two or more images renders one stamp
  // per angle instead, without the border, and leaves the last angle in its
  // imageValue. Smoothing and interpolation of the graphics are not changed.
  // The shape's own X and Y play no part.
  virtual void Paint(Gdiplus::Graphics& graphics, const GShape& shape, GFill* fill, const GBorder* border);
  // Stamps one rendering of the shape at every angle with high-quality
  // smoothing (restored afterwards), every turn nudged by 0.0001.
  virtual void PaintUniform(Gdiplus::Graphics& graphics, const GShape& shape, const GFill* fill,
                            const GBorder* border);
  // A new path holding the shape's outline at every angle (empty without
  // angles; angles whose turn is not a finite single-precision number, and
  // every angle of a circle whose centre is not finite, are left out).
  virtual std::unique_ptr<Gdiplus::GraphicsPath> BuildPath(const GShape& shape);

  // What DrawStamp does with a stamp of stampWidth whose shape is
  // shapeWidth x shapeHeight, at this angle (sentinels already resolved).
  StampPlacement PlaceStamp(double angle, float stampWidth, float shapeWidth, float shapeHeight) const;

 private:
  Gdiplus::PointF Centre() const;
  // Where a shape of this size stands, unturned, at the top of the circle:
  // its box anchored as placement says, then moved out by radialOffset.
  Gdiplus::PointF TopOfCircle(float shapeWidth, float shapeHeight) const;
};

}  // namespace GaugeV3
