// Fills: the rectangles PaintFill works out, and what each kind paints.

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "tests/support/Pixels.h"
#include "tests/toolkit/SolidImages.h"
#include "toolkit/Fills.h"
#include "toolkit/Shapes.h"

using namespace Gdiplus;
using namespace GaugeV3;
using orvane::test::ColorNear;
using orvane::test::PixelAt;

namespace {

// Tests the fill helpers that stand between a GFill and GDI+. GradientRect, ImageDestination and
// AdjustImageEdges work out where a brush or an image goes, ImageTurnMode classifies a fill's
// image source, PaintFill paints a fill into a path over given bounds, and Clone copies a fill.
// Brush fills are checked by sampling pixels inside and outside an ellipse path, with kEdge and
// kMiddle as color1 and color2. Image fills use SolidImages, which per these tests gives one
// colour for low values and another for high ones. PaintFill must leave the Graphics' smoothing,
// interpolation and transform as it found them, except that a stretch leaves interpolation at high
// quality.
constexpr ARGB kEdge = 0xFF204080, kMiddle = 0xFFF0E0D0;

TEST(Fills, GradientRectangleIsTheBoundsGrownByOnePixel) {
  // One pixel is added on every side, so (10, 20, 100, 50) becomes (9, 19, 102, 52).
  const RectF g = GradientRect(RectF(10, 20, 100, 50));
  EXPECT_EQ(g.X, 9);
  EXPECT_EQ(g.Y, 19);
  EXPECT_EQ(g.Width, 102);
  EXPECT_EQ(g.Height, 52);
}

struct ImageCase {
  const char* name;
  int kind;
  float imageWidth, imageHeight;
  RectF bounds;
  RectF destination;  // after AdjustImageEdges
  PointF source;      // source origin after AdjustImageEdges
};

TEST(Fills, ImageDestinationsAndSourceOrigins) {
  // Worked example for fit tall: 20 x 40 scales by min(100 / 20, 50 / 40) = 1.25 to 25 x 50,
  // centred at x 10 + 37.5 = 47.5, then shifted by 0.1 to 47.6, 20.1, with a source origin of
  // -0.5. Each axis is adjusted on its own. Where an axis scales by 2.5, the destination stays and
  // the source becomes -0.75. At scales of 1, 1.25 or 1.5, the destination moves by 0.1 and the
  // source becomes -0.5.
  const ImageCase cases[] = {
      {"fit tall", ImageFit, 20, 40, {10, 20, 100, 50}, {47.6f, 20.1f, 25, 50}, {-0.5f, -0.5f}},
      {"fit same aspect", ImageFit, 40, 20, {10, 20, 100, 50}, {10, 20, 100, 50}, {-0.75f, -0.75f}},
      {"stretch", ImageStretch, 40, 20, {10, 20, 100, 50}, {10, 20, 100, 50}, {-0.75f, -0.75f}},
      {"centre", ImageCenter, 40, 20, {10, 20, 100, 50}, {40.1f, 35.1f, 40, 20}, {-0.5f, -0.5f}},
      {"stretch one axis", ImageStretch, 40, 20, {10, 20, 100, 20}, {10, 20.1f, 100, 20}, {-0.75f, -0.5f}},
      {"fit wide", ImageFit, 40, 10, {0, 0, 100, 100}, {0, 37.5f, 100, 25}, {-0.75f, -0.75f}},
      {"scale exactly 1.5", ImageStretch, 20, 20, {0, 0, 30, 30}, {0.1f, 0.1f, 30, 30}, {-0.5f, -0.5f}},
  };
  for (const ImageCase& c : cases) {
    RectF d = ImageDestination(c.kind, c.imageWidth, c.imageHeight, c.bounds);
    // The source origin starts at 0, so the expected values are the adjustment alone.
    PointF s(0, 0);
    AdjustImageEdges(c.imageWidth, c.imageHeight, &d, &s);
    EXPECT_NEAR(d.X, c.destination.X, 1e-4) << c.name;
    EXPECT_NEAR(d.Y, c.destination.Y, 1e-4) << c.name;
    EXPECT_NEAR(d.Width, c.destination.Width, 1e-4) << c.name;
    EXPECT_NEAR(d.Height, c.destination.Height, 1e-4) << c.name;
    EXPECT_NEAR(s.X, c.source.X, 1e-5) << c.name;
    EXPECT_NEAR(s.Y, c.source.Y, 1e-5) << c.name;
  }
}

// Paints a fill for an ellipse in (20, 20, 60, 40) on a 100 x 80 bitmap.
class FillPaintTest : public ::testing::Test {
 protected:
  // Builds the ellipse path for the shape and paints the fill into it, with the same rectangle as
  // the bounds.
  void Paint(const GFill& fill, const RectF& shape = RectF(20, 20, 60, 40)) {
    const GShapeEllipse ellipse(shape);
    const std::unique_ptr<GraphicsPath> path = ellipse.CreatePath();
    PaintFill(fill, *graphics, path.get(), shape);
  }
  // Any alpha at all counts, so even faint anti-aliased edges show as ink.
  bool Inked(int x, int y) { return (PixelAt(bitmap, x, y) >> 24) > 0; }

