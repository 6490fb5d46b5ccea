/*
 * Builds lists of scale values and repeats one shape around a circle. TopOfCircle anchors the
 * shape at the top middle of bounds as the placement says, then lifts it by radialOffset. The
 * painters render the shape into a stamp with RenderShape. Each stamp is drawn at that top spot
 * and turned about the circle's centre by angle - 180, so angle 180 leaves it at the top.
 * BuildPath does the same with vector outlines turned by a matrix. Paint's per-angle image mode
 * writes each angle into the fill's imageValue before rendering that angle's stamp.
 */
#include "toolkit/CircularTicks.h"

#include <cmath>

using namespace Gdiplus;

namespace GaugeV3 {

namespace {

constexpr float kSizeFromBitmap = -100;       // the stamp sentinel
constexpr double kWholeTurnNudge = 0.0001;    // keeps a turn off a whole degree
constexpr std::size_t kMostScaleValues = 1u << 24;

// Inside and any unknown placement share the top-centre anchor.
int AnchorFor(int placement) {
  switch (placement) {
    case OnCircle: return MiddleCenter;
    case Outside: return BottomCenter;
    default: return TopCenter;
  }
}

// The angle's turn as the painters hand it to the graphics: the shape's
// unturned position is the top of the circle, angle 180.
float ShapeTurn(double angle) { return static_cast<float>(static_cast<float>(angle) - 180.0f); }

}  // namespace

void ScalePositions(double from, double to, int count, int subdivisions, std::vector<double>& majors,
                    std::vector<double>& minors) {
  if (count < 2) return;
  const int intervals = count - 1;
  // A negative subdivision count counts as zero for the size check.
  const std::size_t perInterval = 1 + static_cast<std::size_t>(std::max(subdivisions, 0));
  // Comparing against a quotient keeps intervals x perInterval from overflowing. With 5 majors and
  // 4 subdivisions that is 4 x 5 = 20 values.
  if (static_cast<std::size_t>(intervals) > kMostScaleValues / perInterval) return;
  const double step = (to - from) / intervals;
  const double minorStep = step / (subdivisions + 1);
  for (int i = 0; i < intervals; ++i) {
    // Each value comes from from + step * i, so errors do not build up. For 0 to 100, count 5 and
    // 4 subdivisions: majors 0, 25, 50, 75 and minors 5, 10, 15, 20, 30 … 95.
    const double value = from + step * i;
    majors.push_back(value);
    for (int j = 1; j <= subdivisions; ++j) minors.push_back(value + minorStep * j);
  }
}

PointF GPaintCircular::Centre() const {
  return PointF(bounds.X + bounds.Width * 0.5f, bounds.Y + bounds.Height * 0.5f);
}

PointF GPaintCircular::TopOfCircle(float shapeWidth, float shapeHeight) const {
  Position box;
  box.PlaceAt(AnchorFor(placement), shapeWidth, shapeHeight, bounds.X + bounds.Width * 0.5f, bounds.Y);
  // Subtracting moves the box up, away from the centre, while it stands at the top.
  return PointF(box.X, box.Y - radialOffset);
}

StampPlacement GPaintCircular::PlaceStamp(double angle, float stampWidth, float shapeWidth, float shapeHeight) const {
  // The stamp is wider than the shape by this margin on each side. A border of width 1.5 gives a
  // margin of 2 + 2 = 4, so drawAt moves back by that much to keep the shape itself on the box.
  const float margin = (stampWidth - shapeWidth) * 0.5f;
  const PointF box = TopOfCircle(shapeWidth, shapeHeight);

  double turn = angle - 180;
  // Angle 270 gives a turn of 90, nudged to 90.0001; 270.5 is left as it is.
  if (turn - std::trunc(turn) == 0) turn += kWholeTurnNudge;
  StampPlacement result;
  result.centre = Centre();
  result.drawAt = PointF(box.X - margin, box.Y - margin);
  result.turn = static_cast<float>(turn);
  return result;
}

void GPaintCircular::DrawStamp(Graphics& graphics, const GSurface& stamp, double angle, float stampWidth, float,
                               float shapeWidth, float shapeHeight) {
  if (angles.empty() || !std::isfinite(angle) || stamp.bitmap == nullptr) return;
  const auto imageWidth = static_cast<float>(stamp.bitmap->GetWidth());
  const auto imageHeight = static_cast<float>(stamp.bitmap->GetHeight());
  // The sentinel is matched exactly; other negative values are used as given.
  if (shapeWidth == kSizeFromBitmap) {
    shapeWidth = imageWidth;
    shapeHeight = imageHeight;
  }
  if (stampWidth == kSizeFromBitmap) stampWidth = imageWidth;
  const StampPlacement place = PlaceStamp(angle, stampWidth, shapeWidth, shapeHeight);
  DrawRotated(place.centre, graphics, stamp, place.drawAt.X, place.drawAt.Y, place.turn);
}

void GPaintCircular::Paint(Graphics& graphics, const GShape& shape, GFill* fill, const GBorder* border) {
  if (angles.empty()) return;
  // RenderShape paints its own copy of the shape; where the shape stands plays no part.
  RectF where;
  // Mode 1 turns each image with its angle; mode 2 draws it at 180, which means no turn beyond the
  // nudge.
  const int turnMode = fill != nullptr ? ImageTurnMode(*fill) : 0;
  if (turnMode != 0) {
    // Each angle shows its own image: one stamp per angle, without a border.
    for (const double angle : angles) {
      if (!std::isfinite(angle)) continue;
      // The fill is written so that RenderShape picks this angle's image, which is why the fill is
      // not const.
      fill->imageValue = angle;
      const double drawAngle = turnMode == 1 ? angle : 180;
      const std::unique_ptr<GSurface> stamp = RenderShape(nullptr, shape, fill, &where);
      // The stamp's output width becomes stampWidth, and its height is passed along but not used.
      DrawStamp(graphics, *stamp, drawAngle, where.Width, where.Height, shape.Width, shape.Height);
    }
    return;
  }
  // One stamp serves every angle; DrawStamp skips angles that are not finite.
  const std::unique_ptr<GSurface> stamp = RenderShape(border, shape, fill, &where);
  for (const double angle : angles)
    DrawStamp(graphics, *stamp, angle, where.Width, where.Height, shape.Width, shape.Height);
}

void GPaintCircular::PaintUniform(Graphics& graphics, const GShape& shape, const GFill* fill, const GBorder* border) {
  if (angles.empty()) return;
  RectF where;
  const std::unique_ptr<GSurface> stamp = RenderShape(border, shape, fill, &where);
  // The same margin as in PlaceStamp, taken from the stamp's output width.
  const float margin = (where.Width - shape.Width) * 0.5f;

  const SmoothingMode savedSmoothing = graphics.GetSmoothingMode();
  graphics.SetSmoothingMode(SmoothingModeHighQuality);
  const PointF box = TopOfCircle(shape.Width, shape.Height);
  for (const double angle : angles) {
    // Unlike PlaceStamp, every turn is nudged, fractional ones too, and the angle is rounded to
    // float before 180 is taken off.
    const auto turn = static_cast<float>(static_cast<double>(ShapeTurn(angle)) + kWholeTurnNudge);
    DrawRotated(Centre(), graphics, *stamp, box.X - margin, box.Y - margin, turn);
  }
  graphics.SetSmoothingMode(savedSmoothing);
}

std::unique_ptr<GraphicsPath> GPaintCircular::BuildPath(const GShape& shape) {
  // Only the clone is moved to the top of the circle; the caller's shape keeps its place.
  const std::unique_ptr<GShape> copy = shape.Clone();
  const PointF box = TopOfCircle(copy->Width, copy->Height);
  copy->X = box.X;
  copy->Y = box.Y;
  // Under the alternate (even-odd) rule, places where copies overlap an even number of times come
  // out unfilled.
  auto result = std::make_unique<GraphicsPath>(FillModeAlternate);
  for (const double angle : angles) {
    const float turnBy = ShapeTurn(angle);
    if (!std::isfinite(turnBy)) continue;
    // A fresh outline is made for each angle because Transform changes the path in place.
    const std::unique_ptr<GraphicsPath> outline = copy->CreatePath();
    Matrix turn;
    // A centre the matrix refuses would leave the copy unturned at the top.
    if (turn.RotateAt(turnBy, Centre(), MatrixOrderPrepend) != Ok) continue;
    outline->Transform(&turn);
    // FALSE keeps each copy a separate figure, not joined to the one before.
    result->AddPath(outline.get(), FALSE);
  }
  return result;
}

}  // namespace GaugeV3
