#include "gauge/FaceMarks.h"

#include <cmath>
#include <memory>
#include <numbers>

using namespace Gdiplus;

namespace {

constexpr double kIndexStep = 45;
constexpr int kRateTicksASide = 3;
constexpr float kRim = 3;

// A point of a mark standing at the top (across: clockwise positive, radius:
// outward from the centre) turned to screenAngle about the centre.
struct Turned {
  PointF centre;
  float cosine, sine;
  PointF operator()(float across, float radius) const {
    return PointF(centre.X + across * cosine + radius * sine, centre.Y + across * sine - radius * cosine);
  }
};

std::vector<PointF> Bar(const Turned& at, const RadialSpan& span, float width) {
  const float half = width * 0.5f;
  return {at(-half, span.inner), at(half, span.inner), at(half, span.outer), at(-half, span.outer)};
}

std::vector<PointF> Triangle(const Turned& at, float base, float tip, float width) {
  const float half = width * 0.5f;
  return {at(-half, base), at(half, base), at(0, tip)};
}

std::vector<PointF> NotchedBlock(const Turned& at, const RadialSpan& span, const SizeF& notch) {
  const float half = span.width * 0.5f, notchHalf = notch.Width * 0.5f, notchFloor = span.outer - notch.Height;
  return {at(-half, span.inner),      at(half, span.inner),       at(half, span.outer),
          at(notchHalf, span.outer),  at(notchHalf, notchFloor),  at(-notchHalf, notchFloor),
          at(-notchHalf, span.outer), at(-half, span.outer)};
}

void Fill(Graphics& graphics, const std::vector<PointF>& outline, ARGB colour) {
  GraphicsPath path;
  path.AddPolygon(outline.data(), static_cast<INT>(outline.size()));
  SolidBrush brush{Color(colour)};
  graphics.FillPath(&brush, &path);
}

Rect PixelsAround(const std::vector<PointF>& outline) {
  float left = outline.front().X, right = left, top = outline.front().Y, bottom = top;
  for (const PointF& p : outline) {
    left = std::min(left, p.X), right = std::max(right, p.X);
    top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
  }
  const auto whole = [](float value) { return static_cast<INT>(value); };
  const INT x = whole(std::floor(left - kRim)), y = whole(std::floor(top - kRim));
  return Rect(x, y, whole(std::ceil(right + kRim)) - x, whole(std::ceil(bottom + kRim)) - y);
}

// Marks are drawn smooth whatever the graphics' own mode, which stays.
class SmoothDrawing {
 public:
  explicit SmoothDrawing(Graphics& graphics) : graphics_(graphics), saved_(graphics.GetSmoothingMode()) {
    graphics_.SetSmoothingMode(SmoothingModeAntiAlias);
  }
  ~SmoothDrawing() { graphics_.SetSmoothingMode(saved_); }
  SmoothDrawing(const SmoothDrawing&) = delete;
  SmoothDrawing& operator=(const SmoothDrawing&) = delete;

 private:
  Graphics& graphics_;
  SmoothingMode saved_;
};

}  // namespace

std::vector<PointF> MarkOutline(const FaceLayout& layout, MarkShape shape, double screenAngle) {
  const double radians = screenAngle * std::numbers::pi / 180;
  const Turned at{layout.centre, static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
  switch (shape) {
    case MarkShape::LubberLine: return Bar(at, layout.lubberLine, layout.lubberLine.width);
    case MarkShape::IndexMark:
      return Triangle(at, layout.indexMark.outer, layout.indexMark.inner, layout.indexMark.width);
    case MarkShape::RateTick: return Bar(at, layout.rateTick, layout.rateTick.width);
    case MarkShape::RateEndTick: return Bar(at, layout.rateTick, layout.rateEndTickWidth);
    case MarkShape::CourseMark:
      return Triangle(at, layout.courseMark.outer, layout.courseMark.inner, layout.courseMark.width);
    case MarkShape::HeadingBug: return NotchedBlock(at, layout.headingBug, layout.bugNotch);
    case MarkShape::RatePointer:
      return Triangle(at, layout.ratePointer.inner, layout.ratePointer.outer, layout.ratePointer.width);
  }
  return {};
}

std::vector<double> IndexMarkAngles() {
  std::vector<double> angles;
  for (double angle = kIndexStep; angle < 360; angle += kIndexStep) angles.push_back(angle);
  return angles;
}

std::vector<double> RateTickAngles() {
  std::vector<double> angles;
  for (int tick = -kRateTicksASide; tick <= kRateTicksASide; ++tick)
    if (tick != 0) angles.push_back(kRateScaleArc * tick / kRateTicksASide);
  return angles;
}

std::vector<Rect> DrawFixedMarks(Graphics& graphics, const FaceLayout& layout, ARGB colour) {
  const SmoothDrawing smooth(graphics);
  std::vector<Rect> parts;
  const auto draw = [&](const std::vector<PointF>& outline) {
    Fill(graphics, outline, colour);
    parts.push_back(PixelsAround(outline));
  };
  draw(MarkOutline(layout, MarkShape::LubberLine, 0));
  for (const double angle : IndexMarkAngles()) draw(MarkOutline(layout, MarkShape::IndexMark, angle));
  return parts;
}

void DrawCardMarks(Graphics& graphics, const FaceLayout& layout, const Palette& colours, double cardAngle,
                   const MarkAngles& marks) {
  if (!marks.bug && !marks.course) return;
  const SmoothDrawing smooth(graphics);
  if (marks.bug) Fill(graphics, MarkOutline(layout, MarkShape::HeadingBug, cardAngle + *marks.bug), colours.headingBug);
  if (marks.course)
    Fill(graphics, MarkOutline(layout, MarkShape::CourseMark, cardAngle + *marks.course), colours.courseMark);
}

void DrawRateOfTurn(Graphics& graphics, const FaceLayout& layout, const Palette& colours, const MarkAngles& marks) {
  if (!marks.rate) return;
  const SmoothDrawing smooth(graphics);
  for (const double angle : RateTickAngles()) {
    const bool end = std::fabs(angle) >= kRateScaleArc;
    Fill(graphics, MarkOutline(layout, end ? MarkShape::RateEndTick : MarkShape::RateTick, angle), colours.indexMarks);
  }
  Fill(graphics, MarkOutline(layout, MarkShape::RatePointer, *marks.rate), colours.ratePointer);
}