  Bitmap bitmap{100, 80};
  std::unique_ptr<Graphics> graphics{new Graphics(&bitmap)};
};

TEST_F(FillPaintTest, EveryBrushKindFillsInsideThePathOnly) {
  // Every brush kind is run against the same five sample points.
  for (int kind : {SolidColor, LinearHorizontal, LinearVertical, LinearBackwardDiagonal, LinearForwardDiagonal,
                   PathGradient, BandHorizontal, BandVertical, BandBackwardDiagonal, BandForwardDiagonal}) {
    graphics->Clear(Color(0));
    graphics->SetSmoothingMode(SmoothingModeHighQuality);
    GFill fill;
    fill.kind = kind;
    fill.color1 = kEdge;
    fill.color2 = kMiddle;
    Paint(fill);
    EXPECT_TRUE(Inked(50, 40)) << "kind " << kind;
    EXPECT_TRUE(Inked(25, 40)) << "kind " << kind;
    EXPECT_FALSE(Inked(50, 17)) << "kind " << kind << ": above the ellipse";
    // (22, 22) lies inside the bounding box but outside the ellipse, which shows the fill is
    // clipped to the path and not just to the bounds.
    EXPECT_FALSE(Inked(22, 22)) << "kind " << kind << ": the box corner lies outside the ellipse";
    EXPECT_FALSE(Inked(90, 40)) << "kind " << kind;
  }
}

TEST_F(FillPaintTest, BandsHaveColor2InTheMiddleAndColor1AtBothEnds) {
  struct Band {
    int kind;
    int middleX, middleY, endX1, endY1, endX2, endY2;
  };
  // The shape (10, 10, 80, 60) as a rectangle-filling ellipse is not needed:
  // the ellipse covers the middle, and both ends lie on its horizontal or
  // vertical axis.
  const Band bands[] = {
      {BandHorizontal, 50, 40, 11, 40, 89, 40},
      {BandVertical, 50, 40, 50, 11, 50, 69},
  };
  for (const Band& b : bands) {
    graphics->Clear(Color(0));
    GFill fill;
    fill.kind = b.kind;
    fill.color1 = kEdge;
    fill.color2 = kMiddle;
    Paint(fill, RectF(10, 10, 80, 60));
    // The middle must be color2 almost exactly. The ends sit near the ellipse edge and may be
    // partly transparent from anti-aliasing, so their alpha is forced opaque and compared at a
    // looser tolerance of 16.
    EXPECT_TRUE(ColorNear(PixelAt(bitmap, b.middleX, b.middleY), kMiddle, 2)) << b.kind;
    EXPECT_TRUE(ColorNear(PixelAt(bitmap, b.endX1, b.endY1) | 0xFF000000, kEdge, 16)) << b.kind;
    EXPECT_TRUE(ColorNear(PixelAt(bitmap, b.endX2, b.endY2) | 0xFF000000, kEdge, 16)) << b.kind;
  }
}

TEST(Fills, PathGradientHasColor2AtTheCentreOfTheBoundsAndColor1AtTheOutline) {
  Bitmap bitmap(120, 80);
  Graphics graphics(&bitmap);
  const RectF bounds(10, 20, 100, 50);  // centre (60, 45)
  const std::unique_ptr<GraphicsPath> path = GShapeEllipse(bounds).CreatePath();
  GFill fill;
  fill.kind = PathGradient;
  fill.color1 = 0xFF0000FF;
  fill.color2 = 0xFFFFFF00;
  PaintFill(fill, graphics, path.get(), bounds);
  // The centre of the bounds has color2, and points near the outline on the left and at the bottom
  // have color1. (60, 15), above the bounds, stays empty.
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 60, 45), 0xFFFFFF00, 6));
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 11, 45), 0xFF0000FF, 16));
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 60, 69), 0xFF0000FF, 16));
  EXPECT_EQ(PixelAt(bitmap, 60, 15), 0u);
}

TEST_F(FillPaintTest, ImageFillsTakeTheImageTheValueSelects) {
  SolidImages source(0xFFFF0000, 0xFF0000FF, 180, true);
  GFill fill;
  fill.kind = ImageStretch;
  fill.imageSource = &source;
  // With the source split at 180, value 10 selects red and 200 selects blue. Painting blue over
  // the same square shows that the value alone picked the image.
  fill.imageValue = 10;
  graphics->SetSmoothingMode(SmoothingModeAntiAlias);
  Paint(fill, RectF(20, 20, 40, 40));
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 40, 40), 0xFFFF0000, 2));
  fill.imageValue = 200;
  Paint(fill, RectF(20, 20, 40, 40));
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 40, 40), 0xFF0000FF, 2));
  EXPECT_EQ(graphics->GetSmoothingMode(), SmoothingModeAntiAlias) << "smoothing restored";
  EXPECT_EQ(graphics->GetInterpolationMode(), InterpolationModeHighQuality) << "stretch leaves high quality";
  EXPECT_FALSE(Inked(70, 40)) << "images draw into the bounds only";

  // Setting nearest-neighbour first shows ImageCenter leaves interpolation untouched instead of
  // forcing some mode.
  graphics->SetInterpolationMode(InterpolationModeNearestNeighbor);
  fill.kind = ImageCenter;
  Paint(fill, RectF(60, 20, 30, 30));
  EXPECT_TRUE(ColorNear(PixelAt(bitmap, 75, 35), 0xFF0000FF, 2));
  EXPECT_EQ(graphics->GetInterpolationMode(), InterpolationModeNearestNeighbor) << "centre leaves it alone";
}

