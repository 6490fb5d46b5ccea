// GSurface's ownership rules and the two ways a surface is drawn.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "tests/support/Pixels.h"
#include "toolkit/Surface.h"

using namespace Gdiplus;
using GaugeV3::GSurface;
using orvane::test::ColorNear;
using orvane::test::PixelAt;

namespace {

// The surface holds its bitmap as an Image pointer. The cast assumes it is a Bitmap, which holds
// for every surface these tests make.
Bitmap& BitmapOf(const GSurface& surface) { return *static_cast<Bitmap*>(surface.bitmap); }

void Paint(GSurface& surface, ARGB color) {
  // The caller owns the graphics that GetGraphics returns, and the unique_ptr deletes it once the
  // clear is done.
  const std::unique_ptr<Graphics> g(surface.GetGraphics(SmoothingModeDefault));
  // A failed ASSERT in this void helper returns from the helper only, not from the calling test.
  ASSERT_NE(g, nullptr);
  g->Clear(Color(color));
}

// Returning by value relies on GSurface's copy or move to carry the bitmap out.
GSurface Filled(int width, int height, ARGB color) {
  GSurface surface;
  EXPECT_TRUE(surface.Create(width, height));
  Paint(surface, color);
  return surface;
}

TEST(Surface, CreateMakesAScreenResolutionBitmapAndReplacesTheOldOne) {
  GSurface surface;
  EXPECT_EQ(surface.bitmap, nullptr);
  ASSERT_TRUE(surface.Create(30, 20));
  EXPECT_EQ(surface.bitmap->GetWidth(), 30u);
  EXPECT_EQ(surface.bitmap->GetHorizontalResolution(), 96);
  EXPECT_EQ(PixelAt(BitmapOf(surface), 0, 0), 0u) << "a new surface is transparent";
  const long before = LiveObjectCount();
  ASSERT_TRUE(surface.Create(10, 10));
  EXPECT_EQ(surface.bitmap->GetWidth(), 10u);
  EXPECT_EQ(LiveObjectCount(), before) << "the old bitmap was deleted";
}

TEST(Surface, RefusedSizesAnswerFalseAndLeaveItEmptyAndItsGraphicsNull) {
  // Sizes of zero, negative sizes and 100000 x 100000 are each refused. Starting from a filled 4 x
  // 4 surface shows that a refused Create also drops the earlier bitmap, after which GetGraphics
  // answers null.
  for (auto [width, height] : {std::pair{0, 0}, {-5, 10}, {10, -1}, {100000, 100000}}) {
    GSurface surface = Filled(4, 4, Color::Red);
    EXPECT_FALSE(surface.Create(width, height)) << width << " x " << height;
    EXPECT_EQ(surface.bitmap, nullptr);
    EXPECT_EQ(surface.GetGraphics(SmoothingModeHighQuality), nullptr);
  }
}

TEST(Surface, GetGraphicsSetsTheSmoothingMode) {
  GSurface surface;
  surface.Create(5, 5);
  const std::unique_ptr<Graphics> g(surface.GetGraphics(SmoothingModeHighQuality));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetSmoothingMode(), SmoothingModeHighQuality);
}

TEST(Surface, CopyIsDeepAndOutlivesItsSource) {
  GSurface copy;
  {
    GSurface source = Filled(8, 8, Color::Red);
    // Assignment clones an owned bitmap, so the copy has its own pointer. It stays red after the
    // source is painted blue and then destroyed at the closing brace.
    copy = source;
    ASSERT_NE(copy.bitmap, source.bitmap);
    Paint(source, Color::Blue);  // drawing on the source afterwards leaves the copy alone
  }
  ASSERT_NE(copy.bitmap, nullptr);
  EXPECT_EQ(PixelAt(BitmapOf(copy), 7, 7), Color::Red);
  // The copy constructor also gives a surface with the same red pixels.
  const GSurface constructed(copy);
  EXPECT_EQ(PixelAt(BitmapOf(constructed), 0, 0), Color::Red);
}

TEST(Surface, SelfAssignmentAndEmptySourcesBehave) {
  GSurface surface = Filled(8, 8, Color::Green);
  Image* const kept = surface.bitmap;
  const GSurface& alias = surface;
  // Assigning a surface to itself through an alias keeps the very same bitmap instead of deleting
  // it.
  surface = alias;
  EXPECT_EQ(surface.bitmap, kept);
  EXPECT_EQ(PixelAt(BitmapOf(surface), 1, 1), Color::Green);
  const long before = LiveObjectCount();
  // Assigning an empty surface deletes the owned bitmap, which leaves one fewer live object.
  surface = GSurface();
  EXPECT_EQ(surface.bitmap, nullptr);
  EXPECT_EQ(LiveObjectCount(), before - 1);
}

