#include "AirspeedDial.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ArcBand.h"
#include "toolkit/Borders.h"
#include "toolkit/CircularLabels.h"
#include "toolkit/CircularTicks.h"
#include "toolkit/Fills.h"
#include "toolkit/Shapes.h"
#include "toolkit/Text.h"

using namespace Gdiplus;
using namespace GaugeV3;

namespace {

constexpr double kGreenFrom = 50, kGreenTo = 160;  // the normal operating range, knots
constexpr const wchar_t* kNumbers = L"0,20,40,60,80,100,120,140,160,180,200";
constexpr const wchar_t* kFace = L"DejaVu Sans";    // installed with the project's fonts

// Every size is a fraction of the bezel radius R.
constexpr float kFaceRadius = 0.92f;
constexpr float kScaleRadius = 0.88f;    // the arc's and the ticks' outer edge
constexpr float kArcInnerRatio = 0.93f;  // of kScaleRadius
constexpr float kNumberRadius = 0.72f;   // the numbers lie inside this circle
constexpr float kHubRadius = 0.09f;

GFill Fill(int kind, ARGB color1, ARGB color2 = 0) {
  GFill fill;
  fill.kind = kind;
  fill.color1 = color1;
  fill.color2 = color2;
  return fill;
}

GBorder Border(float width, ARGB color) {
  GBorder border;
  border.style = Solid;
  border.width = width;
  border.color = color;
  return border;
}

RectF Circle(const DialLayout& layout, float fraction) {
  const float r = layout.radius * fraction;
  return RectF(layout.centre.X - r, layout.centre.Y - r, 2 * r, 2 * r);
}

void PaintDisc(Graphics& graphics, const DialLayout& layout, float fraction, const GFill& fill,
               const GBorder* border = nullptr) {
  PaintShape(GShapeEllipse(Circle(layout, fraction)), &fill, graphics, border);
}

// A tick: a plain rectangle (a trapezoid whose narrow edge is as wide) of
// w x h fractions of R; the circular painter places and turns each copy.
GShapeTrapezoid Tick(const DialLayout& layout, float w, float h) {
  GShapeTrapezoid tick(1.0f, Up);
  tick.Width = layout.radius * w;
  tick.Height = layout.radius * h;
  return tick;
}

void DrawTicks(Graphics& graphics, const DialLayout& layout) {
  // Long ticks every 10 kt, one short tick between each two. ScalePositions
  // leaves out the end of the scale: the 200 kt tick is added.
  std::vector<double> longTicks, shortTicks;
  ScalePositions(AngleOfKnots(kMinKnots), AngleOfKnots(kMaxKnots), 21, 1, longTicks, shortTicks);
  longTicks.push_back(AngleOfKnots(kMaxKnots));

  GPaintCircular painter;
  painter.bounds = Position(Circle(layout, kScaleRadius));
  painter.placement = Inside;  // each tick's outer end on the circle
  GFill white = Fill(SolidColor, 0xFFF4F4F4);
  const GBorder outline = Border(1.0f, 0x60000000);
  painter.angles = longTicks;
  painter.Paint(graphics, Tick(layout, 0.025f, 0.13f), &white, &outline);
  painter.angles = shortTicks;
  painter.Paint(graphics, Tick(layout, 0.015f, 0.07f), &white, &outline);
}

void DrawNumbers(Graphics& graphics, const DialLayout& layout) {
  GPaintStringCircular numbers;
  SplitCommaList(kNumbers, numbers.labels);
  // A number every 20 kt, the end of the scale added as for the ticks. The
  // painter starts with the one angle 0: cleared first.
  numbers.angles.clear();
  std::vector<double> noMinors;
  ScalePositions(AngleOfKnots(kMinKnots), AngleOfKnots(kMaxKnots), 11, 0, numbers.angles, noMinors);
  numbers.angles.push_back(AngleOfKnots(kMaxKnots));
  numbers.bounds = Position(Circle(layout, kNumberRadius));
  numbers.placement = Inside;
  numbers.orientation = Horizontal;  // level, as on a real airspeed dial
  GFont font;
  font.faceName = kFace;
  font.color = 0xFFF0F0F0;
  font.size = static_cast<int>(layout.radius * 0.13f);
  font.weight = 700;
  numbers.Paint(graphics, font);
}

void DrawCaption(Graphics& graphics, const DialLayout& layout) {
  GFont font;
  font.faceName = kFace;
  font.color = 0xFFB4B4B4;
  font.size = static_cast<int>(layout.radius * 0.09f);
  const float r = layout.radius;
  DrawTextCentered(L"AIRSPEED", PointF(layout.centre.X, layout.centre.Y - 0.32f * r), 0, font, graphics);
  DrawTextCentered(L"KNOTS", PointF(layout.centre.X, layout.centre.Y + 0.38f * r), 0, font, graphics);
}

}  // namespace

double AngleOfKnots(double knots) {
  return kZeroKnotsAngle + kDegreesPerKnot * (std::clamp(knots, kMinKnots, kMaxKnots) - kMinKnots);
}

DialLayout ComputeDialLayout(int width, int height) {
  DialLayout layout;
  layout.centre = PointF(static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f);
  layout.radius = static_cast<float>(std::min(width, height)) * 0.5f * 0.98f;
  return layout;
}

void DrawDial(Graphics& graphics, const DialLayout& layout) {
  // Four kinds of fill: a diagonal gradient for the bezel's light from the
  // top left, a path gradient darkening the face towards its rim, plain
  // colours for the arc and the ticks.
  PaintDisc(graphics, layout, 1.0f, Fill(LinearForwardDiagonal, 0xFF6E6E6E, 0xFF161616));
  PaintDisc(graphics, layout, kFaceRadius, Fill(PathGradient, 0xFF121212, 0xFF343434));
  const ArcBand green(Circle(layout, kScaleRadius), kArcInnerRatio, AngleOfKnots(kGreenFrom),
                      AngleOfKnots(kGreenTo));
  const GFill greenFill = Fill(SolidColor, 0xFF22B24C);
  PaintShape(green, &greenFill, graphics, nullptr);
  DrawTicks(graphics, layout);
  DrawNumbers(graphics, layout);
  DrawCaption(graphics, layout);
}

std::unique_ptr<GSurface> RenderNeedle(const DialLayout& layout, RectF* output) {
  // Tapering from the pivot to its tip near the ticks; pointing up, it
  // stands on the centre.
  const float width = layout.radius * 0.06f, length = layout.radius * 0.80f;
  const GShapeTrapezoid needle(0.25f, Up,
                               RectF(layout.centre.X - width * 0.5f, layout.centre.Y - length, width, length));
  const GFill white = Fill(SolidColor, 0xFFF8F8F8);
  const GBorder outline = Border(1.0f, 0x80000000);
  // Rendered once into a surface of its own, which every frame only turns.
  return RenderShape(&outline, needle, &white, output);
}

void DrawHub(Graphics& graphics, const DialLayout& layout) {
  const GBorder rim = Border(1.0f, 0xFF000000);
  PaintDisc(graphics, layout, kHubRadius, Fill(LinearForwardDiagonal, 0xFF767676, 0xFF1E1E1E), &rim);
}
