// The live face's navigation marks on real frames, read back pixel by
// pixel: each moving mark stands where it must (the centroid of what it
// changes in the frame, weighted by the largest per-channel difference,
// lies at its angle about the dial's centre and within its radii), the
// fixed marks stand on the bezel whatever the heading, the demo face shows
// none, and the readout's secondary texts never touch the heading's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "gauge/Face.h"
#include "gauge/FaceMarks.h"
#include "gauge/Gauge.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;
using orvane::test::MaxChannelDifference;
using orvane::test::PixelAt;
using std::nullopt;

namespace {

constexpr int kSide = 244;  // the live window's gauge at its default size

// The signed difference a - b in degrees, in (-180, 180].
double AngleBetween(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

struct Centroid {
  double angle = 0, radius = 0, weight = 0;  // screen degrees clockwise from the top; pixels; the summed differences
};

// Where the pixels that differ between two frames lie, weighted by the
// largest per-channel difference, counting only pixels whose centres lie
// between inner and outer pixels from the centre (and, when given, within
// sector degrees either side of the screen angle around).
Centroid DifferenceCentroid(const Bitmap& a, const Bitmap& b, const PointF& centre, double inner, double outer,
                            double around = 0, double sector = 360) {
  double sumX = 0, sumY = 0, weight = 0;
  for (int y = 0; y < static_cast<int>(a.GetHeight()); ++y)
    for (int x = 0; x < static_cast<int>(a.GetWidth()); ++x) {
      const double dx = x + 0.5 - centre.X, dy = y + 0.5 - centre.Y;
      const double radius = std::hypot(dx, dy);
      if (radius < inner || radius > outer) continue;
      if (sector < 360 && std::fabs(AngleBetween(std::atan2(dx, -dy) * 180 / std::numbers::pi, around)) > sector)
        continue;
      const int difference = MaxChannelDifference(PixelAt(a, x, y), PixelAt(b, x, y));
      sumX += difference * dx, sumY += difference * dy, weight += difference;
    }
  Centroid centroid;
  centroid.weight = weight;
  if (weight == 0) return centroid;
  const double cx = sumX / weight, cy = sumY / weight;
  centroid.angle = std::atan2(cx, -cy) * 180 / std::numbers::pi;
  centroid.radius = std::hypot(cx, cy);
  return centroid;
}

class FaceMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    gauge.faceKind = FaceKind::Live;
    gauge.BuildFace(kSide, kSide);
    layout = ComputeFaceLayout(kSide, kSide, FaceKind::Live);
  }
  std::unique_ptr<Bitmap> Frame(double heading, const MarkAngles& marks) {
    gauge.currentAngle = TargetAngleOfHeading(heading);
    gauge.marksShown = marks;
    GaugeV3::GSurface frame;
    gauge.ComposeFrame(frame, kSide, kSide);
    EXPECT_NE(frame.bitmap, nullptr);
    return std::unique_ptr<Bitmap>(static_cast<Bitmap*>(std::exchange(frame.bitmap, nullptr)));
  }
  GaugeWindow<CGauge> gauge;
  FaceLayout layout;
};