TEST(Surface, BorrowedBitmapsAreSharedAndNeverDeleted) {
  Bitmap owner(6, 6);
  // The count is taken after owner exists, so any clone or deletion inside the block would show as
  // a difference.
  const long before = LiveObjectCount();
  {
    GSurface lender;
    lender.bitmap = &owner;
    lender.borrowed = TRUE;
    GSurface copy = lender;
    EXPECT_EQ(copy.bitmap, &owner) << "a borrowed bitmap is shared, not cloned";
    EXPECT_TRUE(copy.borrowed);
    // Release empties a borrowing surface and clears its flag without deleting the lender's
    // bitmap.
    copy.Release();
    EXPECT_EQ(copy.bitmap, nullptr);
    EXPECT_FALSE(copy.borrowed);
    GSurface target = Filled(2, 2, Color::Red);
    // Assigning a borrowing surface deletes target's own 2 x 2 bitmap and shares the lender's, so
    // the count is even again at the end of the block.
    target = lender;
    EXPECT_EQ(target.bitmap, &owner);
  }
  EXPECT_EQ(LiveObjectCount(), before) << "no clone made, the owner's bitmap untouched";
  EXPECT_EQ(owner.GetWidth(), 6u);
}

TEST(Surface, AnOwnerGivenABorrowingViewOfItsOwnBitmapKeepsIt) {
  GSurface owner = Filled(6, 6, Color::Blue);
  GSurface view;
  view.bitmap = owner.bitmap;
  view.borrowed = TRUE;
  const long before = LiveObjectCount();
  // An owner that receives a view of its own bitmap keeps that bitmap as its owner. Nothing is
  // deleted or cloned, and the view's pointer stays usable.
  owner = view;
  ASSERT_EQ(owner.bitmap, view.bitmap);
  EXPECT_FALSE(owner.borrowed) << "the bitmap still has its one owner";
  EXPECT_EQ(LiveObjectCount(), before);
  EXPECT_EQ(PixelAt(BitmapOf(view), 5, 5), Color::Blue) << "the view's bitmap is alive";
  // The reverse, a view given its owner, takes a copy of its own.
  view = owner;
  EXPECT_NE(view.bitmap, owner.bitmap);
  EXPECT_FALSE(view.borrowed);
  EXPECT_EQ(PixelAt(BitmapOf(view), 0, 0), Color::Blue);
}

// A 90-degree turn about (50, 50) takes the top-left pixel to the top-right corner, pixel (99, 0),
// while the bottom-left corner stays grey. A tolerance of 2 allows for resampling.
TEST(Surface, DrawRotatedBy90AboutTheCentreIsClockwise) {
  GSurface source = Filled(100, 100, 0xFF808080);
  BitmapOf(source).SetPixel(0, 0, Color::Red);
  GSurface target;
  target.Create(100, 100);
  const std::unique_ptr<Graphics> g(target.GetGraphics(SmoothingModeDefault));
  GaugeV3::DrawRotated(PointF(50, 50), *g, source, 0, 0, 90);
  EXPECT_TRUE(ColorNear(PixelAt(BitmapOf(target), 99, 0), Color::Red, 2))
      << "the top-left corner lands at (100, 0)";
  EXPECT_TRUE(ColorNear(PixelAt(BitmapOf(target), 0, 99), 0xFF808080, 2));
}

// DrawRotated sets a transform of its own rather than combining it with the translation by 25, and
// afterwards puts the translation back.
TEST(Surface, DrawRotatedReplacesAndThenRestoresTheWorldTransform) {
  GSurface source = Filled(10, 10, Color::Black);
  GSurface target;
  target.Create(40, 40);
  const std::unique_ptr<Graphics> g(target.GetGraphics(SmoothingModeDefault));
  Matrix shifted;
  shifted.Translate(25, 25);
  g->SetTransform(&shifted);
  GaugeV3::DrawRotated(PointF(5, 5), *g, source, 0, 0, 0);
  // The turn ignored the shift: the bitmap landed at (0, 0).
  EXPECT_TRUE(ColorNear(PixelAt(BitmapOf(target), 5, 5), Color::Black, 0));
  // Pixel (30, 30) lies where a shifted draw would have landed (25 to 34), so it must stay empty.
  EXPECT_EQ(PixelAt(BitmapOf(target), 30, 30), 0u);
  Matrix after;
  g->GetTransform(&after);
  EXPECT_TRUE(after.Equals(&shifted));
}

