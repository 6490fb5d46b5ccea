// Scale positions and the circular tick painter.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "tests/support/Pixels.h"
#include "tests/toolkit/SolidImages.h"
#include "toolkit/CircularTicks.h"

using namespace Gdiplus;
using namespace GaugeV3;
using orvane::test::PixelAt;

namespace {

// Tests the scale generator and the circular stamp painter, whose parts feed one another.
// ScalePositions turns a range and a count into major and minor values, and those values become
// GPaintCircular's angles. PlaceStamp, DrawStamp, Paint, PaintUniform and BuildPath then put one
// copy of a shape on the circle for each angle. StampTest fixes the bounds to (0, 0, 200, 200), so
// the centre is (100, 100) and InkAt maps an angle and radius to a screen point with 0 straight
// down. Missing angles, non-finite angles and non-finite geometry must all draw nothing.
struct ScaleCase {
  double from, to;
  int count, subdivisions;
  std::vector<double> majors, minors;
};

TEST(ScalePositions, AppendsMajorsAndMinorsWithoutTheEndValue) {
  std::vector<double> tens, fives;
  // Thirty-six majors run from 0 to 350 in steps of 10, each followed halfway by a minor, from 5
  // to 355; the end value 360 itself is not appended.
  for (int i = 0; i < 36; ++i) tens.push_back(10.0 * i), fives.push_back(10.0 * i + 5);
  // Traced from the cases: the step is (to - from) / (count - 1) and count - 1 majors are
  // appended. Count 13 gives 30-degree steps, and count 2 over 0..100 gives just 0. Each step gets
  // as many minors as subdivisions, so 3 gives 25, 50 and 75. Counts of 0 and 1 append nothing.
  const ScaleCase cases[] = {
      {0, 360, 37, 1, tens, fives},
      {0, 360, 13, 0, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330}, {}},
      {0, 360, 9, 0, {0, 45, 90, 135, 180, 225, 270, 315}, {}},
      {0, 360, 1, 3, {}, {}},
      {0, 360, 0, 0, {}, {}},
      {0, 100, 2, 3, {0}, {25, 50, 75}},
  };
  for (const ScaleCase& c : cases) {
    std::vector<double> majors, minors;
    ScalePositions(c.from, c.to, c.count, c.subdivisions, majors, minors);
    ASSERT_EQ(majors.size(), c.majors.size()) << "count " << c.count;
    ASSERT_EQ(minors.size(), c.minors.size()) << "count " << c.count;
    for (size_t i = 0; i < majors.size(); ++i) EXPECT_NEAR(majors[i], c.majors[i], 1e-9);
    for (size_t i = 0; i < minors.size(); ++i) EXPECT_NEAR(minors[i], c.minors[i], 1e-9);
  }
}

TEST(ScalePositions, AppendsBehindWhatIsThereAndRefusesAbsurdCounts) {
  // The sentinel items -1 and -2 prove the function appends instead of replacing.
  std::vector<double> majors{-1}, minors{-2};
  ScalePositions(0, 100, 2, 1, majors, minors);
  EXPECT_EQ(majors, (std::vector<double>{-1, 0}));
  EXPECT_EQ(minors, (std::vector<double>{-2, 50}));
  // Two billion majors with 100 minors each are refused outright, and so is a negative count;
  // majors keeps the two items it already had.
  ScalePositions(0, 1, 2000000000, 100, majors, minors);
  EXPECT_EQ(majors.size(), 2u) << "too many values: nothing appended";
  ScalePositions(0, 1, std::numeric_limits<int>::min(), 0, majors, minors);
  EXPECT_EQ(majors.size(), 2u);
}

// A painter whose bounds are (0, 0, 200, 200).
class StampTest : public ::testing::Test {
 protected:
  void SetUp() override { painter.bounds = Position(0, 0, 200, 200); }
  GPaintCircular painter;
};

