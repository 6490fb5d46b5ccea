// GFont and the centred text functions.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "tests/support/Pixels.h"
#include "toolkit/Surface.h"
#include "toolkit/Text.h"

using namespace Gdiplus;
using GaugeV3::GFont;
using GaugeV3::GSurface;
using orvane::test::FindInk;

namespace {

// Each test gets a 200 x 100 white surface, a high-quality graphics it owns through graphics, and
// a Tahoma font that has no drawing objects yet.
class CentredTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface.Create(200, 100);
    // reset takes ownership of the returned graphics, and the ASSERT ends the test early if it is
    // null.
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

// A copy or a Clone takes the settings, as the colour 0xFF112233 shows, but not the drawing
// objects. Deleting the copies therefore leaves the source's font and brush alive.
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
  // DeleteGdiObjects leaves both pointers null.
  font.DeleteGdiObjects();
  EXPECT_EQ(font.gdiplusFont, nullptr);
  EXPECT_EQ(font.brush, nullptr);
}

// A 41-character name is cut to its first 31 characters, which with the terminating NUL fill the
// 32-character lfFaceName. Size and weight pass through as lfHeight 23 and lfWeight 700.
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

// The threshold lies between 0.00009 and 0.0001 in size. So 0.00005 and -0.00009 count as level,
// while 0.0001 and -0.0001 count as turned. 360 is turned even though it is a whole circle.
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
  // The box is centred on the point (X + Width / 2 = 100, Y + Height / 2 = 50), and a single line
  // at size 30 is about 30 high.
  EXPECT_NEAR(box.X + box.Width / 2, 100, 0.01);
  EXPECT_NEAR(box.Y + box.Height / 2, 50, 0.01);
  EXPECT_NEAR(box.Height, 30, 0.5) << "one cell of size 30";
  RectF turned;
  GaugeV3::MeasureStringCentered(L"W", PointF(100, 50), 90, font, *graphics, &turned);
  // A 90-degree turn gives the same width, so the measure is of the text before it is turned.
  EXPECT_FLOAT_EQ(turned.Width, box.Width) << "the turn does not change the measure";
  RectF untouched(1, 2, 3, 4);
  // A null string leaves the box exactly as it was given.
  GaugeV3::MeasureStringCentered(nullptr, PointF(100, 50), 0, font, *graphics, &untouched);
  EXPECT_EQ(untouched.X, 1);
  // The font objects made for this test are deleted before the fixture goes away.
  font.DeleteGdiObjects();
}

TEST_F(CentredTextTest, TurnedTextIsTurnedAndTheTransformRestored) {
  font.size = 40;
  // No CreateGdiObjects call comes first. DrawTextCentered draws anyway, and the face-name test
  // checks that the font's pointers stay null.
  GaugeV3::DrawTextCentered(L"IIIIII", PointF(100, 50), 90, font, *graphics);
  const orvane::test::InkBox ink = FindInk(Pixels(), Color::White);
  ASSERT_FALSE(ink.Empty());
  // Six I's are wider than they are tall, so once turned by 90 degrees their ink is taller than
  // wide, centred at x 100.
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
  // With a shift of 40, the point 60 lands at 100 on the picture, the same centre as before, so
  // the turn is made about the shifted point.
  GaugeV3::DrawTextCentered(L"IIIIII", PointF(60, 50), 90, font, *graphics);
  const orvane::test::InkBox shifted = FindInk(Pixels(), Color::White);
  EXPECT_NEAR(shifted.CenterX(), 100, 3);
  EXPECT_NEAR(shifted.CenterY(), ink.CenterY(), 1);
  graphics->ResetTransform();

  graphics->Clear(Color::White);
  // 0.00005 is below the turn threshold, so this text is drawn level even right after a turned
  // draw.
  GaugeV3::DrawTextCentered(L"IIIIII", PointF(100, 50), 0.00005, font, *graphics);
  const orvane::test::InkBox level = FindInk(Pixels(), Color::White);
  EXPECT_GT(level.right - level.left, level.bottom - level.top) << "the next draw is level";
}

