// The aircraft resource and fitted image drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "tests/support/Pixels.h"
#include "toolkit/Images.h"

using namespace Gdiplus;
using namespace GaugeV3;
using orvane::test::PixelAt;

namespace {

// Each case is traced through the fit. A 200 x 100 image in a 100 x 100 box scales to 100 x 50 and
// is centred down, so Y = 10 + (100 - 50) / 2 = 35. A 100 x 200 image gives 50 x 100 at X = 25.
// The last three boxes already have the image's ratio (132.3 / 135 = 182.28 / 186 = 0.98), so they
// come back unchanged to within 1e-4.
TEST(Images, FittedRectanglesKeepTheAspectAndCentre) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    int width, height;
    RectF target, expected;
  } cases[] = {
      {200, 100, {10, 10, 100, 100}, {10, 35, 100, 50}},
      {100, 200, {0, 0, 100, 100}, {25, 0, 50, 100}},
      {30, 60, {5, 5, 40, 80}, {5, 5, 40, 80}},
      {135, 186, {0, 0, 45, 62}, {0, 0, 45, 62}},
      {135, 186, {133.85f, 58.86f, 132.3f, 182.28f}, {133.85f, 58.86f, 132.3f, 182.28f}},
  };
  for (const Case& c : cases) {
    const RectF r = FittedImageRect(c.width, c.height, c.target);
    EXPECT_NEAR(r.X, c.expected.X, 1e-4) << c.width << "x" << c.height;
    EXPECT_NEAR(r.Y, c.expected.Y, 1e-4);
    EXPECT_NEAR(r.Width, c.expected.Width, 1e-4);
    EXPECT_NEAR(r.Height, c.expected.Height, 1e-4);
  }
  // A ratio that is not a number fits the height.
  const RectF odd = FittedImageRect(10, 10, RectF(0, 0, 0, 0));
  // A zero-sized box gives a zero-over-zero ratio, and either outcome is accepted: a NaN width or
  // a zero height.
  EXPECT_TRUE(std::isnan(odd.Width) || odd.Height == 0);
  EXPECT_EQ(FittedImageRect(10, 10, RectF(0, 0, nan, 20)).Height, 20);
}

TEST(Images, TheAircraftResourceLoadsAndIsTheRightPicture) {
  // With no argument the aircraft resource is loaded, and a null result stops the test before any
  // pixel is read.
  const std::unique_ptr<Bitmap> aircraft = LoadPngResource();
  ASSERT_NE(aircraft, nullptr);
  EXPECT_EQ(aircraft->GetWidth(), 135u);
  EXPECT_EQ(aircraft->GetHeight(), 186u);
  // Transparent margin, red ink reaching it on every side, nose up and centred.
  const orvane::test::InkBox ink = orvane::test::FindInk(*aircraft, 0, 0);
  // The ink runs from column 1 to 133 and from row 1 to 184 of a 135 x 186 picture, which leaves a
  // one-pixel transparent border on every side.
  EXPECT_EQ(ink.left, 1);
  EXPECT_EQ(ink.top, 1);
  EXPECT_EQ(ink.right, 133);
  EXPECT_EQ(ink.bottom, 184);
  // The alpha byte (bits 24 to 31) picks the most opaque pixel. Because the comparison is strict,
  // the first such pixel in row order is the one kept.
  ARGB mostOpaque = 0;
  for (int y = 0; y < 186; ++y)
    for (int x = 0; x < 135; ++x)
      if ((PixelAt(*aircraft, x, y) >> 24) > (mostOpaque >> 24)) mostOpaque = PixelAt(*aircraft, x, y);
  EXPECT_EQ(mostOpaque, 0xFFE83535u) << "opaque ink is RGB(232, 53, 53)";
  for (int x = 0; x < 135; ++x) EXPECT_EQ(PixelAt(*aircraft, x, 0), 0u);
  // Pixel (67, 93) is the middle of the picture, and its alpha must be zero.
  EXPECT_EQ(PixelAt(*aircraft, 67, 186 / 2) >> 24, 0u) << "an outline: the fuselage is hollow";
}

TEST(Images, MissingAndBrokenResourcesGiveNoBitmapAndLeakNothing) {
  // The live count is taken before and compared after, so any object a failed load leaves behind
  // shows up as a difference.
  const long before = LiveObjectCount();
  EXPECT_EQ(LoadPngResource(999), nullptr) << "missing";
  EXPECT_EQ(LoadPngResource(131), nullptr) << "truncated";
  EXPECT_EQ(LoadPngResource(132), nullptr) << "corrupt";
  // A null buffer with a length of 10 gives no image, and so does a real buffer with a length of
  // 0.
  EXPECT_EQ(DecodeImage(nullptr, 10), nullptr);
  const BYTE nothing[1] = {0};
  EXPECT_EQ(DecodeImage(nothing, 0), nullptr);
  EXPECT_EQ(LiveObjectCount(), before);
}

TEST(Images, DrawImageFittedFillsTheRectangleAndKeepsTheSmoothing) {
  GSurface aircraft;
  // release hands the bitmap to the surface, so the unique_ptr no longer deletes it.
  aircraft.bitmap = LoadPngResource().release();
  ASSERT_NE(aircraft.bitmap, nullptr);
  Bitmap target(60, 80);
  Graphics g(&target);
  g.SetSmoothingMode(SmoothingModeAntiAlias);
  // The 45 x 62 box is exactly a third of the 135 x 186 picture, so the fitted rectangle is the
  // whole box. The ink must therefore stay within columns 5 to 49 and rows 5 to 66.
  DrawImageFitted(5, 5, 45, 62, g, aircraft);
  EXPECT_EQ(g.GetSmoothingMode(), SmoothingModeAntiAlias);
  // The smoothing mode set before the call survives, while the interpolation mode is left at high
  // quality.
  EXPECT_EQ(g.GetInterpolationMode(), InterpolationModeHighQuality);
  const orvane::test::InkBox ink = orvane::test::FindInk(target, 0, 20);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.left, 5);
  EXPECT_LE(ink.right, 49);
  EXPECT_GE(ink.top, 5);
  EXPECT_LE(ink.bottom, 66);
  EXPECT_GT(ink.right - ink.left, 40) << "the wings span the width";
  EXPECT_GT(ink.bottom - ink.top, 56) << "nose to tail spans the height";

  GSurface empty;
  g.SetSmoothingMode(SmoothingModeNone);
  g.SetInterpolationMode(InterpolationModeBilinear);
  // Drawing an empty surface leaves the modes alone, so the bilinear interpolation set just above
  // is still in place afterwards.
  DrawImageFitted(0, 0, 10, 10, g, empty);
  EXPECT_EQ(g.GetInterpolationMode(), InterpolationModeBilinear) << "an empty surface leaves the graphics alone";
}

}  // namespace
