// Borders, PaintShape and RenderShape.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <typeinfo>

#include "tests/support/Pixels.h"
#include "toolkit/Borders.h"

using namespace Gdiplus;
using namespace GaugeV3;
using orvane::test::ColorNear;
using orvane::test::PixelAt;

namespace {

TEST(Borders, StylesSelectTheirDashesAndNoneHasNoPen) {
  const struct {
    int style;
    DashStyle dashes;
  } cases[] = {{Dash, DashStyleDash},     {DashDot, DashStyleDashDot}, {DashDotDot, DashStyleDashDotDot},
               {Dot, DashStyleDot},       {Solid, DashStyleSolid},     {7, DashStyleSolid},
               {-3, DashStyleSolid}};
  for (const auto& c : cases) {
    GBorder border;
    border.style = c.style;
    border.width = 2.5f;
    border.color = 0x40000000;
    const std::unique_ptr<Pen> pen = border.CreatePen();
    ASSERT_NE(pen, nullptr) << c.style;
    EXPECT_EQ(pen->GetDashStyle(), c.dashes) << c.style;
    EXPECT_EQ(pen->GetWidth(), 2.5f);
    Color color;
    pen->GetColor(&color);
    EXPECT_EQ(color.GetValue(), 0x40000000u);
  }
  GBorder none;
  none.style = None;
  EXPECT_EQ(none.CreatePen(), nullptr);
  const std::unique_ptr<GBorder> copy = none.Clone();
  EXPECT_EQ(copy->style, None);
}

struct LayoutCase {
  const char* name;
  RectF shape;
  bool border;
  float width;
  int surfaceWidth, surfaceHeight;
  PointF shapeAt;
  RectF output;
};

TEST(Borders, RenderShapeLayoutNumbers) {
  const LayoutCase cases[] = {
      {"width 1", {10, 20, 100, 50}, true, 1, 106, 56, {3, 3}, {7, 17, 106, 56}},
      {"width 1.5", {10.3f, 20.7f, 100.6f, 50.2f}, true, 1.5f, 108, 58, {4, 4}, {6.3f, 16.7f, 108.6f, 58.2f}},
      {"no border", {10.3f, 20.7f, 100.6f, 50.2f}, false, 0, 104, 54, {2, 2}, {8.3f, 18.7f, 104.6f, 54.2f}},
  };
  for (const LayoutCase& c : cases) {
    GBorder border;
    border.width = c.width;
    const RenderShapeLayout layout = ComputeRenderShapeLayout(c.shape, c.border ? &border : nullptr);
    EXPECT_EQ(layout.surfaceWidth, c.surfaceWidth) << c.name;
    EXPECT_EQ(layout.surfaceHeight, c.surfaceHeight) << c.name;
    EXPECT_NEAR(layout.shapeAt.X, c.shapeAt.X, 1e-5) << c.name;
    EXPECT_NEAR(layout.shapeAt.Y, c.shapeAt.Y, 1e-5) << c.name;
    EXPECT_NEAR(layout.output.X, c.output.X, 1e-5) << c.name;
    EXPECT_NEAR(layout.output.Y, c.output.Y, 1e-5) << c.name;
    EXPECT_NEAR(layout.output.Width, c.output.Width, 1e-4) << c.name;
    EXPECT_NEAR(layout.output.Height, c.output.Height, 1e-4) << c.name;
  }
  GBorder hidden;
  hidden.style = None;
  hidden.width = 3;
  EXPECT_EQ(ComputeRenderShapeLayout(RectF(0, 0, 10, 10), &hidden).margin, 3)
      << "a None border still reserves its width";
}

TEST(Borders, RenderShapePaintsACopyIntoASurfaceOfItsOwn) {
  const GShapeEllipse ellipse(RectF(10, 20, 100, 50));
  GFill fill;
  fill.color1 = 0xFF00A000;
  GBorder border;
  RectF output;
  const std::unique_ptr<GSurface> surface = RenderShape(&border, ellipse, &fill, &output);
  ASSERT_NE(surface, nullptr);
  ASSERT_NE(surface->bitmap, nullptr);
  EXPECT_EQ(surface->bitmap->GetWidth(), 106u);
  EXPECT_EQ(surface->bitmap->GetHeight(), 56u);
  EXPECT_EQ(output.X, 7);
  EXPECT_EQ(ellipse.X, 10) << "the caller's shape is untouched";
  EXPECT_EQ(ellipse.Y, 20);
  const auto& pixels = *static_cast<Bitmap*>(surface->bitmap);
  EXPECT_EQ(PixelAt(pixels, 53, 28), 0xFF00A000u) << "the fill at the copy's centre (3 + 50, 3 + 25)";
  EXPECT_TRUE(ColorNear(PixelAt(pixels, 3, 28), 0xFF000000, 40)) << "the outline on the left edge";
  EXPECT_EQ(PixelAt(pixels, 0, 0), 0u);

  const std::unique_ptr<GSurface> bare = RenderShape(nullptr, ellipse, nullptr, nullptr);
  ASSERT_NE(bare->bitmap, nullptr);
  EXPECT_EQ(bare->bitmap->GetWidth(), 104u);
  EXPECT_TRUE(orvane::test::FindInk(*static_cast<Bitmap*>(bare->bitmap), 0, 0).Empty()) << "nothing to paint";
}

// A rectangle (a trapezoid of ratio 1) painted with a fill and a 2-pixel border.
Bitmap* PaintRectangle(Bitmap& bitmap, int style, ARGB fillColor) {
  Graphics g(&bitmap);
  g.SetSmoothingMode(SmoothingModeHighQuality);
  const GShapeTrapezoid rectangle(1, Down, RectF(10, 10, 80, 40));
  GFill fill;
  fill.color1 = fillColor;
  GBorder border;
  border.style = style;
  border.width = 2;
  border.color = 0xFF0000FF;
  PaintShape(rectangle, &fill, g, &border);
  return &bitmap;
}

TEST(Borders, UnknownStylesDrawSolidNoneOnlyTheFillAndTheOutlineLiesOnTop) {
  for (int style : {7, int{Solid}}) {
    Bitmap bitmap(100, 60);
    PaintRectangle(bitmap, style, 0xFFFF0000);
    for (int x = 12; x < 88; ++x)
      ASSERT_TRUE(ColorNear(PixelAt(bitmap, x, 10), 0xFF0000FF, 2)) << "style " << style << " gap at " << x;
    EXPECT_EQ(PixelAt(bitmap, 50, 30), 0xFFFF0000u);
  }
  Bitmap dashed(100, 60);
  PaintRectangle(dashed, Dash, 0xFFFF0000);
  int gaps = 0;
  for (int x = 12; x < 88; ++x) gaps += (PixelAt(dashed, x, 9) >> 24) < 40;
  EXPECT_GT(gaps, 5) << "a dashed outline has gaps";

  Bitmap plain(100, 60);
  PaintRectangle(plain, None, 0xFFFF0000);
  EXPECT_EQ(PixelAt(plain, 50, 30), 0xFFFF0000u);
  EXPECT_EQ(PixelAt(plain, 50, 8), 0u) << "no outline outside the fill";
}

TEST(Borders, MissingPartsAreSkippedAndBadSizesRefusedWithoutACrash) {
  Bitmap bitmap(40, 40);
  Graphics g(&bitmap);
  const GShapeEllipse ellipse(RectF(5, 5, 30, 30));
  PaintShape(ellipse, nullptr, g, nullptr);
  EXPECT_TRUE(orvane::test::FindInk(bitmap, 0, 0).Empty());

  const float nan = std::numeric_limits<float>::quiet_NaN();
  GFill fill;
  GBorder border;
  for (const RectF& bad : {RectF(0, 0, nan, 10), RectF(0, 0, 1e30f, 1e30f), RectF(0, 0, -50, -50)}) {
    const GShapeTriangle triangle(Down, bad);
    PaintShape(triangle, &fill, g, &border);
    RectF output;
    const std::unique_ptr<GSurface> surface = RenderShape(&border, triangle, &fill, &output);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->bitmap, nullptr) << "no bitmap for a size the layer refuses";
  }
  // A NaN position leaves the size usable: the stamp is drawn, its place is not a number.
  const GShapeTriangle lost(Down, RectF(nan, 0, 10, 10));
  RectF place;
  const std::unique_ptr<GSurface> stamp = RenderShape(&border, lost, &fill, &place);
  ASSERT_NE(stamp->bitmap, nullptr);
  EXPECT_FALSE(orvane::test::FindInk(*static_cast<Bitmap*>(stamp->bitmap), 0, 0).Empty());
  EXPECT_TRUE(std::isnan(place.X));