TEST_F(CentredTextTest, TheHintIsRestoredAndTheTextDrawnAntiAliased) {
  // A ClearType hint is set beforehand so the test can see it come back after the draw.
  graphics->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
  font.size = 40;
  GaugeV3::DrawTextCentered(L"O", PointF(100, 50), 0, font, *graphics);
  EXPECT_EQ(graphics->GetTextRenderingHint(), TextRenderingHintClearTypeGridFit);
  // Anti-aliased: the edge of the letter has grey pixels, not only black and white.
  int greys = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      // Only the low byte, blue, is read. For black text on white, values between 40 and 215 are
      // edge pixels.
      const ARGB c = orvane::test::PixelAt(Pixels(), x, y) & 0xFF;
      if (c > 40 && c < 215) ++greys;
    }
  EXPECT_GT(greys, 10);
}

TEST_F(CentredTextTest, NullTextAndMissingObjectsDrawNothing) {
  GaugeV3::DrawTextCentered(nullptr, PointF(100, 50), 0, font, *graphics);
  // DrawStringCentered uses the font's own objects, and with none made it draws nothing at either
  // angle.
  GaugeV3::DrawStringCentered(L"x", PointF(100, 50), 0, font, *graphics);  // no objects made
  GaugeV3::DrawStringCentered(L"x", PointF(100, 50), 45, font, *graphics);
  EXPECT_TRUE(FindInk(Pixels(), Color::White).Empty());
  EXPECT_EQ(font.gdiplusFont, nullptr);
  Matrix world;
  graphics->GetTransform(&world);
  // Even the 45-degree call leaves the transform as the identity.
  EXPECT_TRUE(world.IsIdentity());
}

// A face name is whatever the caller typed: none, one no system has, one far
// past the 31 characters a LOGFONTW holds, one with a NUL inside. Each draws
// its text, centred, in some face; a name cut at its NUL is that face.
TEST_F(CentredTextTest, AnyFaceNameDrawsTheTextCentredInSomeFace) {
  GFont tahoma;
  tahoma.faceName = L"Tahoma";
  GaugeV3::DrawTextCentered(L"Hg", PointF(100, 50), 0, tahoma, *graphics);
  // The Tahoma rendering is kept as a pixel reference for the NUL case.
  const std::unique_ptr<Bitmap> reference(static_cast<Bitmap*>(surface.bitmap->Clone()));

  struct Case {
    const char* name;
    std::wstring face;
    bool drawsAsTahoma;
  } const cases[] = {
      {"empty", L"", false},
      {"unknown", L"Orvane No Such Face", false},
      {"three hundred characters", std::wstring(300, L'x'), false},
      {"Tahoma and 40 more", L"Tahoma" + std::wstring(40, L'z'), false},
      {"NUL inside", std::wstring(L"Tahoma\0Verdana", 14), true},
  };
  // The live count around the loop shows that each draw frees whatever font objects it made.
  const long alive = LiveObjectCount();
  for (const Case& c : cases) {
    graphics->Clear(Color::White);
    font.faceName = c.face;
    // The NUL case is built with an explicit length of 14, so the string holds both names, and cut
    // at the NUL it must match the Tahoma reference exactly. Tahoma followed by 40 letters is 46
    // characters, so cut to 31 it no longer reads Tahoma, and only its centring is checked.
    GaugeV3::DrawTextCentered(L"Hg", PointF(100, 50), 0, font, *graphics);
    EXPECT_EQ(font.gdiplusFont, nullptr) << c.name;
    const orvane::test::InkBox ink = FindInk(Pixels(), Color::White);
    ASSERT_FALSE(ink.Empty()) << c.name;
    EXPECT_NEAR(ink.CenterX(), 100, 3) << c.name;
    EXPECT_NEAR(ink.CenterY(), 50, 8) << c.name;
    if (c.drawsAsTahoma) {
      EXPECT_EQ(orvane::test::MaxImageDifference(Pixels(), *reference), 0) << c.name;
    }
  }
  EXPECT_EQ(LiveObjectCount(), alive);
}

