// Fonts and strings: cell heights, weights, centring on a point, fallbacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/graphics/Gdiplus.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;
using orvane::test::FindInk;
using orvane::test::InkWeight;

namespace {

// Font and text tests share these helpers: Logfont fills a LOGFONTW, MakeFont builds a Font from
// it on the graphics' HDC, and Centred gives a typographic format centred both ways. DrawCentred
// draws black antialiased text on white, so that FindInk and InkWeight can measure the ink against
// the white. The tests check face substitution, the difference between positive and negative
// heights, unterminated face names, centring of the measured box and of the ink, bold weight,
// fallback for Chinese text and repeatability. They also check that null or invalid arguments are
// refused without drawing, and that the desktop graphics can measure text but not draw it.
LOGFONTW Logfont(const std::wstring& face, LONG height, LONG weight) {
  LOGFONTW logfont{};
  // Copies the face with its terminator, but never more than LF_FACESIZE characters; a longer face
  // is cut there, and the next line then forces a terminator into the last slot, leaving at most
  // 31 characters.
  std::copy_n(face.c_str(), std::min<size_t>(face.size() + 1, LF_FACESIZE), logfont.lfFaceName);
  logfont.lfFaceName[LF_FACESIZE - 1] = 0;
  logfont.lfHeight = height;
  logfont.lfWeight = weight;
  return logfont;
}

std::unique_ptr<Font> MakeFont(Graphics& g, const std::wstring& face, LONG height, LONG weight) {
  const LOGFONTW logfont = Logfont(face, height, weight);
  // The HDC is held only while the Font is constructed from it and is released straight
  // afterwards.
  HDC dc = g.GetHDC();
  auto font = std::make_unique<Font>(dc, &logfont);
  g.ReleaseHDC(dc);
  return font;
}

std::unique_ptr<StringFormat> Centred() {
  // The alignments are set on a new StringFormat made from the generic typographic one, not on the
  // generic format itself.
  auto format = std::make_unique<StringFormat>(StringFormat::GenericTypographic());
  format->SetAlignment(StringAlignmentCenter);
  format->SetLineAlignment(StringAlignmentCenter);
  return format;
}

std::wstring FamilyOf(const Font& font) {
  // The buffer is LF_FACESIZE wide, the same limit as the face name in a LOGFONTW.
  WCHAR name[LF_FACESIZE];
  font.GetFamilyName(name);
  return name;
}

TEST(Font, FacesResolveToTheInstalledSubstitutes) {
  Bitmap bitmap(10, 10);
  Graphics g(&bitmap);
  EXPECT_EQ(FamilyOf(*MakeFont(g, L"Tahoma", 20, FW_NORMAL)), L"Tahoma");
  // Verdana is expected to come out as DejaVu Sans, and MS Shell Dlg as Tahoma.
  EXPECT_EQ(FamilyOf(*MakeFont(g, L"Verdana", 20, FW_NORMAL)), L"DejaVu Sans");
  EXPECT_EQ(FamilyOf(*MakeFont(g, L"MS Shell Dlg", 20, FW_NORMAL)), L"Tahoma");
}

TEST(Font, PositiveHeightIsTheCellHeight) {
  Bitmap bitmap(10, 10);
  Graphics g(&bitmap);
  for (const wchar_t* face : {L"Tahoma", L"Verdana"}) {
    const std::unique_ptr<Font> font = MakeFont(g, face, 30, FW_NORMAL);
    // A positive lfHeight of 30 is the cell height, so GetHeight at 96 dpi is 30 while GetSize,
    // the em, is smaller; a height of -30 instead makes the em exactly 30.
    EXPECT_NEAR(font->GetHeight(96), 30, 0.05) << face;
    EXPECT_LT(font->GetSize(), 30) << "the em is smaller than the cell";
    const std::unique_ptr<Font> em = MakeFont(g, face, -30, FW_NORMAL);
    EXPECT_EQ(em->GetSize(), 30);
    // The measured line is one cell high.
    RectF box;
    ASSERT_EQ(g.MeasureString(L"Hg", -1, font.get(), RectF(0, 0, 0, 0), StringFormat::GenericTypographic(), &box), Ok);
    EXPECT_NEAR(box.Height, 30, 1.0) << face;
  }
}

TEST(Font, FaceNameIsReadToAtMost31Characters) {
  Bitmap bitmap(10, 10);
  Graphics g(&bitmap);
  LOGFONTW logfont{};
  // With every slot filled by 'x', the font can only be built if the name is read to at most 31
  // characters.
  std::fill(std::begin(logfont.lfFaceName), std::end(logfont.lfFaceName), L'x');  // no terminator
  logfont.lfHeight = 12;
  HDC dc = g.GetHDC();
  Font font(dc, &logfont);
  g.ReleaseHDC(dc);
  EXPECT_TRUE(font.IsAvailable());
  // Without an HDC the font is refused with InvalidParameter and is not available.
  Font orphan(nullptr, &logfont);
  EXPECT_EQ(orphan.GetLastStatus(), InvalidParameter);
  EXPECT_FALSE(orphan.IsAvailable());
}

// Draws the text centred on (cx, cy) black on white and returns the bitmap.
std::unique_ptr<Bitmap> DrawCentred(const WCHAR* text, LONG height, LONG weight, REAL cx, REAL cy,
                                    const std::wstring& face = L"Tahoma") {
  // The white clear is the colour that FindInk and InkWeight treat as no ink.
  auto bitmap = std::make_unique<Bitmap>(200, 100);
  Graphics g(bitmap.get());
  g.Clear(Color::White);
  g.SetTextRenderingHint(TextRenderingHintAntiAlias);
  const std::unique_ptr<Font> font = MakeFont(g, face, height, weight);
  const std::unique_ptr<StringFormat> format = Centred();
  SolidBrush black(Color::Black);
  // A zero-sized layout rectangle at (cx, cy) with centre alignment both ways puts the text's
  // centre on that point.
  EXPECT_EQ(g.DrawString(text, -1, font.get(), RectF(cx, cy, 0, 0), format.get(), &black), Ok);
  return bitmap;
}

TEST(DrawString, CentresTheMeasuredBoxOnThePoint) {
  Bitmap bitmap(10, 10);
  Graphics g(&bitmap);
  const std::unique_ptr<Font> font = MakeFont(g, L"Tahoma", 30, FW_NORMAL);
  const std::unique_ptr<StringFormat> format = Centred();
  for (const WCHAR* text : {L"W", L"Orvane", L"3"}) {
    RectF box;
    // For each text the centre of the measured box must lie within 0.01 of the point (100, 50).
    ASSERT_EQ(g.MeasureString(text, -1, font.get(), RectF(100, 50, 0, 0), format.get(), &box), Ok);
    EXPECT_NEAR(box.X + box.Width / 2, 100, 0.01) << "centre x";
    EXPECT_NEAR(box.Y + box.Height / 2, 50, 0.01) << "centre y";
    EXPECT_GT(box.Width, 5);
  }
}

TEST(DrawString, InkSitsAroundThePointItIsCentredOn) {
  const std::unique_ptr<Bitmap> bitmap = DrawCentred(L"H", 40, FW_NORMAL, 100, 50);
  const orvane::test::InkBox ink = FindInk(*bitmap, Color::White);
  ASSERT_FALSE(ink.Empty());
  EXPECT_NEAR(ink.CenterX(), 100, 1.5);
  // A capital sits above the middle of its cell (the descent lies below it).
  EXPECT_LT(ink.top, 50);
  // The ink must reach below 45 and its centre must stay within 6 pixels of 50, so the glyph is
  // not thrown far from its cell.
  EXPECT_GT(ink.bottom, 45);
  EXPECT_NEAR(ink.CenterY(), 50, 6);
}

TEST(DrawString, BoldIsHeavierThanRegular) {
  const long long regular = InkWeight(*DrawCentred(L"Orvane", 30, FW_NORMAL, 100, 50), Color::White);
  const long long bold = InkWeight(*DrawCentred(L"Orvane", 30, FW_BOLD, 100, 50), Color::White);
  // Bold must have more than 1.2 times the ink of regular; for example, 1000 regular units need at
  // least 1201 in bold.
  EXPECT_GT(bold, regular * 1.2);
}

TEST(DrawString, ChineseTextFallsBackToAFaceWithItsGlyphs) {
  const std::unique_ptr<Bitmap> bitmap = DrawCentred(L"航向陀螺仪", 24, FW_NORMAL, 100, 50);
  const orvane::test::InkBox ink = FindInk(*bitmap, Color::White);
  ASSERT_FALSE(ink.Empty());
  // Drawn glyphs are wider than 80 pixels in total.
  EXPECT_GT(ink.right - ink.left, 80) << "five wide glyphs, not empty boxes";
}

TEST(DrawString, TheSameCallDrawsTheSamePixels) {
  const std::unique_ptr<Bitmap> a = DrawCentred(L"www.orvane.example", 14, FW_NORMAL, 100, 50);
  const std::unique_ptr<Bitmap> b = DrawCentred(L"www.orvane.example", 14, FW_NORMAL, 100, 50);
  // Two identical draws must not differ by even one level in any channel.
  EXPECT_EQ(orvane::test::MaxImageDifference(*a, *b), 0);
}

TEST(DrawString, RefusesMissingPartsAndDrawsNothing) {
  Bitmap bitmap(50, 50);
  Graphics g(&bitmap);
  const std::unique_ptr<Font> font = MakeFont(g, L"Tahoma", 20, FW_NORMAL);
  SolidBrush black(Color::Black);
  const RectF at(25, 25, 0, 0);
  EXPECT_EQ(g.DrawString(nullptr, -1, font.get(), at, nullptr, &black), InvalidParameter);
  EXPECT_EQ(g.DrawString(L"x", -1, nullptr, at, nullptr, &black), InvalidParameter);
  EXPECT_EQ(g.DrawString(L"x", -1, font.get(), at, nullptr, nullptr), InvalidParameter);
  // A length of -1 means the string ends at its terminator; -2 is not a valid length and is
  // refused.
  EXPECT_EQ(g.DrawString(L"x", -2, font.get(), at, nullptr, &black), InvalidParameter);
  const REAL nan = std::numeric_limits<REAL>::quiet_NaN();
  EXPECT_EQ(g.DrawString(L"x", -1, font.get(), RectF(nan, 0, 0, 0), nullptr, &black), InvalidParameter);
  RectF box(1, 2, 3, 4);
  EXPECT_EQ(g.MeasureString(nullptr, -1, font.get(), at, nullptr, &box), InvalidParameter);
  EXPECT_EQ(box.X, 1) << "a refused measure leaves the box alone";
  // FindInk against 0 finds no pixel other than transparent, so none of the refused calls drew
  // anything.
  EXPECT_TRUE(FindInk(bitmap, 0).Empty());
}

TEST(DrawString, MeasuresOnTheDesktopGraphicsWithoutDrawing) {
  Graphics desktop(GetDesktopWindow());
  // The desktop graphics reports 96 dpi, the resolution the other tests assume when calling
  // GetHeight(96).
  EXPECT_EQ(desktop.GetDpiX(), 96);
  HDC dc = desktop.GetHDC();
  const LOGFONTW logfont = Logfont(L"Tahoma", 20, FW_NORMAL);
  Font font(dc, &logfont);
  desktop.ReleaseHDC(dc);
  RectF box;
  EXPECT_EQ(desktop.MeasureString(L"abc", -1, &font, RectF(0, 0, 0, 0), nullptr, &box), Ok);
  EXPECT_GT(box.Width, 10);
  SolidBrush black(Color::Black);
  // The same graphics that measured "abc" returns NotImplemented when asked to draw it.
  EXPECT_EQ(desktop.DrawString(L"abc", -1, &font, PointF(0, 0), nullptr, &black), NotImplemented);
}

}  // namespace