// The marks keep out of each other's way and out of the card's: the lubber
// line reaches over the card's rim short of its labels; the index marks and
// the rate scale lie on the bezel, the rate pointer stops short of its
// ticks; the bug and the course mark stay on the dial, where the bezel's
// marks cannot hide them. Each outline lies within its radii, symmetric
// about the radius at its angle, at any size.
TEST(MarkGeometry, EachMarkKeepsToItsRingAndStandsOnItsRadius) {
  for (const int side : {120, 244, 1080}) {
    const FaceLayout layout = ComputeFaceLayout(side, side, FaceKind::Live);
    EXPECT_LT(layout.lubberLine.inner, layout.tickRadius);
    EXPECT_GT(layout.lubberLine.inner, layout.labelRadius);
    EXPECT_GT(layout.lubberLine.outer - layout.lubberLine.inner, layout.indexMark.outer - layout.indexMark.inner);
    EXPECT_GE(layout.rateTick.inner, layout.faceRadius);
    EXPECT_LE(layout.ratePointer.outer, layout.rateTick.inner);
    for (const RadialSpan& onTheDial : {layout.headingBug, layout.courseMark, layout.ratePointer})
      EXPECT_LE(onTheDial.outer, layout.faceRadius + 1e-3);

    const struct {
      MarkShape shape;
      RadialSpan span;
    } shapes[] = {{MarkShape::LubberLine, layout.lubberLine}, {MarkShape::IndexMark, layout.indexMark},
                  {MarkShape::RateTick, layout.rateTick},     {MarkShape::CourseMark, layout.courseMark},
                  {MarkShape::HeadingBug, layout.headingBug}, {MarkShape::RatePointer, layout.ratePointer}};
    for (const auto& [shape, span] : shapes)
      for (const double angle : {0.0, 45.0, 123.4, -36.0, 270.0}) {
        const std::vector<PointF> outline = MarkOutline(layout, shape, angle);
        ASSERT_GE(outline.size(), 3u);
        const double radians = angle * std::numbers::pi / 180;
        double across = 0;  // the signed sum of the points' distances from the radius
        for (const PointF& p : outline) {
          const double dx = p.X - layout.centre.X, dy = p.Y - layout.centre.Y;
          const double along = dx * std::sin(radians) - dy * std::cos(radians);
          const double offset = dx * std::cos(radians) + dy * std::sin(radians);
          EXPECT_GE(along, span.inner - 1e-3) << angle;
          EXPECT_LE(along, span.outer + 1e-3) << angle;
          EXPECT_LE(std::fabs(offset), span.width / 2 + 1e-3) << angle;
          across += offset;
        }
        EXPECT_NEAR(across, 0, 1e-3) << "symmetric about its radius at " << angle;
      }
  }
}

enum class Moving { Course, Bug, Rate };
struct MarkCase {
  Moving mark;
  double value;    // degrees on the card (course, bug), degrees a minute (rate)
  double heading;  // the card's
};

class MovingMark : public FaceMarks, public ::testing::WithParamInterface<MarkCase> {};

// The mark's centroid lies on the radius at its screen angle, within its
// radii: the card's angle plus the mark's degrees for the course and the
// bug, the pointer's place on its scale for the rate, whatever the heading.
TEST_P(MovingMark, StandsAtItsAngleAboutTheDialsCentre) {
  const MarkCase c = GetParam();
  MarkAngles marks;
  RadialSpan span;
  double expected = 0, outer = 0;
  const double cardAngle = TargetAngleOfHeading(c.heading);
  switch (c.mark) {
    case Moving::Course:
      marks.course = c.value, span = layout.courseMark, expected = cardAngle + c.value;
      outer = span.outer + 1.5;
      break;
    case Moving::Bug:
      marks.bug = c.value, span = layout.headingBug, expected = cardAngle + c.value;
      outer = span.outer + 1.5;
      break;
    case Moving::Rate:
      marks.rate = RatePointerAngle(c.value, kDefaultRateFullScale), span = layout.ratePointer;
      expected = std::clamp(c.value / 30 * 36, -36.0, 36.0);  // 36 screen degrees at 30 a minute, clamped
      outer = span.outer - layout.unit * 0.5;  // short of the scale's ticks, which come with the rate
      break;
  }
  const std::unique_ptr<Bitmap> without = Frame(c.heading, MarkAngles{});
  const std::unique_ptr<Bitmap> with = Frame(c.heading, marks);
  const Centroid centroid = DifferenceCentroid(*with, *without, layout.centre, span.inner - 1.5, outer);
  ASSERT_GT(centroid.weight, 255 * 3) << "the mark is drawn";  // at zero the pointer shows either side of the lubber line
  EXPECT_NEAR(AngleBetween(centroid.angle, expected), 0, 1.5);
  EXPECT_GT(centroid.radius, span.inner);
  EXPECT_LT(centroid.radius, span.outer);
  // Nothing else changes: the whole frame's difference has the same centroid.
  const Centroid whole = DifferenceCentroid(*with, *without, layout.centre, 0, kSide);
  if (c.mark != Moving::Rate) {
    EXPECT_NEAR(AngleBetween(whole.angle, expected), 0, 1.5);
  }
}

std::string MarkCaseName(const ::testing::TestParamInfo<MarkCase>& info) {
  const char* names[] = {"Course", "Bug", "Rate"};
  const auto whole = [](double v) { return (v < 0 ? "minus" : "") + std::to_string(static_cast<int>(std::fabs(v) * 10)); };
  return std::string(names[static_cast<int>(info.param.mark)]) + "_" + whole(info.param.value) + "_heading_" +
         whole(info.param.heading);
}

