// CFont, the stock fonts, a window's font and measuring text.

#include <gtest/gtest.h>

#include "platform/window/Font.h"
#include "tests/platform/window/ControlHost.h"

namespace orvane::test {
namespace {

TEST(StockFonts, TheDefaultGuiFontIsTheDialogFont) {
  CFont* font = CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  ASSERT_NE(font, nullptr);
  LOGFONTW logfont{};
  ASSERT_TRUE(font->GetLogFont(&logfont));
  EXPECT_EQ(std::wstring(logfont.lfFaceName), L"Tahoma");
  EXPECT_EQ(logfont.lfHeight, -12);
  EXPECT_EQ(logfont.lfUnderline, 0);
  EXPECT_EQ(CFont::FromHandle(static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT))), font);
  EXPECT_NE(GetStockObject(NULL_BRUSH), nullptr);
  EXPECT_EQ(GetStockObject(9999), nullptr);
}

TEST(WindowFont, IsWhatWasSetUntilThatFontGoesAndMeasuresText) {
  ControlHost host;
  host.AddStatic(1001, SS_LEFT, L"Orvane", RECT{10, 10, 200, 40});
  CWnd* control = host.window.GetDlgItem(1001);
  EXPECT_EQ(control->GetFont(), nullptr) << "a new control has no font set";

  LOGFONTW logfont{};
  CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))->GetLogFont(&logfont);
  logfont.lfUnderline = 1;
  auto underlined = std::make_unique<CFont>();
  ASSERT_TRUE(underlined->CreateFontIndirect(&logfont));
  EXPECT_FALSE(underlined->CreateFontIndirect(&logfont)) << "one font per object";
  LOGFONTW back{};
  underlined->GetLogFont(&back);
  EXPECT_EQ(back.lfUnderline, 1);

  control->SetFont(underlined.get());
  EXPECT_EQ(control->GetFont(), underlined.get());
  EXPECT_TRUE(WidgetOfHandle(control->GetSafeHwnd())->font().underline());

  CClientDC dc(control);
  const SIZE shortText = dc.GetTextExtent(L"Orv");
  const SIZE longText = dc.GetTextExtent(L"Orvane Orvane");
  EXPECT_GT(longText.cx, 2 * shortText.cx);
  EXPECT_GE(shortText.cy, 12);
  EXPECT_EQ(dc.GetTextExtent(nullptr, 5).cx, 0);

  underlined.reset();
  EXPECT_EQ(control->GetFont(), nullptr) << "the font is gone";
  EXPECT_TRUE(WidgetOfHandle(control->GetSafeHwnd())->font().underline()) << "the control keeps its look";
  EXPECT_GT(dc.GetTextExtent(L"Orv").cx, 0) << "a context keeps what it measures with";
}

}  // namespace
}  // namespace orvane::test
