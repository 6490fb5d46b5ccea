// Drawing bitmaps: exact unscaled copies, rotation, sizing by resolution.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/graphics/Gdiplus.h"
#include "platform/graphics/private/Bridge.h"
#include "platform/graphics/private/TurnedDraw.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;
using orvane::test::ColorNear;
using orvane::test::MaxImageDifference;
using orvane::test::PixelAt;

namespace {

// A picture with a different colour in every pixel, so that any shift shows.
std::unique_ptr<Bitmap> Pattern(int width, int height) {
  auto bitmap = std::make_unique<Bitmap>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bitmap->SetPixel(x, y, Color(255, static_cast<BYTE>(x * 7), static_cast<BYTE>(y * 11),
                                   static_cast<BYTE>((x * y) & 0xFF)));
  return bitmap;
}

class UnscaledCopyTest : public ::testing::TestWithParam<InterpolationMode> {};

TEST_P(UnscaledCopyTest, IsExactAtAWholePixelPosition) {
  const std::unique_ptr<Bitmap> source = Pattern(13, 9);
  Bitmap target(30, 20);
  Graphics g(&target);
  g.SetInterpolationMode(GetParam());
  g.SetSmoothingMode(SmoothingModeHighQuality);
  ASSERT_EQ(g.DrawImage(source.get(), 5.0f, 4.0f), Ok);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 13; ++x) ASSERT_EQ(PixelAt(target, x + 5, y + 4), PixelAt(*source, x, y));
  EXPECT_EQ(PixelAt(target, 4, 4), 0u);
  EXPECT_EQ(PixelAt(target, 18, 12), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, UnscaledCopyTest,
                         ::testing::Values(InterpolationModeDefault, InterpolationModeLowQuality,
                                           InterpolationModeHighQuality, InterpolationModeBilinear,
                                           InterpolationModeBicubic, InterpolationModeNearestNeighbor,
                                           InterpolationModeHighQualityBilinear,
                                           InterpolationModeHighQualityBicubic));

TEST(DrawImage, TurnedBy90AboutTheCentreLandsTopLeftCornerAtTopRight) {
  Bitmap source(100, 100);
  {
    Graphics g(&source);
    SolidBrush grey(Color(0xFF808080));
    g.FillRectangle(&grey, RectF(0, 0, 100, 100));
  }
  source.SetPixel(0, 0, Color::Red);  // mark the top-left corner
  Bitmap target(100, 100);
  Graphics g(&target);
  Matrix turn;
  turn.Translate(50, 50);
  turn.Rotate(90);
  turn.Translate(-50, -50);
  g.SetTransform(&turn);
  ASSERT_EQ(g.DrawImage(&source, 0.0f, 0.0f), Ok);
  // Clockwise: the corner pixel (0..1, 0..1) lands on (99..100, 0..1).
  EXPECT_TRUE(ColorNear(PixelAt(target, 99, 0), Color::Red, 2));
  EXPECT_TRUE(ColorNear(PixelAt(target, 0, 0), 0xFF808080, 2));
  EXPECT_TRUE(ColorNear(PixelAt(target, 50, 50), 0xFF808080, 2));
}

TEST(DrawImage, AtAPointIsSizedByResolution) {
  Bitmap source(10, 10);  // 96 DPI
  {
    Graphics g(&source);
    SolidBrush black(Color::Black);
    g.FillRectangle(&black, RectF(0, 0, 10, 10));
  }
  source.SetResolution(48, 48);  // half the target's: lands twice as large
  Bitmap target(40, 40);
  Graphics g(&target);
  g.SetInterpolationMode(InterpolationModeNearestNeighbor);
  ASSERT_EQ(g.DrawImage(&source, 0.0f, 0.0f), Ok);
  EXPECT_EQ(PixelAt(target, 19, 19), Color::Black);
  EXPECT_EQ(PixelAt(target, 21, 21), 0u);
}

TEST(DrawImage, AtAPointOnAVeryFineTargetIsSizedWithoutOverflow) {
  // 2200 pixels at 96 DPI onto a target of a million DPI land 22.9 million
  // pixels wide: more than an int holds once multiplied out.
  Bitmap source(2200, 1);
  source.SetPixel(0, 0, Color::Red);
  Bitmap target(4, 4);
  ASSERT_EQ(target.SetResolution(1e6f, 1e6f), Ok);
  Graphics g(&target);
  g.SetInterpolationMode(InterpolationModeNearestNeighbor);
  ASSERT_EQ(g.DrawImage(&source, 0.0f, 0.0f), Ok);
  EXPECT_EQ(PixelAt(target, 3, 3), Color::Red) << "the first source pixel covers the whole target";
}

// An unscaled draw at a part-pixel position whose source rectangle reaches
// beyond the image: only the image's own pixels are laid, where the whole
// draw puts them, however far the rectangle reaches.
TEST(DrawImage, APartPixelCopyReadsOnlyTheImageInsideItsSourceRectangle) {
  struct Case {
    RectF destination;
    RectF source;
    PointF pixelLandsAt;  // where the image's one pixel lands
  };
  const Case cases[] = {
      {RectF(0.5f, 0.5f, 1e6f, 1e6f), RectF(0, 0, 1e6f, 1e6f), PointF(0.5f, 0.5f)},
      {RectF(0.5f, 0.25f, 5, 5), RectF(-3, -2, 5, 5), PointF(3.5f, 2.25f)},
      {RectF(1.5f, 0.5f, 12000, 3), RectF(-1, 0, 12000, 3), PointF(2.5f, 0.5f)},
  };
  Bitmap pixel(1, 1);
  pixel.SetPixel(0, 0, Color::Red);
  for (const Case& c : cases) {
    Bitmap drawn(8, 8), expected(8, 8);
    Graphics onDrawn(&drawn), onExpected(&expected);
    ASSERT_EQ(onDrawn.DrawImage(&pixel, c.destination, c.source.X, c.source.Y, c.source.Width, c.source.Height,
                                UnitPixel),
              Ok);
    ASSERT_EQ(onExpected.DrawImage(&pixel, RectF(c.pixelLandsAt.X, c.pixelLandsAt.Y, 1, 1), 0, 0, 1, 1, UnitPixel),
              Ok);
    EXPECT_NE(PixelAt(expected, static_cast<int>(c.pixelLandsAt.X), static_cast<int>(c.pixelLandsAt.Y)), 0u);
    EXPECT_EQ(orvane::test::MaxImageDifference(drawn, expected), 0)
        << "source " << c.source.X << ", " << c.source.Y << " " << c.source.Width << " x " << c.source.Height;
  }
}

TEST(DrawImage, FromASourceRectangleIntoADestination) {
  const std::unique_ptr<Bitmap> source = Pattern(20, 20);
  Bitmap target(10, 10);
  Graphics g(&target);
  ASSERT_EQ(g.DrawImage(source.get(), RectF(0, 0, 4, 3), 6, 7, 4, 3, UnitPixel), Ok);
  EXPECT_EQ(PixelAt(target, 0, 0), PixelAt(*source, 6, 7));
  EXPECT_EQ(PixelAt(target, 3, 2), PixelAt(*source, 9, 9));
  EXPECT_EQ(PixelAt(target, 4, 0), 0u);
  EXPECT_EQ(g.DrawImage(source.get(), RectF(0, 0, 4, 3), 0, 0, 4, 3, UnitPoint), NotImplemented);
}

TEST(DrawImage, ScaledDrawFillsItsRectangle) {
  Bitmap source(2, 2);
  for (int i = 0; i < 4; ++i) source.SetPixel(i % 2, i / 2, Color::Blue);
  Bitmap target(20, 20);
  Graphics g(&target);
  g.SetInterpolationMode(InterpolationModeHighQuality);
  ASSERT_EQ(g.DrawImage(&source, RectF(5, 5, 10, 10)), Ok);
  EXPECT_TRUE(ColorNear(PixelAt(target, 10, 10), Color::Blue, 0));
  EXPECT_EQ(PixelAt(target, 3, 10), 0u);
  EXPECT_EQ(PixelAt(target, 16, 10), 0u);
}

TEST(DrawImage, OntoItsOwnBitmapReadsASnapshot) {
  const std::unique_ptr<Bitmap> bitmap = Pattern(10, 10);
  const ARGB corner = PixelAt(*bitmap, 0, 0);
  Graphics g(bitmap.get());
  ASSERT_EQ(g.DrawImage(bitmap.get(), 1.0f, 1.0f), Ok);
  EXPECT_EQ(PixelAt(*bitmap, 1, 1), corner);
}

// A translucent disc with an opaque black middle and an opaque bar with smooth edges on transparency:
// a card-like bitmap whose edges show any sampling fault.
std::unique_ptr<Bitmap> RingsAndBar(int width, int height) {
  auto bitmap = std::make_unique<Bitmap>(width, height);
  Graphics g(bitmap.get());
  g.SetSmoothingMode(SmoothingModeAntiAlias);
  SolidBrush ring(Color(160, 20, 200, 90));
  SolidBrush hole(Color(255, 0, 0, 0));
  g.FillEllipse(&ring, RectF(4, 4, width - 8.0f, height - 8.0f));
  g.FillEllipse(&hole, RectF(width * 0.3f, height * 0.3f, width * 0.4f, height * 0.4f));
  SolidBrush bar(Color(255, 250, 240, 10));
  g.FillRectangle(&bar, RectF(width * 0.45f, 2.5f, 6.3f, height * 0.4f));
  return bitmap;
}

// A target that is not transparent, so that drawing over it shows.
std::unique_ptr<Bitmap> Backdrop(int width, int height) {
  auto bitmap = std::make_unique<Bitmap>(width, height);
  Graphics g(bitmap.get());
  LinearGradientBrush shade(PointF(0, 0), PointF(static_cast<REAL>(width), static_cast<REAL>(height)),
                            Color(255, 30, 60, 90), Color(255, 220, 180, 140));
  g.FillRectangle(&shade, RectF(0, 0, static_cast<REAL>(width), static_cast<REAL>(height)));
  return bitmap;
}

// Draws source turned by angle about centre, its top-left corner at place.
void DrawTurnedThrough(Graphics& g, Bitmap& source, PointF centre, REAL angle, PointF place) {
  g.TranslateTransform(centre.X, centre.Y);
  g.RotateTransform(angle);
  g.TranslateTransform(-centre.X, -centre.Y);
  ASSERT_EQ(g.DrawImage(&source, place.X, place.Y), Ok);
  g.ResetTransform();
}

// A bitmap turned without scale, half and quarter turns included, at whole
// and part-pixel places: within one level of the exact bilinear draw of the
// same turn.
TEST(DrawImage, TurnedWithoutScaleIsWithinALevelOfTheExactDraw) {
  const std::unique_ptr<Bitmap> source = RingsAndBar(61, 47);
  struct Case {
    REAL angle;
    PointF centre, place;
  };
  const Case cases[] = {{7.2f, {45, 35}, {14.5f, 11.5f}}, {90, {45, 35}, {14, 12}},     {180, {45, 35}, {14, 12}},
                        {133.7f, {40.3f, 31.6f}, {3.25f, -1.5f}}, {-20, {0, 0}, {30, -5}}};
  for (const Case& c : cases) {
    const std::unique_ptr<Bitmap> drawn = Backdrop(90, 70), exact = Backdrop(90, 70);
    {
      Graphics g(drawn.get());
      DrawTurnedThrough(g, *source, c.centre, c.angle, c.place);
    }
    std::vector<detail::Span> rows;
    for (int y = 0; y < 70; ++y) rows.push_back({y, 0, 90});
    ASSERT_TRUE(detail::DrawTurnedReference(const_cast<QImage&>(*Bridge::Pixels(*exact)), *Bridge::Pixels(*source),
                                            detail::Turn{c.centre.X, c.centre.Y, c.place.X, c.place.Y, c.angle}, rows));
    EXPECT_LE(MaxImageDifference(*drawn, *exact), 1) << c.angle << " degrees";
  }
}

// Under a clip of many rectangles (a turned one), the turned draw changes
// the pixels a fill under the same clip reaches, as the draw unclipped
// would, and no other pixel.
TEST(DrawImage, TurnedWithoutScaleKeepsToAClipOfManyRectangles) {
  const std::unique_ptr<Bitmap> source = RingsAndBar(61, 47);
  const auto clipped = [](Graphics& g) {
    g.TranslateTransform(45, 35);
    g.RotateTransform(30);
    g.TranslateTransform(-45, -35);
    g.SetClip(RectF(20, 15, 45, 30));
    g.ResetTransform();
  };
  const std::unique_ptr<Bitmap> reach = std::make_unique<Bitmap>(90, 70), untouched = Backdrop(90, 70);
  {
    Graphics g(reach.get());
    clipped(g);
    SolidBrush white(Color::White);
    g.FillRectangle(&white, RectF(0, 0, 90, 70));
  }
  for (const float angle : {7.2f, 133.7f}) {
    const std::unique_ptr<Bitmap> whole = Backdrop(90, 70), inClip = Backdrop(90, 70);
    {
      Graphics g(whole.get());
      DrawTurnedThrough(g, *source, PointF(45, 35), angle, PointF(14.5f, 11.5f));
    }
    {
      Graphics g(inClip.get());
      clipped(g);
      DrawTurnedThrough(g, *source, PointF(45, 35), angle, PointF(14.5f, 11.5f));
    }
    int reached = 0, wrong = 0;
    for (int y = 0; y < 70; ++y)
      for (int x = 0; x < 90; ++x) {
        const bool inside = PixelAt(*reach, x, y) != 0;
        reached += inside;
        wrong += PixelAt(*inClip, x, y) != PixelAt(inside ? *whole : *untouched, x, y);
      }
    EXPECT_GT(reached, 500);
    EXPECT_EQ(wrong, 0) << angle << " degrees";
  }
}

// A bitmap drawn turned is read again once its pixels change, whichever way
// they change: a graphics drawing on it (still open, or done), or a pixel set.
TEST(DrawImage, ATurnedBitmapIsReadAgainOnceItsPixelsChange) {
  const std::unique_ptr<Bitmap> source = RingsAndBar(61, 47);
  const auto turnedOnto = [&](Bitmap& from) {
    auto target = Backdrop(80, 64);
    Graphics g(target.get());
    DrawTurnedThrough(g, from, PointF(40, 32), 33, PointF(9.5f, 8.5f));
    return target;
  };
  const auto asNow = [&] {  // the same draw of a fresh copy of the source's pixels
    const std::unique_ptr<Image> copy(source->Clone());
    return turnedOnto(static_cast<Bitmap&>(*copy));
  };
  const std::unique_ptr<Bitmap> before = turnedOnto(*source);
  SolidBrush blue(Color(255, 0, 0, 255));
  {
    Graphics open(source.get());
    open.FillRectangle(&blue, RectF(10, 10, 12, 12));
    EXPECT_EQ(MaxImageDifference(*turnedOnto(*source), *asNow()), 0) << "with its graphics still open";
    open.FillRectangle(&blue, RectF(30, 20, 5, 5));
  }
  EXPECT_EQ(MaxImageDifference(*turnedOnto(*source), *asNow()), 0) << "after its graphics is gone";
  ASSERT_EQ(source->SetPixel(40, 3, Color(255, 255, 0, 0)), Ok);
  EXPECT_EQ(MaxImageDifference(*turnedOnto(*source), *asNow()), 0) << "after SetPixel";
  const std::unique_ptr<Bitmap> after = turnedOnto(*source);
  EXPECT_GT(MaxImageDifference(*after, *before), 100) << "the changes show";
}

}  // namespace