INSTANTIATE_TEST_SUITE_P(
    AnglesAndHeadings, MovingMark,
    ::testing::Values(MarkCase{Moving::Course, 0, 0}, MarkCase{Moving::Course, 123, 0},
                      MarkCase{Moving::Course, 123, 72.4}, MarkCase{Moving::Course, 37.5, 231.1},
                      MarkCase{Moving::Course, 300, 300}, MarkCase{Moving::Course, 359, 180},
                      MarkCase{Moving::Bug, 0, 0}, MarkCase{Moving::Bug, 120, 0}, MarkCase{Moving::Bug, 120, 72.4},
                      MarkCase{Moving::Bug, 250, 231.1}, MarkCase{Moving::Bug, 90, 90}, MarkCase{Moving::Bug, 5, 355},
                      MarkCase{Moving::Rate, 0, 0}, MarkCase{Moving::Rate, 12, 72.4}, MarkCase{Moving::Rate, -20, 0},
                      MarkCase{Moving::Rate, 30, 231.1}, MarkCase{Moving::Rate, -45, 0},
                      MarkCase{Moving::Rate, 2.5, 0}),
    MarkCaseName);

// The rate's scale comes with the rate: a tick a third of the arc apart on
// the bezel's top arc either side of the lubber line, and nothing of it
// while no rate is set.
TEST_F(FaceMarks, TheRateScaleStandsAlongTheTopArcWhileARateIsSet) {
  const std::unique_ptr<Bitmap> without = Frame(72.4, MarkAngles{});
  const std::unique_ptr<Bitmap> with = Frame(72.4, MarkAngles{nullopt, nullopt, 0.0});
  const double inner = layout.rateTick.inner - 1.5, outer = layout.radius + 1.5;
  for (const double tick : {-36.0, -24.0, -12.0, 12.0, 24.0, 36.0}) {
    const Centroid centroid = DifferenceCentroid(*with, *without, layout.centre, inner, outer, tick, 5);
    EXPECT_GT(centroid.weight, 255 * 3) << tick;
    EXPECT_NEAR(AngleBetween(centroid.angle, tick), 0, 1.0) << tick;
  }
  // Between the ticks and beyond the scale the bezel stays as it was.
  for (const double gap : {-42.0, -30.0, -18.0, 18.0, 30.0, 42.0, 90.0, 180.0})
    EXPECT_EQ(DifferenceCentroid(*with, *without, layout.centre, inner, outer, gap, 2.5).weight, 0) << gap;
}

// The overlay holds the lubber line and the index marks: every pixel it
// inks beyond the aircraft lies near one of them, each one's ink centred on
// its angle, the lubber line reaching further in. A frame at any heading
// shows them as they are, over the card.
TEST_F(FaceMarks, TheLubberLineAndTheIndexMarksStandFixedOnTheBezel) {
  const Bitmap& overlay = *static_cast<Bitmap*>(gauge.overlayLayer.bitmap);
  const double beyondTheAircraft = 40 * layout.unit;
  struct Sector {
    double sumX = 0, sumY = 0, weight = 0, nearest = 1e9;
  } sectors[8];
  int elsewhere = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const int alpha = static_cast<int>(PixelAt(overlay, x, y) >> 24);
      const double dx = x + 0.5 - layout.centre.X, dy = y + 0.5 - layout.centre.Y;
      const double radius = std::hypot(dx, dy);
      if (alpha == 0 || radius < beyondTheAircraft) continue;
      const double angle = std::atan2(dx, -dy) * 180 / std::numbers::pi;
      const int index = static_cast<int>(std::lround((angle < 0 ? angle + 360 : angle) / 45)) % 8;
      if (std::fabs(AngleBetween(angle, index * 45.0)) > 6) {
        ++elsewhere;
        continue;
      }
      Sector& s = sectors[index];
      s.sumX += alpha * dx, s.sumY += alpha * dy, s.weight += alpha;
      s.nearest = std::min(s.nearest, radius);
    }
  EXPECT_EQ(elsewhere, 0);
  for (int i = 0; i < 8; ++i) {
    ASSERT_GT(sectors[i].weight, 255 * 3) << i * 45;
    EXPECT_NEAR(AngleBetween(std::atan2(sectors[i].sumX, -sectors[i].sumY) * 180 / std::numbers::pi, i * 45.0), 0, 1.0)
        << i * 45;
    const double reach = i == 0 ? layout.lubberLine.inner : layout.indexMark.inner;
    EXPECT_NEAR(sectors[i].nearest, reach, 1.5) << i * 45 << ": how far in it reaches";
  }

  // Where the overlay's marks are solid, every frame shows the overlay's own
  // colour, whatever the heading and with the card's marks about.
  for (const double heading : {0.0, 72.4, 231.1}) {
    const std::unique_ptr<Bitmap> frame = Frame(heading, MarkAngles{heading, heading, 0.0});
    int worst = 0, solid = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const ARGB mark = PixelAt(overlay, x, y);
        if (mark >> 24 != 0xFF || std::hypot(x + 0.5 - layout.centre.X, y + 0.5 - layout.centre.Y) < beyondTheAircraft)
          continue;
        ++solid;
        worst = std::max(worst, MaxChannelDifference(PixelAt(*frame, x, y), mark));
      }
    EXPECT_GT(solid, 30) << heading;
    EXPECT_EQ(worst, 0) << heading;
  }
}