TEST_F(StampTest, PlacesTheStampAtTheTopAndTurnsItByTheAngle) {
  // A 10 x 20 shape without border: a 14 x 24 stamp with margins of 2.
  struct Case {
    int placement;
    float offset;
    double angle;
    float x, y, turn;
  } cases[] = {
      {Inside, 0, 180, 93, -2, 0.0001f},         // the shape covers x 95..105, y 0..20
      {Inside, 0, 0, 93, -2, -179.9999f},        // turned half round: y 180..200
      {OnCircle, 0, 180, 93, -12, 0.0001f},      // centred on the circle: y -10..10
      {Outside, 0, 180, 93, -22, 0.0001f},       // above it: y -20..0
      {Inside, 5, 180, 93, -7, 0.0001f},         // moved out by 5
      {OnCircle, 5, 180, 93, -17, 0.0001f},
      {Outside, 5, 180, 93, -27, 0.0001f},
      {Inside, 0, 22.5, 93, -2, -157.5f},        // a fractional turn is not nudged
      {9, 0, 180, 93, -2, 0.0001f},              // an unknown placement counts as Inside
  };
  // drawAt.X is 100 - 14 / 2 = 93 in every case. Inside puts the shape's outer edge at y 0, so the
  // stamp with its margin of 2 starts at -2. OnCircle centres the 20-high shape on y 0, giving
  // -12, and Outside puts the shape above it, giving -22. An offset of 5 moves each 5 farther out.
  // The turn is the angle minus 180, and whole results gain 0.0001, so 180 gives 0.0001 and 0
  // gives -179.9999.
  for (const Case& c : cases) {
    painter.placement = c.placement;
    painter.radialOffset = c.offset;
    const StampPlacement place = painter.PlaceStamp(c.angle, 14, 10, 20);
    EXPECT_EQ(place.centre.X, 100);
    EXPECT_EQ(place.centre.Y, 100);
    EXPECT_FLOAT_EQ(place.drawAt.X, c.x) << c.placement << " " << c.angle;
    EXPECT_FLOAT_EQ(place.drawAt.Y, c.y) << c.placement << " " << c.angle;
    EXPECT_FLOAT_EQ(place.turn, c.turn) << c.placement << " " << c.angle;
  }
}

// Ink at the point on the circle of the given radius about (100, 100) at the
// painter's angle (0 down, clockwise on the screen).
bool InkAt(const Bitmap& bitmap, double angle, double radius) {
  // Angle 0 gives (100, 100 + radius), straight down, and 90 gives (100 - radius, 100) on the
  // left; alpha above 128 counts as ink.
  const double a = angle * 3.14159265358979 / 180;
  const int x = static_cast<int>(std::lround(100 - radius * std::sin(a)));
  const int y = static_cast<int>(std::lround(100 + radius * std::cos(a)));
  return (PixelAt(bitmap, x, y) >> 24) > 128;
}

TEST_F(StampTest, ARowOf36TicksLandsOnItsAnglesAndNowhereBetween) {
  std::vector<double> majors, minors;
  // A count of 37 with one subdivision gives majors every 10 degrees. Only the majors become
  // angles, so the 5-degree positions between them must stay clear.
  ScalePositions(0, 360, 37, 1, majors, minors);
  painter.angles = majors;
  Bitmap bitmap(200, 200);
  {
    Graphics g(&bitmap);
    g.SetSmoothingMode(SmoothingModeHighQuality);
    // A 20-long tick placed Inside spans radii 80 to 100, so radius 90 lies within each tick and
    // radius 70 lies beyond them all.
    const GShapeTrapezoid tick(1, Down, RectF(0, 0, 4, 20));
    GFill fill;
    painter.Paint(g, tick, &fill, nullptr);
  }
  for (double angle = 0; angle < 360; angle += 10) {
    EXPECT_TRUE(InkAt(bitmap, angle, 90)) << "tick at " << angle;
    EXPECT_FALSE(InkAt(bitmap, angle + 5, 90)) << "nothing at " << angle + 5;
  }
  EXPECT_FALSE(InkAt(bitmap, 0, 70)) << "ticks reach in only 20 pixels";
  // Saves the image to a file for inspection; it asserts nothing.
  orvane::test::SavePng(bitmap, "tick-row.png");
}