// A point or a turn that is not a finite number has no place on the picture:
// nothing is drawn, the measure is left alone, and the graphics keeps its
// transform and hint.
TEST_F(CentredTextTest, NonFinitePointsAndAnglesDrawNothing) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInff = std::numeric_limits<float>::infinity();
  struct Case {
    PointF point;
    double angle;
  } const cases[] = {
      {{100, 50}, kNaN},  {{100, 50}, kInf}, {{100, 50}, -kInf},
      {{100, 50}, 1e39},  // finite as a double, infinite as the turn the graphics gets
      {{kNaNf, 50}, 0},   {{100, kInff}, 0}, {{kNaNf, 50}, 45}, {{100, -kInff}, 45},
  };
  Matrix shifted;
  shifted.Translate(3, 4);
  graphics->SetTransform(&shifted);
  graphics->SetTextRenderingHint(TextRenderingHintClearTypeGridFit);
  font.size = 40;
  for (const Case& c : cases) {
    graphics->Clear(Color::White);
    GaugeV3::DrawTextCentered(L"IIIIII", c.point, c.angle, font, *graphics);
    EXPECT_TRUE(FindInk(Pixels(), Color::White).Empty()) << c.point.X << ", " << c.point.Y << " at " << c.angle;
    // The measure is given font objects, so that only the non-finite point or angle can stop it
    // from filling the box.
    font.CreateGdiObjects(*graphics);
    RectF box(1, 2, 3, 4);
    GaugeV3::MeasureStringCentered(L"IIIIII", c.point, c.angle, font, *graphics, &box);
    font.DeleteGdiObjects();
    EXPECT_EQ(box.X, 1) << c.point.X << ", " << c.point.Y << " at " << c.angle;
    EXPECT_EQ(box.Width, 3);
  }
  Matrix after;
  graphics->GetTransform(&after);
  // After every case, both the shift by (3, 4) and the ClearType hint are still in place.
  EXPECT_TRUE(after.Equals(&shifted));
  EXPECT_EQ(graphics->GetTextRenderingHint(), TextRenderingHintClearTypeGridFit);
}

// Any cell height is taken: 0 is the layer's default (a 12-pixel em), a
// negative one the em itself, and one far beyond any picture leaves the
// picture alone; none of them fails or leaves an object behind.
TEST_F(CentredTextTest, AnyFontSizeIsDrawnOrLeftOffThePicture) {
  // Size 0 gives ink 8 to 14 pixels high and -30 gives 26 to 32. A value of -1 marks the sizes
  // whose ink must be absent.
  struct Case {
    int size;
    int smallestInk, largestInk;  // the ink's height, in pixels
  } const cases[] = {
      {0, 8, 14}, {-30, 26, 32}, {100000, -1, -1}, {std::numeric_limits<int>::max(), -1, -1},
      {std::numeric_limits<int>::min(), -1, -1},
  };
  const long alive = LiveObjectCount();
  for (const Case& c : cases) {
    graphics->Clear(Color::White);
    font.size = c.size;
    GaugeV3::DrawTextCentered(L"Hg", PointF(100, 50), 0, font, *graphics);
    // Even the extreme sizes leave the graphics' status at Ok.
    EXPECT_EQ(graphics->GetLastStatus(), Ok) << c.size;
    const orvane::test::InkBox ink = FindInk(Pixels(), Color::White);
    if (c.smallestInk < 0) {
      EXPECT_TRUE(ink.Empty()) << c.size;
    } else {
      // The ink box's bounds are inclusive, so its height is bottom - top + 1.
      EXPECT_GE(ink.bottom - ink.top + 1, c.smallestInk) << c.size;
      EXPECT_LE(ink.bottom - ink.top + 1, c.largestInk) << c.size;
    }
  }
  // Whether or not anything was drawn, every size must free what it made.
  EXPECT_EQ(LiveObjectCount(), alive);
}

}  // namespace