// A live frame with the flag, the readout and every mark is its layers and
// marks drawn whole by hand: the overlay's parts (the aircraft and the fixed
// marks, folded together where they would overlap) lay each of its pixels
// once, and nothing of it is left out.
TEST(LiveMarksCompose, IsTheLayersAndTheMarksDrawnWholeByHand) {
  for (const int side : {40, 120, 244, 800}) {  // at 40 the lubber line comes within a rim of the aircraft
    GaugeWindow<CGauge> gauge;
    gauge.faceKind = FaceKind::Live;
    gauge.BuildFace(side, side);
    gauge.BuildFlag(side, side);
    const NavigationMarks marks{200.0, 6.2, 80.0, -12.0};
    gauge.BuildReadout(side, side, FormatHeadingReadout(true, true, 72.4, HeadingReference::True),
                       FormatNavigationReadout(marks));
    gauge.flagShown = true;
    gauge.currentAngle = TargetAngleOfHeading(72.4);
    gauge.marksShown = MarkAngles{200.0, 80.0, RatePointerAngle(-12, kDefaultRateFullScale)};
    GaugeV3::GSurface composed;
    gauge.ComposeFrame(composed, side, side);
    ASSERT_NE(composed.bitmap, nullptr);

    const FaceLayout layout = ComputeFaceLayout(side, side, FaceKind::Live);
    const auto angle = static_cast<float>(gauge.currentAngle);
    Bitmap byHand(side, side);
    {
      Graphics graphics(&byHand);
      graphics.DrawImage(gauge.backgroundLayer.bitmap, 0.0f, 0.0f);
      Matrix turn;
      turn.RotateAt(angle, layout.centre);
      graphics.SetTransform(&turn);
      graphics.DrawImage(gauge.cardLayer.bitmap, 0.0f, 0.0f);
      graphics.ResetTransform();
      DrawCardMarks(graphics, layout, gauge.facePalette, angle, gauge.marksShown);
      DrawRateOfTurn(graphics, layout, gauge.facePalette, gauge.marksShown);
      graphics.DrawImage(gauge.overlayLayer.bitmap, 0.0f, 0.0f);
      graphics.DrawImage(gauge.flagLayer.bitmap, static_cast<REAL>(gauge.flagPlace.X),
                         static_cast<REAL>(gauge.flagPlace.Y));
      graphics.DrawImage(gauge.readoutLayer.bitmap, 0.0f, 0.0f);
    }
    EXPECT_EQ(orvane::test::MaxImageDifference(*static_cast<Bitmap*>(composed.bitmap), byHand), 0) << side;

    std::vector<Rect> parts = gauge.overlayMarks;
    parts.push_back(gauge.overlayContent);
    for (std::size_t i = 0; i < parts.size(); ++i)
      for (std::size_t j = 0; j < i; ++j) {
        const Rect &a = parts[i], &b = parts[j];
        const bool apart = a.X + a.Width <= b.X || b.X + b.Width <= a.X || a.Y + a.Height <= b.Y ||
                           b.Y + b.Height <= a.Y;
        EXPECT_TRUE(apart) << side << ": parts " << i << " and " << j << " overlap";
      }
  }
}

