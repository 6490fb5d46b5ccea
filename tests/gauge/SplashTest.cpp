// The intro splash: its layout numbers and the picture itself.

#include <gtest/gtest.h>

#include <QFile>

#include <memory>
#include <ostream>
#include <string>

#include "gauge/Splash.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;
using GaugeV3::GSurface;
using orvane::test::FindInk;
using orvane::test::InkBox;
using orvane::test::PixelAt;

namespace {

constexpr ARGB kButtonFace = 0xFFF0F0F0;

struct LayoutCase {
  int width, height;
  float radius;
  int b, c, d;
  float cx, addressY, countdownY;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.width << " x " << c.height; }

class SplashLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SplashLayoutTest, GivesTheSizesAndLinePositions) {
  const LayoutCase& c = GetParam();
  const SplashLayout layout = ComputeSplashLayout(c.width, c.height);
  EXPECT_EQ(layout.radius, c.radius);
  EXPECT_EQ(layout.baseSize, c.b);
  EXPECT_EQ(layout.addressSize, c.c);
  EXPECT_EQ(layout.countdownSize, c.d);
  EXPECT_EQ(layout.cx, c.cx);
  EXPECT_NEAR(layout.addressY, c.addressY, 1e-4);
  EXPECT_NEAR(layout.countdownY, c.countdownY, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SplashLayoutTest,
                         ::testing::Values(LayoutCase{282, 244, 122, 42, 29, 67, 141, 88.1f, 150.9f},
                                           LayoutCase{200, 200, 100, 35, 24, 56, 100, 72, 124},
                                           LayoutCase{300, 100, 50, 17, 11, 27, 150, 35.5f, 60.5f},
                                           LayoutCase{100, 300, 50, 17, 11, 27, 50, 135.5f, 160.5f}),
                         [](const auto& param) {
                           return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
                         });

Bitmap& BitmapOf(const GSurface& surface) { return *static_cast<Bitmap*>(surface.bitmap); }

class SplashPictureTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 282, kHeight = 244;
  const SplashLayout layout = ComputeSplashLayout(kWidth, kHeight);
  // The address line's band and the countdown's band, split between the lines.
  const int split = static_cast<int>((layout.addressY + layout.countdownY) / 2);
  const Rect addressBand{0, 0, kWidth, split};
  const Rect countdownBand{0, split, kWidth, kHeight - split};

  GSurface Paint(int countdown) {
    GSurface surface;
    PaintSplash(surface, kButtonFace, kWidth, kHeight, countdown);
    EXPECT_NE(surface.bitmap, nullptr);
    return surface;
  }
};

TEST_F(SplashPictureTest, BackgroundFillsTheCorners) {
  const GSurface surface = Paint(3);
  const Bitmap& b = BitmapOf(surface);
  EXPECT_EQ(b.GetWidth(), 282u);
  for (auto [x, y] : {std::pair{0, 0}, {281, 0}, {0, 243}, {281, 243}})
    EXPECT_EQ(PixelAt(b, x, y), kButtonFace) << x << ", " << y;
}

TEST_F(SplashPictureTest, BothLinesAreCentredWhereTheLayoutSays) {
  const GSurface surface = Paint(3);
  const InkBox address = FindInk(BitmapOf(surface), kButtonFace, 40, addressBand);
  const InkBox digit = FindInk(BitmapOf(surface), kButtonFace, 40, countdownBand);
  ASSERT_FALSE(address.Empty());
  ASSERT_FALSE(digit.Empty());
  EXPECT_NEAR(address.CenterX(), layout.cx, 1.5);
  EXPECT_NEAR(digit.CenterX(), layout.cx, 1.5);
  // Ink sits a little off the cell's centre (descenders, capitals), within a few pixels.
  EXPECT_NEAR(address.CenterY(), layout.addressY, 4);
  EXPECT_NEAR(digit.CenterY(), layout.countdownY, 6);
  EXPECT_LT(address.top, layout.addressY);
  EXPECT_GT(address.bottom, layout.addressY);
  EXPECT_LT(digit.top, layout.countdownY);
  EXPECT_GT(digit.bottom, layout.countdownY);
}

TEST_F(SplashPictureTest, CountdownIsLargerAndHeavierAndEachLineHasItsColour) {
  const GSurface surface = Paint(2);
  const Bitmap& b = BitmapOf(surface);
  const InkBox address = FindInk(b, kButtonFace, 40, addressBand);
  const InkBox digit = FindInk(b, kButtonFace, 40, countdownBand);
  EXPECT_GT(digit.bottom - digit.top, 1.5 * (address.bottom - address.top));
  // One bold digit carries more ink per pixel of its box than the thin address line.
  const double digitDensity = static_cast<double>(orvane::test::InkWeight(b, kButtonFace, countdownBand)) /
                              ((digit.right - digit.left + 1) * (digit.bottom - digit.top + 1));
  const double addressDensity = static_cast<double>(orvane::test::InkWeight(b, kButtonFace, addressBand)) /
                                ((address.right - address.left + 1) * (address.bottom - address.top + 1));
  EXPECT_GT(digitDensity, addressDensity);
  EXPECT_TRUE(orvane::test::ColorNear(orvane::test::StrongestInk(b, kButtonFace, countdownBand), 0xFF5A5A5A, 2));
  EXPECT_TRUE(orvane::test::ColorNear(orvane::test::StrongestInk(b, kButtonFace, addressBand), 0xFF3C3C3C, 12));
}

TEST_F(SplashPictureTest, SameInputGivesIdenticalPixelsAndEachNumberItsOwn) {
  const GSurface first = Paint(1), second = Paint(1), other = Paint(2);
  EXPECT_EQ(orvane::test::MaxImageDifference(BitmapOf(first), BitmapOf(second)), 0);
  EXPECT_GT(orvane::test::MaxImageDifference(BitmapOf(first), BitmapOf(other)), 100);
}

TEST_F(SplashPictureTest, TwoDigitNumbersAreWrittenInFull) {
  const GSurface one = Paint(1), ten = Paint(10);
  const InkBox narrow = FindInk(BitmapOf(one), kButtonFace, 40, countdownBand);
  const InkBox wide = FindInk(BitmapOf(ten), kButtonFace, 40, countdownBand);
  EXPECT_GT(wide.right - wide.left, 1.6 * (narrow.right - narrow.left));
  EXPECT_NEAR(wide.CenterX(), layout.cx, 4) << "the digit 1 sits right of the middle of its advance";
}

TEST_F(SplashPictureTest, WritesTheThreeCountdownPicturesForAPerson) {
  for (int countdown : {3, 2, 1}) {
    GSurface surface = Paint(countdown);
    const std::string path =
        orvane::test::SavePng(BitmapOf(surface), "splash-" + std::to_string(countdown) + ".png");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path))) << path;
  }
}

TEST(Splash, RefusedSizesLeaveAnEmptySurface) {
  for (auto [width, height] : {std::pair{0, 100}, {100, 0}, {-3, 50}, {50, -3}}) {
    GSurface surface;
    surface.Create(10, 10);
    PaintSplash(surface, kButtonFace, width, height, 3);
    EXPECT_EQ(surface.bitmap, nullptr) << width << " x " << height;
  }
}

}  // namespace