TEST_F(StampTest, UniformPaintAndBuildPathPutTheShapeAtTheSameAngles) {
  painter.angles = {0, 90, 180, 270};
  const GShapeEllipse dot(RectF(0, 0, 12, 12));
  GFill fill;
  Bitmap bitmap(200, 200);
  {
    Graphics g(&bitmap);
    g.SetSmoothingMode(SmoothingModeNone);
    // PaintUniform must leave the caller's smoothing mode as it found it; the check sits inside
    // the scope because g is destroyed at its end.
    painter.PaintUniform(g, dot, &fill, nullptr);
    EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeNone) << "smoothing restored";
  }
  // A 12-pixel dot placed Inside has its centre 6 in from the rim, at radius 94.
  for (double angle : painter.angles) EXPECT_TRUE(InkAt(bitmap, angle, 94)) << angle;
  EXPECT_FALSE(InkAt(bitmap, 45, 94));

  const std::unique_ptr<GraphicsPath> path = painter.BuildPath(dot);
  ASSERT_NE(path, nullptr);
  // Four angles each add one ellipse outline of 13 points.
  EXPECT_EQ(path->GetPointCount(), 4 * 13);
  RectF bounds;
  path->GetBounds(&bounds);
  EXPECT_NEAR(bounds.X, 0, 0.01);
  // The dots at 90 and 270 touch the left and right rim, so the path spans the full 200 pixels
  // across.
  EXPECT_NEAR(bounds.Width, 200, 0.01);
}

TEST_F(StampTest, NoAnglesOrBadAnglesDrawNothing) {
  const GShapeEllipse dot(RectF(0, 0, 12, 12));
  GFill fill;
  Bitmap bitmap(200, 200);
  Graphics g(&bitmap);
  GSurface stamp;
  stamp.Create(14, 14);
  painter.angles.clear();
  painter.Paint(g, dot, &fill, nullptr);
  painter.PaintUniform(g, dot, &fill, nullptr);
  painter.DrawStamp(g, stamp, 0, -100, -100, -100, -100);
  // With no angles BuildPath still returns a path, not null, but one holding no points.
  const std::unique_ptr<GraphicsPath> empty = painter.BuildPath(dot);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetPointCount(), 0);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  painter.angles = {nan, std::numeric_limits<double>::infinity(), 1e39};  // 1e39 has no single-precision turn
  painter.Paint(g, dot, &fill, nullptr);
  painter.PaintUniform(g, dot, &fill, nullptr);
  EXPECT_EQ(painter.BuildPath(dot)->GetPointCount(), 0);
  EXPECT_TRUE(orvane::test::FindInk(bitmap, 0, 0).Empty());
}

TEST_F(StampTest, SentinelsTakeTheStampBitmapsSize) {
  // A 20 x 20 red stamp: with both sentinels it is its own shape, no margin.
  GSurface stamp;
  stamp.Create(20, 20);
  {
    const std::unique_ptr<Graphics> g(stamp.GetGraphics(SmoothingModeDefault));
    g->Clear(Color(Color::Red));
  }
  Bitmap bitmap(200, 200);
  Graphics g(&bitmap);
  // The four -100 values take the size from the 20 x 20 bitmap. At angle 180 the stamp hangs from
  // the top of the circle, centred on x 100.
  painter.DrawStamp(g, stamp, 180, -100, 0, -100, 0);
  EXPECT_EQ(PixelAt(bitmap, 100, 10), Color::Red) << "hanging from the top, x 90..110, y 0..20";
  EXPECT_EQ(PixelAt(bitmap, 100, 25), 0u);
}

