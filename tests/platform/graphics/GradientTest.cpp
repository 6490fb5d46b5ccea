// Brushes: where each gradient mode puts its colours, tiling, blends, path gradients.

#include <gtest/gtest.h>

#include <cmath>

#include <ostream>

#include "platform/graphics/Gdiplus.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;
using orvane::test::ColorNear;
using orvane::test::PixelAt;

namespace {

constexpr ARGB kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// The colour a black-to-white gradient gives at a pixel, as a fraction 0..1.
double Level(const Bitmap& bitmap, int x, int y) { return (PixelAt(bitmap, x, y) & 0xFF) / 255.0; }

// Fills a 200 x 100 bitmap with the brush over its whole area. The pixel
// offset is Half, so that pixel (x, y) samples the brush at (x + 0.5, y + 0.5).
void FillAll(Bitmap& bitmap, const Brush& brush) {
  Graphics g(&bitmap);
  g.SetPixelOffsetMode(PixelOffsetModeHalf);
  ASSERT_EQ(g.FillRectangle(&brush, RectF(0, 0, 200, 100)), Ok);
}

struct ModeCase {
  const char* name;
  LinearGradientMode mode;
  // Expected level at the four corner pixels and the centre.
  double topLeft, topRight, bottomLeft, bottomRight, centre;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class GradientModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(GradientModeTest, PutsItsColoursWhereTheModeSays) {
  const ModeCase& c = GetParam();
  Bitmap bitmap(200, 100);
  LinearGradientBrush brush(RectF(0, 0, 200, 100), Color(kBlack), Color(kWhite), c.mode);
  FillAll(bitmap, brush);
  constexpr double tolerance = 0.03;
  EXPECT_NEAR(Level(bitmap, 0, 0), c.topLeft, tolerance);
  EXPECT_NEAR(Level(bitmap, 199, 0), c.topRight, tolerance);
  EXPECT_NEAR(Level(bitmap, 0, 99), c.bottomLeft, tolerance);
  EXPECT_NEAR(Level(bitmap, 199, 99), c.bottomRight, tolerance);
  EXPECT_NEAR(Level(bitmap, 100, 50), c.centre, tolerance);
}

// On a 2:1 rectangle the diagonal modes follow the corners: the two corners
// off the gradient's diagonal both take the middle colour.
INSTANTIATE_TEST_SUITE_P(
    Modes, GradientModeTest,
    ::testing::Values(ModeCase{"Horizontal", LinearGradientModeHorizontal, 0, 1, 0, 1, 0.5},
                      ModeCase{"Vertical", LinearGradientModeVertical, 0, 0, 1, 1, 0.5},
                      ModeCase{"ForwardDiagonal", LinearGradientModeForwardDiagonal, 0, 0.5, 0.5, 1, 0.5},
                      ModeCase{"BackwardDiagonal", LinearGradientModeBackwardDiagonal, 0.5, 0, 1, 0.5, 0.5}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LinearGradient, ForwardDiagonalIsConstantAlongTheOtherDiagonal) {
  Bitmap bitmap(200, 100);
  LinearGradientBrush brush(RectF(0, 0, 200, 100), Color(kBlack), Color(kWhite),
                            LinearGradientModeForwardDiagonal);
  FillAll(bitmap, brush);
  // The level is (x/200 + y/100) / 2 at pixel centres: 0.62 at both points.
  EXPECT_NEAR(Level(bitmap, 149, 49), Level(bitmap, 99, 74), 0.02);
  EXPECT_NEAR(Level(bitmap, 149, 49), 0.62, 0.03);
}

TEST(LinearGradient, TilesBeyondItsRectangle) {
  Bitmap bitmap(200, 100);
  LinearGradientBrush brush(RectF(0, 0, 100, 100), Color(kBlack), Color(kWhite),
                            LinearGradientModeHorizontal);
  EXPECT_EQ(brush.GetWrapMode(), WrapModeTile);
  FillAll(bitmap, brush);
  EXPECT_NEAR(Level(bitmap, 25, 50), 0.25, 0.03);
  EXPECT_NEAR(Level(bitmap, 125, 50), 0.25, 0.03) << "the second tile repeats the first";
  EXPECT_EQ(brush.SetWrapMode(WrapModeClamp), InvalidParameter);
}

TEST(LinearGradient, BandBlendHasColor2InTheMiddleAndColor1AtBothEnds) {
  Bitmap bitmap(200, 100);
  LinearGradientBrush brush(RectF(0, 0, 200, 100), Color(0xFF204080), Color(0xFFF0E0D0),
                            LinearGradientModeHorizontal);
  const REAL factors[] = {0, 0.5f, 1, 0.5f, 0};
  const REAL positions[] = {0, 0.3f, 0.5f, 0.7f, 1};
  ASSERT_EQ(brush.SetBlend(factors, positions, 5), Ok);
  EXPECT_EQ(brush.GetBlendCount(), 5);
  FillAll(bitmap, brush);
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 100, 50), 0xFFF0E0D0, 3));
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 0, 50), 0xFF204080, 3));
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 199, 50), 0xFF204080, 3));
  // At 0.3 the factor is 0.5: halfway between the two colours.
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 60, 50), 0xFF8890A8, 4));
}