TEST(Fills, ImageTurnModeFollowsTheSource) {
  SolidImages turning(0xFFFF0000, 0xFF0000FF, 180, true), still(0xFFFF0000, 0xFF0000FF, 180, false);
  GFill fill;
  fill.kind = ImageFit;
  EXPECT_EQ(ImageTurnMode(fill), 0) << "no source";
  fill.imageSource = &turning;
  EXPECT_EQ(ImageTurnMode(fill), 1);
  fill.imageSource = &still;
  EXPECT_EQ(ImageTurnMode(fill), 2);
  still.count = 1;
  EXPECT_EQ(ImageTurnMode(fill), 0) << "one image: drawn like a brush fill";
  fill.imageSource = &turning;
  // Codes 99 and 104 give 0 while 102 gives 1, so the image kinds form a range that holds 102 but
  // neither 99 nor 104.
  for (int kind : {int{SolidColor}, int{LinearForwardDiagonal}, 99, 104}) {
    fill.kind = kind;
    EXPECT_EQ(ImageTurnMode(fill), 0) << kind;
  }
  fill.kind = 102;
  EXPECT_EQ(ImageTurnMode(fill), 1) << "102 lies within the image codes";
}

TEST_F(FillPaintTest, KindsWithoutABrushOrWithSomethingMissingPaintNothing) {
  SolidImages source(0xFFFF0000, 0xFF0000FF, 180, true);
  // This source claims two images, but ImageAt returns whatever value holds: first null, then a
  // surface without a bitmap.
  class Empty : public GImageSource {
   public:
    const GSurface* ImageAt(double) override { return value; }
    int ImageCount() override { return 2; }
    bool TurnsWithPosition() override { return false; }
    const GSurface* value = nullptr;
  } empty;
  GSurface noBitmap;
  graphics->SetSmoothingMode(SmoothingModeAntiAlias);
  graphics->SetInterpolationMode(InterpolationModeBicubic);
  // A shifted transform, anti-alias smoothing and bicubic interpolation must all come through the
  // failed paints unchanged.
  Matrix shifted;
  shifted.Translate(3, 4);
  graphics->SetTransform(&shifted);

  // These codes paint nothing even with colours and a source set; 102 is among them despite
  // counting as an image kind for ImageTurnMode.
  for (int kind : {2, 102, 55, -1, 1000}) {
    GFill fill;
    fill.kind = kind;
    fill.color1 = fill.color2 = 0xFFFF0000;
    fill.imageSource = &source;
    Paint(fill);
  }
  GFill noPath;
  noPath.kind = SolidColor;
  // A null path paints nothing, even for a solid colour.
  PaintFill(noPath, *graphics, nullptr, RectF(0, 0, 100, 80));
  GFill image;
  image.kind = ImageStretch;
  Paint(image);  // no source
  image.imageSource = &empty;
  Paint(image);  // the source has no image
  empty.value = &noBitmap;
  Paint(image);  // an image without a bitmap

  EXPECT_TRUE(orvane::test::FindInk(bitmap, 0, 0).Empty());
  EXPECT_EQ(graphics->GetSmoothingMode(), SmoothingModeAntiAlias);
  EXPECT_EQ(graphics->GetInterpolationMode(), InterpolationModeBicubic);
  Matrix after;
  graphics->GetTransform(&after);
  EXPECT_TRUE(after.Equals(&shifted));
  // The last status must also be Ok, so none of these calls leaves an error on the Graphics.
  EXPECT_EQ(graphics->GetLastStatus(), Ok);
}

TEST(Fills, CloneCopiesAllButTheImageValue) {
  SolidImages source(0xFFFF0000, 0xFF0000FF, 180, true);
  GFill fill;
  fill.kind = ImageFit;
  fill.color1 = 1;
  fill.color2 = 2;
  fill.imageSource = &source;
  fill.imageValue = 45;
  // The copy starts with imageValue 0, while imageSource holds the same pointer as the original.
  const std::unique_ptr<GFill> copy = fill.Clone();
  EXPECT_EQ(copy->kind, ImageFit);
  EXPECT_EQ(copy->color1, 1u);
  EXPECT_EQ(copy->color2, 2u);
  EXPECT_EQ(copy->imageSource, &source);
  EXPECT_EQ(copy->imageValue, 0);
}

}  // namespace