TEST_F(StampTest, ImageSequencesRenderOneStampPerAngle) {
  painter.angles = {0, 180};
  const GShapeEllipse box(RectF(0, 0, 16, 16));
  for (bool turns : {true, false}) {
    // Per these expectations, angle 0 maps to the first colour (green) and 180 to the second
    // (blue); turns says whether images rotate with their position.
    SolidImages source(0xFF00C000, 0xFF0000C0, 90, turns);
    GFill fill;
    fill.kind = ImageStretch;
    fill.imageSource = &source;
    Bitmap bitmap(200, 200);
    Graphics g(&bitmap);
    painter.Paint(g, box, &fill, nullptr);
    // Paint asks the source once per angle, in order, and leaves the last angle in
    // fill.imageValue.
    EXPECT_EQ(source.values, (std::vector<double>{0, 180}));
    EXPECT_EQ(fill.imageValue, 180) << "the fill keeps the last angle";
    if (turns) {
      EXPECT_TRUE(orvane::test::ColorNear(PixelAt(bitmap, 100, 191), 0xFF00C000, 8)) << "angle 0 at the bottom";
      EXPECT_TRUE(orvane::test::ColorNear(PixelAt(bitmap, 100, 8), 0xFF0000C0, 8)) << "angle 180 at the top";
    } else {
      // Unturned images: every stamp lands at the top, the last one on top.
      EXPECT_TRUE(orvane::test::ColorNear(PixelAt(bitmap, 100, 8), 0xFF0000C0, 8));
      EXPECT_EQ(PixelAt(bitmap, 100, 191), 0u);
    }
  }
}

// A circle, a shape or an offset that is not a finite number puts every copy
// nowhere: the painters draw nothing and the path holds no outline. A shape
// of negative size has no stamp to draw either.
TEST_F(StampTest, NonFiniteGeometryDrawsNothing) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    Position bounds;
    RectF shape;
    float offset;
    bool pathIsEmpty;
  } const cases[] = {
      {"bounds height NaN", Position(0, 0, 200, nan), RectF(0, 0, 12, 20), 0, true},
      {"bounds x infinite", Position(inf, 0, 200, 200), RectF(0, 0, 12, 20), 0, true},
      {"bounds y NaN", Position(0, nan, 200, 200), RectF(0, 0, 12, 20), 0, true},
      {"shape width NaN", Position(0, 0, 200, 200), RectF(0, 0, nan, 20), 0, true},
      {"shape height infinite", Position(0, 0, 200, 200), RectF(0, 0, 12, inf), 0, true},
      {"offset NaN", Position(0, 0, 200, 200), RectF(0, 0, 12, 20), nan, true},
      {"offset infinite", Position(0, 0, 200, 200), RectF(0, 0, 12, 20), -inf, true},
      {"shape of negative size", Position(0, 0, 200, 200), RectF(0, 0, -12, -20), 0, false},
  };
  GFill fill;
  GBorder border;
  for (const Case& c : cases) {
    painter.bounds = c.bounds;
    painter.radialOffset = c.offset;
    painter.angles = {0, 45, 90, 180, 180.5, 270};
    const GShapeTrapezoid tick(0.6f, Down, c.shape);
    Bitmap bitmap(200, 200);
    {
      Graphics g(&bitmap);
      painter.Paint(g, tick, &fill, &border);
      painter.PaintUniform(g, tick, &fill, &border);
    }
    EXPECT_TRUE(orvane::test::FindInk(bitmap, 0, 0).Empty()) << c.name;
    // A shape of negative size is still made of finite numbers, so its path may hold points; only
    // the non-finite cases require an empty path.
    if (c.pathIsEmpty) {
      EXPECT_EQ(painter.BuildPath(tick)->GetPointCount(), 0) << c.name;
    }
  }
}

}  // namespace