TEST(LinearGradient, RefusesBadBlendsAndEmptyRectangles) {
  LinearGradientBrush brush(RectF(0, 0, 10, 10), Color(kBlack), Color(kWhite), LinearGradientModeVertical);
  const REAL factors[] = {0, 1};
  const REAL notFromZero[] = {0.1f, 1};
  const REAL falling[] = {0, 1, 0.5f};
  const REAL three[] = {0, 1, 1};
  EXPECT_EQ(brush.SetBlend(factors, notFromZero, 2), InvalidParameter);
  EXPECT_EQ(brush.SetBlend(three, falling, 3), InvalidParameter);
  EXPECT_EQ(brush.SetBlend(factors, nullptr, 2), InvalidParameter);
  EXPECT_EQ(brush.SetBlend(factors, notFromZero, 1), InvalidParameter);

  LinearGradientBrush empty(RectF(0, 0, 0, 10), Color(kBlack), Color(kWhite), LinearGradientModeVertical);
  EXPECT_EQ(empty.GetLastStatus(), InvalidParameter);
  Bitmap bitmap(10, 10);
  Graphics g(&bitmap);
  EXPECT_EQ(g.FillRectangle(&empty, RectF(0, 0, 10, 10)), InvalidParameter);
  EXPECT_EQ(PixelAt(bitmap, 5, 5), 0u);
}

TEST(PathGradient, CentreColourAtTheCentrePointAndSurroundAtTheOutline) {
  Bitmap bitmap(120, 90);
  GraphicsPath ellipse;
  ellipse.AddEllipse(RectF(10, 20, 100, 50));
  PathGradientBrush brush(&ellipse);
  ASSERT_EQ(brush.GetLastStatus(), Ok);
  EXPECT_EQ(brush.GetPointCount(), 13);
  brush.SetCenterColor(Color(0xFFFFFF00));
  brush.SetCenterPoint(PointF(60, 45));
  Color surround(0xFF0000FF);
  INT count = 1;
  ASSERT_EQ(brush.SetSurroundColors(&surround, &count), Ok);
  {
    Graphics g(&bitmap);
    g.SetSmoothingMode(SmoothingModeHighQuality);
    ASSERT_EQ(g.FillPath(&brush, &ellipse), Ok);
  }
  orvane::test::SavePng(bitmap, "path-gradient.png");
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 60, 45), 0xFFFFFF00, 6));
  // Just inside the outline, left and bottom: 4% of the way in, nearly the surround colour.
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 12, 45), 0xFF0A0AF5, 4));
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 60, 69), 0xFF0A0AF5, 4));
  // Halfway out: the two colours mixed about evenly.
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 35, 45), 0xFF808080, 16));
  // Nothing outside.
  EXPECT_EQ(PixelAt(bitmap, 5, 45), 0u);
  EXPECT_EQ(PixelAt(bitmap, 60, 15), 0u);
}

TEST(PathGradient, HasNoSeamsBetweenItsTriangles) {
  Bitmap bitmap(101, 101);
  GraphicsPath circle;
  circle.AddEllipse(RectF(0.5f, 0.5f, 100, 100));
  PathGradientBrush brush(&circle);
  brush.SetCenterColor(Color::White);
  Color surround(Color::Black);
  INT count = 1;
  brush.SetSurroundColors(&surround, &count);
  {
    Graphics g(&bitmap);
    g.FillPath(&brush, &circle);
  }
  // Every pixel of a ring about the centre has the level its distance from the
  // centre gives: no spoke between two triangles stands out.
  for (int degree = 0; degree < 360; degree += 2) {
    const double a = degree * 3.14159265358979 / 180;
    const int x = 50 + static_cast<int>(std::lround(30 * std::cos(a)));
    const int y = 50 + static_cast<int>(std::lround(30 * std::sin(a)));
    // Pixel centres lie on whole coordinates; the circle's centre is (50.5, 50.5).
    const double distance = std::hypot(x - 50.5, y - 50.5) / 50;
    const BYTE level = static_cast<BYTE>(std::lround(255 * (1 - distance)));
    ASSERT_TRUE(ColorNear(PixelAt(bitmap, x, y), Color(level, level, level).GetValue(), 3)) << degree;
  }
}

TEST(PathGradient, PerPointColoursBlendAlongAPolygon) {
  const PointF square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  PathGradientBrush brush(square, 4);
  EXPECT_EQ(brush.GetPointCount(), 4);
  PointF centre;
  brush.GetCenterPoint(&centre);
  EXPECT_EQ(centre.X, 50);
  EXPECT_EQ(centre.Y, 50);
  const Color corners[] = {Color::Red, Color::Red, Color::Blue, Color::Blue};
  INT count = 4;
  ASSERT_EQ(brush.SetSurroundColors(corners, &count), Ok);
  INT tooMany = 5;
  EXPECT_EQ(brush.SetSurroundColors(corners, &tooMany), InvalidParameter);
  Bitmap bitmap(100, 100);
  {
    Graphics g(&bitmap);
    g.SetPixelOffsetMode(PixelOffsetModeHalf);
    g.FillRectangle(&brush, RectF(0, 0, 100, 100));
  }
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 50, 1), Color::Red, 24));   // top edge: red to red
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 50, 98), Color::Blue, 24));  // bottom edge: blue
}

}  // namespace
