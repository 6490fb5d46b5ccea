// Paths keep GDI+'s points: every point added counts, repeated ones too.

#include <gtest/gtest.h>

#include "platform/graphics/Gdiplus.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;

namespace {

TEST(Path, CountsEveryPointItWasGiven) {
  GraphicsPath lines;
  lines.AddLine(0, 0, 10, 0);
  lines.AddLine(10, 0, 20, 0);  // continues the open figure: both points count
  EXPECT_EQ(lines.GetPointCount(), 4);
  lines.AddLine(20, 0, 0, 0);  // back to the start, still open
  EXPECT_EQ(lines.GetPointCount(), 6);

  GraphicsPath repeated;
  const PointF same[] = {{5, 5}, {5, 5}, {5, 5}};
  EXPECT_EQ(repeated.AddPolygon(same, 3), Ok);
  EXPECT_EQ(repeated.GetPointCount(), 3);
  PathGradientBrush fromRepeated(&repeated);
  EXPECT_EQ(fromRepeated.GetLastStatus(), Ok);
  EXPECT_EQ(fromRepeated.GetPointCount(), 3);

  GraphicsPath ellipse;
  ellipse.AddEllipse(0, 0, 0, 0);
  EXPECT_EQ(ellipse.GetPointCount(), 13) << "four arcs, even when degenerate";
  GraphicsPath both;
  both.AddPath(&lines, FALSE);
  both.AddPath(&ellipse, TRUE);
  EXPECT_EQ(both.GetPointCount(), 19);
  GraphicsPath empty;
  EXPECT_EQ(empty.GetPointCount(), 0);
}

TEST(Path, EllipsesStartAtTheRightAndRunClockwise) {
  GraphicsPath ellipse;
  ellipse.AddEllipse(RectF(10, 20, 100, 50));
  RectF bounds;
  ellipse.GetBounds(&bounds);
  EXPECT_NEAR(bounds.X, 10, 1e-3);
  EXPECT_NEAR(bounds.Y, 20, 1e-3);
  EXPECT_NEAR(bounds.Width, 100, 1e-3);
  EXPECT_NEAR(bounds.Height, 50, 1e-3);
  // A polygon brush from the same points as a hand-made path counts the same.
  const PointF square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  PathGradientBrush fromPoints(square, 4);
  GraphicsPath polygon;
  polygon.AddPolygon(square, 4);
  EXPECT_EQ(fromPoints.GetPointCount(), polygon.GetPointCount());
}

TEST(Path, SurroundColoursBlendAlongEachEdgeOfAPolygon) {
  // Red at the top corners, blue at the bottom ones: the left and right edges
  // run from red to blue, their middles half and half.
  const PointF square[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  PathGradientBrush brush(square, 4);
  const Color corners[] = {Color(0xFFFF0000), Color(0xFFFF0000), Color(0xFF0000FF), Color(0xFF0000FF)};
  INT count = 4;
  ASSERT_EQ(brush.SetSurroundColors(corners, &count), Ok);
  brush.SetCenterColor(Color(0xFF800080));
  Bitmap bitmap(100, 100);
  {
    Graphics g(&bitmap);
    g.SetPixelOffsetMode(PixelOffsetModeHalf);
    g.FillRectangle(&brush, RectF(0, 0, 100, 100));
  }
  EXPECT_TRUE(orvane::test::ColorNear(orvane::test::PixelAt(bitmap, 1, 50), 0xFF800080, 12));
  EXPECT_TRUE(orvane::test::ColorNear(orvane::test::PixelAt(bitmap, 98, 25), 0xFFBF0040, 16));
  EXPECT_TRUE(orvane::test::ColorNear(orvane::test::PixelAt(bitmap, 50, 1), 0xFFFF0000, 12));
}

}  // namespace