  // A border the pen refuses reserves no margin, so the fill keeps its room.
  for (float width : {-4.0f, nan}) {
    GBorder refused;
    refused.width = width;
    const RenderShapeLayout layout = ComputeRenderShapeLayout(RectF(0, 0, 30, 30), &refused);
    EXPECT_EQ(layout.margin, 0) << width;
    EXPECT_EQ(layout.surfaceWidth, 34) << width;
  }
  GBorder negative;
  negative.width = -4;
  PaintShape(ellipse, nullptr, g, &negative);
  EXPECT_EQ(g.GetLastStatus(), InvalidParameter) << "the pen refused, the draw refused, nothing drawn";
}

// A shape whose box is not a finite rectangle has no outline: its path is
// refused and left empty, PaintShape leaves the picture as it was and
// RenderShape has no surface for it. Only a lost position still renders,
// since the copy is painted at a place of its own.
TEST(Borders, NonFiniteShapesHaveNoOutlineAndPaintNothing) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Case {
    RectF box;
    bool renders;
  } const cases[] = {
      {{5, 5, nan, 20}, false}, {{5, 5, 20, inf}, false}, {{5, 5, -inf, 20}, false},
      {{nan, 5, 20, 20}, true}, {{5, -inf, 20, 20}, true},
  };
  GFill fill;
  fill.color1 = 0xFF2060C0;
  GBorder border;
  for (const Case& c : cases) {
    const GShapeEllipse ellipse(c.box);
    const GShapeTriangle triangle(Down, c.box);
    const GShapeTrapezoid trapezoid(0.6f, Up, c.box);
    for (const GShape* shape : {static_cast<const GShape*>(&ellipse), static_cast<const GShape*>(&triangle),
                                static_cast<const GShape*>(&trapezoid)}) {
      SCOPED_TRACE(::testing::Message() << typeid(*shape).name() << " in " << c.box.X << ", " << c.box.Y << ", "
                                        << c.box.Width << " x " << c.box.Height);
      const std::unique_ptr<GraphicsPath> path = shape->CreatePath();
      EXPECT_EQ(path->GetPointCount(), 0);
      EXPECT_EQ(path->GetLastStatus(), InvalidParameter);
      Bitmap picture(40, 40);
      {
        Graphics g(&picture);
        PaintShape(*shape, &fill, g, &border);
      }
      EXPECT_TRUE(orvane::test::FindInk(picture, 0, 0).Empty());
      RectF output;
      const std::unique_ptr<GSurface> surface = RenderShape(&border, *shape, &fill, &output);
      EXPECT_EQ(surface->bitmap != nullptr, c.renders);
    }
  }
  // A narrow edge that is not a number makes the trapezoid's corners so.
  Bitmap picture(40, 40);
  Graphics g(&picture);
  const GShapeTrapezoid lost(nan, Down, RectF(5, 5, 20, 20));
  EXPECT_EQ(lost.CreatePath()->GetPointCount(), 0);
  PaintShape(lost, &fill, g, &border);
  EXPECT_TRUE(orvane::test::FindInk(picture, 0, 0).Empty());
}

