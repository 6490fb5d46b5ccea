// GFont and the centred text functions.

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/Pixels.h"
#include "toolkit/Surface.h"
#include "toolkit/Text.h"

using namespace Gdiplus;
using GaugeV3::GFont;
using GaugeV3::GSurface;
using orvane::test::FindInk;

namespace {

class CentredTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface.Create(200, 100);
    graphics.reset(surface.GetGraphics(SmoothingModeHighQuality));
    ASSERT_NE(graphics, nullptr);
    graphics->Clear(Color::White);
    font.faceName = L"Tahoma";
  }
  Bitmap& Pixels() { return *static_cast<Bitmap*>(surface.bitmap); }

  GSurface surface;
  std::unique_ptr<Graphics> graphics;
  GFont font;
};

TEST(GFont, DefaultsAndCopiesWithoutDrawingObjects) {
  GFont font;
  EXPECT_EQ(font.faceName, L"Verdana");
  EXPECT_EQ(font.color, 0xFF000000u);
  EXPECT_EQ(font.size, 30);
  EXPECT_EQ(font.weight, 400);
  EXPECT_EQ(font.gdiplusFont, nullptr);

  GSurface surface;
  surface.Create(4, 4);
  const std::unique_ptr<Graphics> g(surface.GetGraphics(SmoothingModeDefault));
  font.color = 0xFF112233;
  font.CreateGdiObjects(*g);
  ASSERT_NE(font.gdiplusFont, nullptr);
  ASSERT_NE(font.brush, nullptr);
  {
    const GFont copy(font);
    const std::unique_ptr<GFont> clone(font.Clone());
    EXPECT_EQ(copy.gdiplusFont, nullptr);
    EXPECT_EQ(copy.brush, nullptr);
    EXPECT_EQ(clone->gdiplusFont, nullptr);
    EXPECT_EQ(clone->color, 0xFF112233u);
  }
  EXPECT_TRUE(font.gdiplusFont->IsAvailable()) << "deleting the copies left the source's objects";
  Color brushColor;
  font.brush->GetColor(&brushColor);
  EXPECT_EQ(brushColor.GetValue(), 0xFF112233u);
  font.DeleteGdiObjects();
  EXPECT_EQ(font.gdiplusFont, nullptr);
  EXPECT_EQ(font.brush, nullptr);
}

TEST(GFont, LogFontCarriesSizeWeightAndAtMost31CharactersOfName) {
  GFont font;
  font.faceName = std::wstring(40, L'a') + L"b";
  font.size = 23;
  font.weight = 700;
  const LOGFONTW logfont = GaugeV3::MakeLogFont(font);
  EXPECT_EQ(std::wstring(logfont.lfFaceName), std::wstring(31, L'a'));
  EXPECT_EQ(logfont.lfHeight, 23);
  EXPECT_EQ(logfont.lfWeight, 700);
  EXPECT_EQ(logfont.lfItalic, 0);
  EXPECT_EQ(logfont.lfCharSet, 0);
}

TEST(TextAngle, OnlyAnglesBeyondAHairAreTurned) {
  struct Case {
    double angle;
    bool turned;
  };
  for (const Case c : {Case{0, false}, {0.00005, false}, {-0.00009, false}, {0.0001, true},
                       {-0.0001, true}, {360, true}, {-179.9999, true}}) {
    EXPECT_EQ(GaugeV3::IsTurnedAngle(c.angle), c.turned) << c.angle;
  }
}

TEST_F(CentredTextTest, OneLetterMeasuresCentredOnItsPoint) {
  font.CreateGdiObjects(*graphics);
  RectF box;
  GaugeV3::MeasureStringCentered(L"W", PointF(100, 50), 0, font, *graphics, &box);
  EXPECT_NEAR(box.X + box.Width / 2, 100, 0.01);
  EXPECT_NEAR(box.Y + box.Height / 2, 50, 0.01);
  EXPECT_NEAR(box.Height, 30, 0.5) << "one cell of size 30";
  RectF turned;
  GaugeV3::MeasureStringCentered(L"W", PointF(100, 50), 90, font, *graphics, &turned);
  EXPECT_FLOAT_EQ(turned.Width, box.Width) << "the turn does not change the measure";
  RectF untouched(1, 2, 3, 4);
  GaugeV3::MeasureStringCentered(nullptr, PointF(100, 50), 0, font, *graphics, &untouched);
  EXPECT_EQ(untouched.X, 1);
  font.DeleteGdiObjects();
}

TEST_F(CentredTextTest, TurnedTextIsTurnedAndTheTransformRestored) {
  font.size = 40;
  GaugeV3::DrawTextCentered(L"IIIIII", PointF(100, 50), 90, font, *graphics);
  const orvane::test::InkBox ink = FindInk(Pixels(), Color::White);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left) << "a wide word turned upright";
  EXPECT_NEAR(ink.CenterX(), 100, 3);
  Matrix world;
  graphics->GetTransform(&world);
  EXPECT_TRUE(world.IsIdentity());

  // Under a world transform the text still turns about its own point.
  graphics->Clear(Color::White);
  Matrix shift;
  shift.Translate(40, 0);
  graphics->SetTransform(&shift);
  GaugeV3::DrawTextCentered(L"IIIIII", PointF(60, 50), 90, font, *graphics);
  const orvane::test::InkBox shifted = FindInk(Pixels(), Color::White);
  EXPECT_NEAR(shifted.CenterX(), 100, 3);
  EXPECT_NEAR(shifted.CenterY(), ink.CenterY(), 1);
  graphics->ResetTransform();

  graphics->Clear(Color::White);
  GaugeV3::DrawTextCentered(L"IIIIII", PointF(100, 50), 0.00005, font, *graphics);
  const orvane::test::InkBox level = FindInk(Pixels(), Color::White);
  EXPECT_GT(level.right - level.left, level.bottom - level.top) << "the next draw is level";
}

TEST_F(CentredTextTest, TheHintIsRestoredAndTheTextDrawnAntiAliased) {
  graphics->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
  font.size = 40;
  GaugeV3::DrawTextCentered(L"O", PointF(100, 50), 0, font, *graphics);
  EXPECT_EQ(graphics->GetTextRenderingHint(), TextRenderingHintClearTypeGridFit);
  // Anti-aliased: the edge of the letter has grey pixels, not only black and white.
  int greys = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const ARGB c = orvane::test::PixelAt(Pixels(), x, y) & 0xFF;
      if (c > 40 && c < 215) ++greys;
    }
  EXPECT_GT(greys, 10);
}

TEST_F(CentredTextTest, NullTextAndMissingObjectsDrawNothing) {
  GaugeV3::DrawTextCentered(nullptr, PointF(100, 50), 0, font, *graphics);
  GaugeV3::DrawStringCentered(L"x", PointF(100, 50), 0, font, *graphics);  // no objects made
  GaugeV3::DrawStringCentered(L"x", PointF(100, 50), 45, font, *graphics);
  EXPECT_TRUE(FindInk(Pixels(), Color::White).Empty());
  EXPECT_EQ(font.gdiplusFont, nullptr);
  Matrix world;
  graphics->GetTransform(&world);
  EXPECT_TRUE(world.IsIdentity());
}

}  // namespace