TEST(Surface, DrawRotatedByZeroDrawsAsDrawImageAt) {
  GSurface source = Filled(12, 7, 0xFF336699);
  BitmapOf(source).SetPixel(3, 2, Color::White);
  GSurface a, b;
  a.Create(20, 20);
  b.Create(20, 20);
  {
    const std::unique_ptr<Graphics> ga(a.GetGraphics(SmoothingModeDefault));
    const std::unique_ptr<Graphics> gb(b.GetGraphics(SmoothingModeDefault));
    GaugeV3::DrawRotated(PointF(10, 10), *ga, source, 4, 5, 0);
    GaugeV3::DrawImageAt(source, *gb, 4, 5);
  }
  // A zero turn must be pixel-identical to the plain draw at (4, 5).
  EXPECT_EQ(orvane::test::MaxImageDifference(BitmapOf(a), BitmapOf(b)), 0);
}

TEST(Surface, DrawImageAtAHalfPixelCoversExactlyItsRectangle) {
  GSurface source = Filled(40, 30, Color::Black);
  GSurface target;
  target.Create(60, 50);
  const std::unique_ptr<Graphics> g(target.GetGraphics(SmoothingModeDefault));
  // The 40-pixel width starting at 5.5 ends at 45.5, so each edge column is half covered and its
  // alpha sits near 128 of 255.
  GaugeV3::DrawImageAt(source, *g, 5.5, 7);
  const Bitmap& t = BitmapOf(target);
  // Columns 5 and 45 are half covered, 6 to 44 fully, rows 7 to 36.
  EXPECT_NEAR(static_cast<int>(PixelAt(t, 5, 20) >> 24), 128, 3);
  EXPECT_NEAR(static_cast<int>(PixelAt(t, 45, 20) >> 24), 128, 3);
  EXPECT_TRUE(ColorNear(PixelAt(t, 6, 7), Color::Black, 1));
  EXPECT_TRUE(ColorNear(PixelAt(t, 44, 36), Color::Black, 1));
  EXPECT_EQ(PixelAt(t, 20, 6), 0u);
  EXPECT_EQ(PixelAt(t, 20, 37), 0u);
}

TEST(Surface, EmptySurfacesDrawNothingAndLeaveTheGraphicsAlone) {
  GSurface empty, target;
  target.Create(10, 10);
  const std::unique_ptr<Graphics> g(target.GetGraphics(SmoothingModeDefault));
  // Both calls have an empty source, and the graphics must come out with an identity transform, an
  // Ok status and no ink.
  GaugeV3::DrawImageAt(empty, *g, 0, 0);
  GaugeV3::DrawRotated(PointF(5, 5), *g, empty, 0, 0, 45);
  Matrix world;
  g->GetTransform(&world);
  EXPECT_TRUE(world.IsIdentity());
  EXPECT_EQ(g->GetLastStatus(), Ok);
  EXPECT_TRUE(orvane::test::FindInk(BitmapOf(target), 0, 0).Empty());
}

// Drawing a part must put its pixels exactly where drawing the whole picture would. A part holding
// only transparent pixels, or no pixels at all, must leave the background as it was.
TEST(Surface, DrawImageAtAPartLaysThosePixelsWhereTheWholeDrawWould) {
  // A transparent 40 x 30 picture with a 6 x 4 block at (10, 12).
  GSurface picture;
  ASSERT_TRUE(picture.Create(40, 30));
  {
    const std::unique_ptr<Graphics> g(picture.GetGraphics(SmoothingModeDefault));
    SolidBrush red{Color(0xFFE83535)};
    g->FillRectangle(&red, Rect(10, 12, 6, 4));
  }
  struct Case {
    Rect part;
    double x, y;
    bool drawsTheBlock;
  };
  const Case cases[] = {
      {Rect(7, 9, 12, 10), 5, 3, true},       // the block and a transparent rim
      {Rect(7, 9, 12, 10), 2.5, 1.5, true},   // at a fractional position
      {Rect(-50, -50, 500, 500), 0, 0, true}, // larger than the picture: all of it
      {Rect(20, 0, 10, 30), 0, 0, false},     // beside the block
      {Rect(10, 12, 0, 4), 0, 0, false},      // empty
      {Rect(100, 100, 5, 5), 0, 0, false},    // outside the picture
  };
  for (const Case& c : cases) {
    // Both pictures start from the same opaque fill, so transparent pixels leave no trace and the
    // two draws can be compared exactly.
    GSurface whole = Filled(60, 50, 0xFF203040), part = Filled(60, 50, 0xFF203040);
    {
      const std::unique_ptr<Graphics> g(whole.GetGraphics(SmoothingModeDefault));
      GaugeV3::DrawImageAt(picture, *g, c.x, c.y);
    }
    {
      const std::unique_ptr<Graphics> g(part.GetGraphics(SmoothingModeDefault));
      GaugeV3::DrawImageAt(picture, *g, c.x, c.y, c.part);
    }
    // Parts that miss the block are compared with an untouched fill, not with the whole draw.
    const GSurface& expected = c.drawsTheBlock ? whole : Filled(60, 50, 0xFF203040);
    EXPECT_EQ(orvane::test::MaxImageDifference(BitmapOf(part), BitmapOf(expected)), 0)
        << "part at " << c.part.X << ", " << c.part.Y << " drawn at " << c.x << ", " << c.y;
  }
}

