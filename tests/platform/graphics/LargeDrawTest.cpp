// Large resampled draws (here turned and slightly enlarged: a turn alone has
// a kernel of its own) are drawn in bands of whole rows, half of them on a
// thread of Qt's pool when one is free: every pixel must be the same
// whichever thread drew its row, wherever the bands and the clip rows fall.

#include <gtest/gtest.h>

#include <QSemaphore>
#include <QTransform>
#include <QThreadPool>
#include <memory>
#include <string>

#include "platform/graphics/Gdiplus.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;
using orvane::test::MaxChannelDifference;
using orvane::test::PixelAt;

namespace {

constexpr int kWidth = 300, kHeight = 260;

// Opaque stripes and dots inside a transparent rim, so that any shift in
// sampling shows.
ARGB PatternAt(int x, int y) {
  if (x < 4 || y < 4 || x >= kWidth - 4 || y >= kHeight - 4) return 0;
  const int r = (x * 37 + y * 11) & 0xFF, g = ((x / 3) % 2) * 200, b = (x * y) & 0xFF;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

std::unique_ptr<Bitmap> PatternBitmap() {
  auto bitmap = std::make_unique<Bitmap>(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) bitmap->SetPixel(x, y, Color(PatternAt(x, y)));
  return bitmap;
}

// A turn and a 5 % enlargement about the centre in single-precision
// elements, which the graphics and the reference painter then use alike.
QTransform TurnAboutTheCentre(float angle) {
  QTransform turn;
  turn.translate(kWidth * 0.5, kHeight * 0.5).rotate(angle).scale(1.05, 1.05).translate(-kWidth * 0.5, -kHeight * 0.5);
  return QTransform(static_cast<REAL>(turn.m11()), static_cast<REAL>(turn.m12()), static_cast<REAL>(turn.m21()),
                    static_cast<REAL>(turn.m22()), static_cast<REAL>(turn.dx()), static_cast<REAL>(turn.dy()));
}

// The largest channel difference from the reference within rows
// top..bottom-1, and whether every pixel outside them stayed transparent.
struct Comparison {
  int inside = 0;
  bool outsideUntouched = true;
};
Comparison Compare(const Bitmap& drawn, const Bitmap& reference, int top, int bottom) {
  Comparison result;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const ARGB pixel = PixelAt(drawn, x, y);
      if (y >= top && y < bottom)
        result.inside = std::max(result.inside, MaxChannelDifference(pixel, PixelAt(reference, x, y)));
      else if (pixel != 0)
        result.outsideUntouched = false;
    }
  return result;
}

struct LargeDrawCase {
  float angle;
  int top, bottom;  // clip rows
};

// Draws the pattern turned by angle about the centre into a new bitmap,
// clipped to rows top..bottom-1 unless they are the whole height.
std::unique_ptr<Bitmap> DrawTurned(Bitmap& pattern, float angle, int top = 0, int bottom = kHeight) {
  auto target = std::make_unique<Bitmap>(kWidth, kHeight);
  Graphics g(target.get());
  if (top != 0 || bottom != kHeight) g.SetClip(Rect(0, top, kWidth, bottom - top));
  const QTransform t = TurnAboutTheCentre(angle);
  Matrix turn(static_cast<REAL>(t.m11()), static_cast<REAL>(t.m12()), static_cast<REAL>(t.m21()),
              static_cast<REAL>(t.m22()), static_cast<REAL>(t.dx()), static_cast<REAL>(t.dy()));
  g.SetTransform(&turn);
  EXPECT_EQ(g.DrawImage(&pattern, 0.0f, 0.0f), Ok);
  return target;
}

// The same draw with every pool thread busy: the caller draws every band.
std::unique_ptr<Bitmap> DrawTurnedAlone(Bitmap& pattern, float angle) {
  QThreadPool& pool = *QThreadPool::globalInstance();
  QSemaphore release;
  const int blockers = pool.maxThreadCount();
  for (int i = 0; i < blockers; ++i) pool.start([&release] { release.acquire(); });
  std::unique_ptr<Bitmap> drawn = DrawTurned(pattern, angle);
  release.release(blockers);
  pool.waitForDone();
  return drawn;
}

class LargeTurnedDraw : public ::testing::TestWithParam<LargeDrawCase> {
 protected:
  static inline std::unique_ptr<Bitmap> pattern;
  static void SetUpTestSuite() { pattern = PatternBitmap(); }
  static void TearDownTestSuite() { pattern.reset(); }
};

TEST_P(LargeTurnedDraw, IsTheSameOnOneThreadOrTwoAndInAnyClipRows) {
  const LargeDrawCase& c = GetParam();
  const std::unique_ptr<Bitmap> alone = DrawTurnedAlone(*pattern, c.angle);
  const Comparison shared = Compare(*DrawTurned(*pattern, c.angle), *alone, 0, kHeight);
  EXPECT_EQ(shared.inside, 0);
  const Comparison clipped = Compare(*DrawTurned(*pattern, c.angle, c.top, c.bottom), *alone, c.top, c.bottom);
  EXPECT_EQ(clipped.inside, 0);
  EXPECT_TRUE(clipped.outsideUntouched);
}

std::string CaseName(const ::testing::TestParamInfo<LargeDrawCase>& tested) {
  const LargeDrawCase& c = tested.param;
  return "at_" + std::to_string(static_cast<int>(c.angle * 10)) + "_tenths_rows_" + std::to_string(c.top) + "_to_" +
         std::to_string(c.bottom);
}

INSTANTIATE_TEST_SUITE_P(AnglesAndRows, LargeTurnedDraw,
                         ::testing::Values(LargeDrawCase{0.5f, 17, 243}, LargeDrawCase{7.2f, 100, 131},
                                           LargeDrawCase{45.0f, 0, 97}, LargeDrawCase{133.7f, 131, 260},
                                           LargeDrawCase{359.9f, 3, 250}),
                         CaseName);

}  // namespace