// The demo's face has none of them: its overlay is the aircraft alone, and
// marks left over from a live face draw nothing on it.
TEST(DemoFaceMarks, TheDemoFaceShowsNoMark) {
  GaugeWindow<CGauge> gauge;
  gauge.BuildFace(282, 244);
  EXPECT_TRUE(gauge.overlayMarks.empty());
  const FaceLayout layout = ComputeFaceLayout(282, 244);
  const auto frame = [&](const MarkAngles& marks) {
    gauge.marksShown = marks;
    GaugeV3::GSurface surface;
    gauge.ComposeFrame(surface, 282, 244);
    return std::unique_ptr<Bitmap>(static_cast<Bitmap*>(std::exchange(surface.bitmap, nullptr)));
  };
  gauge.currentAngle = 72;
  const std::unique_ptr<Bitmap> plain = frame(MarkAngles{}), marked = frame(MarkAngles{10.0, 200.0, 12.0});
  EXPECT_EQ(orvane::test::MaxImageDifference(*plain, *marked), 0);
  EXPECT_EQ(DifferenceCentroid(*plain, *marked, layout.centre, 0, 400).weight, 0);
}

struct ReadoutSize {
  int width, height;
  bool roomForTheCourse;  // a tall narrow window leaves the heading little beside it
};
class MarksReadout : public ::testing::TestWithParam<ReadoutSize> {};

// The heading and its reference as they are without marks, the marks'
// texts only to the right of them, inside the strip and the gauge; at any
// square-ish size the live window allows, at least the course shows.
TEST_P(MarksReadout, TheMarksTextsFitBesideTheHeadingWithoutTouchingIt) {
  const auto [width, height, roomForTheCourse] = GetParam();
  GaugeWindow<CGauge> gauge;
  gauge.faceKind = FaceKind::Live;
  gauge.BuildFace(width, height);
  const HeadingReadout heading{L"231\u00B0", L"TRUE"};
  gauge.BuildReadout(width, height, heading);
  const std::unique_ptr<Bitmap> plain(static_cast<Bitmap*>(std::exchange(gauge.readoutLayer.bitmap, nullptr)));
  gauge.BuildReadout(width, height, heading,
                     NavigationReadout{L"COG 359\u00B0 12.3 kn", L"BUG 120\u00B0", L"ROT -30\u00B0/min"});
  const Bitmap& marked = *static_cast<Bitmap*>(gauge.readoutLayer.bitmap);
  ASSERT_EQ(marked.GetWidth(), plain->GetWidth());
  ASSERT_EQ(marked.GetHeight(), plain->GetHeight());
  const orvane::test::InkBox headingInk = orvane::test::FindInk(*plain, 0, 0);
  ASSERT_FALSE(headingInk.Empty());
  int changedOverTheHeading = 0, changedBeside = 0, rightmost = 0;
  for (int y = 0; y < static_cast<int>(marked.GetHeight()); ++y)
    for (int x = 0; x < static_cast<int>(marked.GetWidth()); ++x) {
      if (MaxChannelDifference(PixelAt(marked, x, y), PixelAt(*plain, x, y)) == 0) continue;
      if (x <= headingInk.right + 1)
        ++changedOverTheHeading;
      else
        ++changedBeside, rightmost = std::max(rightmost, x);
    }
  EXPECT_EQ(changedOverTheHeading, 0) << "the heading and the reference stay as they were";
  if (roomForTheCourse) {
    EXPECT_GT(changedBeside, 50) << "the course at least shows";
  }
  EXPECT_LT(rightmost, width - 1) << "nothing runs off the gauge's edge";
}

INSTANTIATE_TEST_SUITE_P(Sizes, MarksReadout,
                         ::testing::Values(ReadoutSize{240, 240, true}, ReadoutSize{244, 244, true},
                                           ReadoutSize{282, 244, true}, ReadoutSize{400, 300, true},
                                           ReadoutSize{800, 800, true}, ReadoutSize{1920, 1080, true},
                                           ReadoutSize{300, 400, false}, ReadoutSize{120, 120, false}),
                         [](const ::testing::TestParamInfo<ReadoutSize>& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
