// Every call handed something broken answers with a status, draws nothing
// and leaves the objects usable.

#include <gtest/gtest.h>

#include <limits>

#include "platform/graphics/Gdiplus.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;
using orvane::test::FindInk;

namespace {

constexpr REAL kNaN = std::numeric_limits<REAL>::quiet_NaN();
constexpr REAL kInf = std::numeric_limits<REAL>::infinity();

class BadInputTest : public ::testing::Test {
 protected:
  Bitmap bitmap{40, 40};
  Graphics g{&bitmap};
  SolidBrush brush{Color(Color::Black)};
  Pen pen{Color(Color::Black), 2};

  void ExpectNothingDrawn() { EXPECT_TRUE(FindInk(bitmap, 0, 0).Empty()); }
};

TEST_F(BadInputTest, NonFiniteCoordinatesAreRefused) {
  for (REAL bad : {kNaN, kInf, -kInf}) {
    EXPECT_EQ(g.FillRectangle(&brush, RectF(bad, 0, 10, 10)), InvalidParameter);
    EXPECT_EQ(g.FillRectangle(&brush, RectF(0, 0, bad, 10)), InvalidParameter);
    EXPECT_EQ(g.DrawLine(&pen, 0, 0, bad, 10), InvalidParameter);
    EXPECT_EQ(g.DrawImage(&bitmap, RectF(0, bad, 5, 5)), InvalidParameter);
    EXPECT_EQ(g.TranslateTransform(bad, 0), InvalidParameter);
    EXPECT_EQ(g.RotateTransform(bad), InvalidParameter);
    GraphicsPath path;
    EXPECT_EQ(path.AddEllipse(RectF(0, 0, bad, 5)), InvalidParameter);
    const PointF points[] = {{0, 0}, {bad, 1}, {2, 2}};
    EXPECT_EQ(path.AddPolygon(points, 3), InvalidParameter);
    EXPECT_EQ(path.GetPointCount(), 0) << "a refused figure adds nothing";
    LinearGradientBrush gradient(RectF(0, 0, bad, 1), Color::Black, Color::White, LinearGradientModeHorizontal);
    EXPECT_EQ(gradient.GetLastStatus(), InvalidParameter);
  }
  Matrix world;
  EXPECT_EQ(g.GetTransform(&world), Ok);
  EXPECT_TRUE(world.IsIdentity()) << "refused steps leave the world transform alone";
  ExpectNothingDrawn();
}

TEST_F(BadInputTest, NullObjectsAreRefused) {
  GraphicsPath path;
  path.AddEllipse(0, 0, 10, 10);
  EXPECT_EQ(g.FillPath(nullptr, &path), InvalidParameter);
  EXPECT_EQ(g.FillPath(&brush, nullptr), InvalidParameter);
  EXPECT_EQ(g.DrawPath(nullptr, &path), InvalidParameter);
  EXPECT_EQ(g.DrawPath(&pen, nullptr), InvalidParameter);
  EXPECT_EQ(g.FillRectangle(nullptr, RectF(0, 0, 5, 5)), InvalidParameter);
  EXPECT_EQ(g.DrawImage(nullptr, 0.0f, 0.0f), InvalidParameter);
  EXPECT_EQ(g.SetTransform(nullptr), InvalidParameter);
  EXPECT_EQ(g.GetTransform(nullptr), InvalidParameter);
  EXPECT_EQ(path.AddPath(nullptr, FALSE), InvalidParameter);
  EXPECT_EQ(path.Transform(nullptr), InvalidParameter);
  EXPECT_EQ(path.AddPolygon(nullptr, 3), InvalidParameter);
  PathGradientBrush noPath(static_cast<const GraphicsPath*>(nullptr));
  EXPECT_EQ(noPath.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(g.FillPath(&noPath, &path), InvalidParameter);
  Graphics onNothing(static_cast<Image*>(nullptr));
  EXPECT_EQ(onNothing.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(onNothing.FillPath(&brush, &path), InvalidParameter) << "a broken graphics stays broken";
  EXPECT_EQ(onNothing.Clear(Color::Red), InvalidParameter);
  ExpectNothingDrawn();
}

TEST_F(BadInputTest, OutOfRangeEnumerationsAreRefused) {
  EXPECT_EQ(g.SetSmoothingMode(SmoothingModeInvalid), InvalidParameter);
  EXPECT_EQ(g.SetSmoothingMode(static_cast<SmoothingMode>(42)), InvalidParameter);
  EXPECT_EQ(g.SetInterpolationMode(InterpolationModeInvalid), InvalidParameter);
  EXPECT_EQ(g.SetTextRenderingHint(static_cast<TextRenderingHint>(9)), InvalidParameter);
  EXPECT_EQ(g.SetPixelOffsetMode(PixelOffsetModeInvalid), InvalidParameter);
  EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeNone);
  GraphicsPath path;
  EXPECT_EQ(path.SetFillMode(static_cast<FillMode>(2)), InvalidParameter);
  EXPECT_EQ(pen.SetDashStyle(static_cast<DashStyle>(-1)), InvalidParameter);
  StringFormat format;
  EXPECT_EQ(format.SetAlignment(static_cast<StringAlignment>(3)), InvalidParameter);
}

TEST_F(BadInputTest, AGraphicsIsBusyWhileItsDeviceContextIsOut) {
  HDC dc = g.GetHDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(g.GetHDC(), nullptr);
  EXPECT_EQ(g.FillRectangle(&brush, RectF(0, 0, 5, 5)), ObjectBusy);
  g.ReleaseHDC(dc);
  EXPECT_EQ(g.FillRectangle(&brush, RectF(0, 0, 5, 5)), Ok);
}

TEST_F(BadInputTest, ASecondGraphicsOnTheSameBitmapIsBusy) {
  Graphics second(&bitmap);
  EXPECT_EQ(second.GetLastStatus(), ObjectBusy);
  EXPECT_EQ(second.FillRectangle(&brush, RectF(0, 0, 5, 5)), ObjectBusy);
  ExpectNothingDrawn();
}

TEST_F(BadInputTest, AbsurdButFiniteCoordinatesDoNotCrash) {
  EXPECT_EQ(g.FillRectangle(&brush, RectF(-1e30f, -1e30f, 2e30f, 2e30f)), Ok);
  GraphicsPath far;
  far.AddEllipse(1e20f, 1e20f, 5e20f, 5e20f);
  EXPECT_EQ(g.FillPath(&brush, &far), Ok);
  EXPECT_EQ(g.DrawPath(&pen, &far), Ok);
  PathGradientBrush farGradient(&far);
  EXPECT_EQ(g.FillPath(&farGradient, &far), Ok);
}

TEST(Status, LastStatusKeepsTheLatestFailureUntilRead) {
  Bitmap bitmap(10, 10);
  Graphics g(&bitmap);
  SolidBrush brush(Color::Black);
  EXPECT_EQ(g.GetLastStatus(), Ok);
  g.FillRectangle(&brush, RectF(kNaN, 0, 1, 1));
  g.FillRectangle(&brush, RectF(0, 0, 1, 1));  // a success does not clear it
  EXPECT_EQ(g.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(g.GetLastStatus(), Ok);
}

TEST(LiveObjects, EveryObjectCountsAndEveryDeletionUncounts) {
  const long before = LiveObjectCount();
  {
    Bitmap bitmap(4, 4);
    Graphics g(&bitmap);
    Matrix m;
    GraphicsPath p;
    Pen pen(Color::Black);
    SolidBrush brush(Color::Black);
    StringFormat format;
    EXPECT_EQ(LiveObjectCount(), before + 7);
    Image* clone = bitmap.Clone();
    EXPECT_EQ(LiveObjectCount(), before + 8);
    delete clone;
  }
  EXPECT_EQ(LiveObjectCount(), before);
  StringFormat::GenericTypographic();
  EXPECT_EQ(LiveObjectCount(), before) << "the shared formats belong to the layer";
}

TEST(Startup, CountsTokensAndRefusesOtherVersions) {
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  ASSERT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
  EXPECT_NE(token, 0u);
  GdiplusShutdown(token);
  EXPECT_TRUE(IsGdiplusRunning()) << "the test program's own start-up is still live";
  input.GdiplusVersion = 2;
  EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), UnsupportedGdiplusVersion);
  EXPECT_EQ(GdiplusStartup(nullptr, &input, nullptr), InvalidParameter);
}

}  // namespace
