// The clip: which pixels a drawing call may change, set in world
// coordinates at the moment of the call.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/graphics/Gdiplus.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;
using orvane::test::PixelAt;

namespace {

// Checks which pixels a clip lets a drawing call change. Each ClipCase sets a clip on a fresh 20 x
// 20 bitmap, then an oversized fill runs, and every pixel must be ink inside the expected box and
// zero outside. The later tests check that Clear and a turned DrawImage keep to the clip, that
// refused arguments leave the clip as it was, and how a graphics built on a null image answers.
constexpr ARGB kInk = 0xFF2060A0;

struct ClipCase {
  const char* name;
  std::function<void(Graphics&)> clip;  // sets the clip on a 20 x 20 bitmap
  int left, top, right, bottom;         // the pixels a fill of everything then changes (exclusive ends)
};

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, AFillChangesOnlyThePixelsInside) {
  Bitmap target(20, 20);
  Graphics g(&target);
  GetParam().clip(g);
  SolidBrush ink{Color(kInk)};
  // The fill spans -5..35 on both axes, past every edge, so only the clip can hold a pixel back.
  ASSERT_EQ(g.FillRectangle(&ink, RectF(-5, -5, 40, 40)), Ok);
  const ClipCase& c = GetParam();
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      // The box is half-open, so a case of 0, 0, 0, 0 leaves no pixel inside.
      const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
      ASSERT_EQ(PixelAt(target, x, y), inside ? kInk : 0u) << c.name << " at " << x << "," << y;
    }
}

const ClipCase kClipCases[] = {
    {"NoClip", [](Graphics&) {}, 0, 0, 20, 20},
    {"Rect", [](Graphics& g) { ASSERT_EQ(g.SetClip(Rect(3, 4, 5, 6)), Ok); }, 3, 4, 8, 10},
    {"RectF", [](Graphics& g) { ASSERT_EQ(g.SetClip(RectF(2, 2, 10, 3)), Ok); }, 2, 2, 12, 5},
    {"ReplaceDropsTheFirst",
     [](Graphics& g) {
       // This first clip's status goes unchecked; the second call must replace it, not combine
       // with it.
       g.SetClip(Rect(0, 0, 4, 4));
       g.SetClip(Rect(10, 10, 5, 5));
     },
     10, 10, 15, 15},
    {"IntersectKeepsTheOverlap",
     [](Graphics& g) {
       g.SetClip(Rect(0, 0, 10, 10));
       // Intersecting 0..10 x 0..10 with 5..15 x 6..16 leaves 5..10 x 6..10.
       ASSERT_EQ(g.SetClip(Rect(5, 6, 10, 10), CombineModeIntersect), Ok);
     },
     5, 6, 10, 10},
    {"IntersectWithoutAClipIsTheRect", [](Graphics& g) { g.SetClip(Rect(1, 1, 2, 2), CombineModeIntersect); }, 1,
     1, 3, 3},
    {"MappedByTheTransformOfTheMoment",
     [](Graphics& g) {
       // The clip is mapped when it is set: Rect(0, 0, 4, 4) moved by (5, 3) covers 5..9 x 3..7.
       g.TranslateTransform(5, 3);
       g.SetClip(Rect(0, 0, 4, 4));
       g.ResetTransform();  // does not move the clip
     },
     5, 3, 9, 7},
    {"ScaledByTheTransform",
     [](Graphics& g) {
       // Scaling by 2 maps Rect(1, 1, 3, 2), spanning 1..4 x 1..3, to 2..8 x 2..6.
       Matrix twice(2, 0, 0, 2, 0, 0);
       g.SetTransform(&twice);
       g.SetClip(Rect(1, 1, 3, 2));
       g.ResetTransform();
     },
     2, 2, 8, 6},
    {"Reset",
     [](Graphics& g) {
       g.SetClip(Rect(1, 1, 2, 2));
       ASSERT_EQ(g.ResetClip(), Ok);
     },
     0, 0, 20, 20},
    {"EmptyClipsEverything", [](Graphics& g) { g.SetClip(Rect(4, 4, 0, 5)); }, 0, 0, 0, 0},
    {"BeyondTheBitmap", [](Graphics& g) { g.SetClip(Rect(15, -10, 100, 15)); }, 15, 0, 20, 5},
};

// Each case's name becomes its test name, so the names must be unique and usable as identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, ClipTest, ::testing::ValuesIn(kClipCases),
                         [](const ::testing::TestParamInfo<ClipCase>& tested) { return std::string(tested.param.name); });

TEST(Clip, ClearAndImagesKeepToIt) {
  Bitmap picture(20, 20);
  {
    Graphics g(&picture);
    g.Clear(Color(kInk));
  }
  Bitmap target(20, 20);
  Graphics g(&target);
  g.SetClip(Rect(2, 2, 4, 4));
  ASSERT_EQ(g.Clear(Color(0xFF00FF00)), Ok);
  EXPECT_EQ(PixelAt(target, 2, 2), 0xFF00FF00u);
  // The clip covers 2..6 exclusive, so (6, 6) lies just outside it.
  EXPECT_EQ(PixelAt(target, 6, 6), 0u);
  g.SetClip(Rect(10, 10, 3, 3));
  g.RotateTransform(0.5f);  // a turned draw, resampled
  ASSERT_EQ(g.DrawImage(&picture, 0.0f, 0.0f), Ok);
  // Only pixels inside the clip's 10..13 span take the opaque picture; the columns either side
  // stay zero.
  EXPECT_EQ(PixelAt(target, 11, 11) >> 24, 0xFFu);
  EXPECT_EQ(PixelAt(target, 13, 11), 0u);
  EXPECT_EQ(PixelAt(target, 9, 11), 0u);
  // A clip of zero width and height counts as empty.
  EXPECT_TRUE(g.SetClip(Rect(0, 0, 0, 0)) == Ok && g.IsClipEmpty());
}

TEST(Clip, BadArgumentsAreRefusedAndLeaveTheClip) {
  Bitmap target(20, 20);
  Graphics g(&target);
  g.SetClip(Rect(1, 1, 2, 2));
  constexpr REAL kNaN = std::numeric_limits<REAL>::quiet_NaN();
  EXPECT_EQ(g.SetClip(RectF(kNaN, 0, 1, 1)), InvalidParameter);
  // Union and Xor are refused, and the fill below shows the clip is still 1..3.
  EXPECT_EQ(g.SetClip(Rect(0, 0, 5, 5), CombineModeUnion), NotImplemented);
  EXPECT_EQ(g.SetClip(Rect(0, 0, 5, 5), CombineModeXor), NotImplemented);
  SolidBrush ink{Color(kInk)};
  g.FillRectangle(&ink, RectF(0, 0, 20, 20));
  EXPECT_EQ(PixelAt(target, 1, 1), kInk);
  EXPECT_EQ(PixelAt(target, 4, 4), 0u);
}

TEST(Clip, ABrokenGraphicsAnswersItsOwnStatus) {
  // A graphics on a null image answers InvalidParameter for clip calls and does not report its
  // clip as empty.
  Graphics broken(static_cast<Image*>(nullptr));
  EXPECT_EQ(broken.SetClip(Rect(0, 0, 2, 2)), InvalidParameter);
  EXPECT_EQ(broken.ResetClip(), InvalidParameter);
  EXPECT_FALSE(broken.IsClipEmpty());
}

}  // namespace