// A zero size encloses nothing: filled and outlined, it leaves no ink, and
// its rendering is a blank stamp of the margins alone. A negative size spans
// the box back from (X, Y): PaintShape draws the shape there, as the drawing
// layer takes the box; RenderShape, which needs a bitmap of that size, has
// none.
TEST(Borders, ZeroSizesDrawNothingAndNegativeOnesSpanBack) {
  GFill fill;
  fill.color1 = 0xFF2060C0;
  GBorder border;
  const RectF point(20, 20, 0, 0);
  const GShapeEllipse ellipse(point);
  const GShapeTriangle triangle(Down, point);
  const GShapeTrapezoid trapezoid(0.6f, Up, point);
  for (const GShape* shape : {static_cast<const GShape*>(&ellipse), static_cast<const GShape*>(&triangle),
                              static_cast<const GShape*>(&trapezoid)}) {
    Bitmap picture(40, 40);
    {
      Graphics g(&picture);
      g.SetSmoothingMode(SmoothingModeHighQuality);
      PaintShape(*shape, &fill, g, &border);
    }
    EXPECT_TRUE(orvane::test::FindInk(picture, 0, 0).Empty()) << typeid(*shape).name();
    const std::unique_ptr<GSurface> stamp = RenderShape(&border, *shape, &fill, nullptr);
    ASSERT_NE(stamp->bitmap, nullptr);
    EXPECT_TRUE(orvane::test::FindInk(*static_cast<Bitmap*>(stamp->bitmap), 0, 0).Empty()) << typeid(*shape).name();
  }

  Bitmap backwards(60, 60), forwards(60, 60);
  {
    Graphics g(&backwards);
    PaintShape(GShapeEllipse(RectF(50, 45, -40, -30)), &fill, g, nullptr);
  }
  {
    Graphics g(&forwards);
    PaintShape(GShapeEllipse(RectF(10, 15, 40, 30)), &fill, g, nullptr);
  }
  EXPECT_FALSE(orvane::test::FindInk(backwards, 0, 0).Empty());
  EXPECT_LE(orvane::test::MaxImageDifference(backwards, forwards), 1);
  EXPECT_EQ(RenderShape(nullptr, GShapeEllipse(RectF(50, 45, -40, -30)), &fill, nullptr)->bitmap, nullptr);
}

}  // namespace