// Draws whose place or turn is not a finite number have nowhere to go: they
// draw nothing and the graphics keeps its world transform. A place reaches
// the drawing layer, which refuses it; a turn or centre does not (a centre
// the layer refused would leave the turn about the origin).
TEST(Surface, NonFinitePlacesAndTurnsDrawNothing) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  const GSurface source = Filled(10, 10, Color::Black);
  struct Case {
    const char* name;
    std::function<void(Graphics&)> draw;
    Status status;  // the graphics' last status afterwards
  } const cases[] = {
      {"at x NaN", [&](Graphics& g) { GaugeV3::DrawImageAt(source, g, nan, 5); }, InvalidParameter},
      {"at y infinite", [&](Graphics& g) { GaugeV3::DrawImageAt(source, g, 5, inf); }, InvalidParameter},
      {"part at x NaN", [&](Graphics& g) { GaugeV3::DrawImageAt(source, g, nan, 5, Rect(0, 0, 10, 10)); },
       InvalidParameter},
      {"turned by NaN", [&](Graphics& g) { GaugeV3::DrawRotated(PointF(20, 20), g, source, 15, 15, nan); }, Ok},
      {"turned by infinity", [&](Graphics& g) { GaugeV3::DrawRotated(PointF(20, 20), g, source, 15, 15, inf); },
       Ok},
      {"turned about x NaN", [&](Graphics& g) { GaugeV3::DrawRotated(PointF(nan, 20), g, source, 15, 15, 10); },
       Ok},
      {"turned about y infinite",
       [&](Graphics& g) { GaugeV3::DrawRotated(PointF(20, -inf), g, source, 15, 15, 10); }, Ok},
      {"turned, at y NaN", [&](Graphics& g) { GaugeV3::DrawRotated(PointF(20, 20), g, source, 15, nan, 10); },
       InvalidParameter},
  };
  for (const Case& c : cases) {
    GSurface target;
    ASSERT_TRUE(target.Create(40, 40));
    const std::unique_ptr<Graphics> g(target.GetGraphics(SmoothingModeHighQuality));
    Matrix shifted;
    shifted.Translate(2, 3);
    // The shift is set before each draw, so the check afterwards shows whether the transform came
    // back unchanged.
    g->SetTransform(&shifted);
    c.draw(*g);
    // The last case, a valid turn with a NaN place, reaches the layer and is refused with
    // InvalidParameter like the plain places.
    EXPECT_EQ(g->GetLastStatus(), c.status) << c.name;
    EXPECT_TRUE(orvane::test::FindInk(BitmapOf(target), 0, 0).Empty()) << c.name;
    Matrix after;
    g->GetTransform(&after);
    EXPECT_TRUE(after.Equals(&shifted)) << c.name;
  }
}

// A smoothing mode outside the drawing layer's table is refused by the
// graphics, which is handed out all the same with the layer's default.
TEST(Surface, GetGraphicsWithAnUnknownSmoothingModeKeepsTheDefault) {
  GSurface surface = Filled(8, 8, Color::White);
  for (const SmoothingMode mode : {SmoothingModeInvalid, static_cast<SmoothingMode>(7)}) {
    const std::unique_ptr<Graphics> g(surface.GetGraphics(mode));
    ASSERT_NE(g, nullptr) << static_cast<int>(mode);
    EXPECT_EQ(g->GetLastStatus(), InvalidParameter) << static_cast<int>(mode);
    EXPECT_EQ(g->GetSmoothingMode(), SmoothingModeNone) << static_cast<int>(mode);
    SolidBrush black(Color::Black);
    EXPECT_EQ(g->FillRectangle(&black, Rect(0, 0, 4, 4)), Ok) << "the graphics still draws";
  }
}

}  // namespace
