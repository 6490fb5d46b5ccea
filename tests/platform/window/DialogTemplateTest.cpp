// Dialog templates: what a template says, what is refused, and the
// dialog-unit mapping.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/window/DialogTemplate.h"
#include "platform/window/Static.h"

namespace {

std::optional<DialogTemplate> Parse(const std::string& json) { return ParseDialogTemplate(json.data(), json.size()); }

TEST(DialogTemplate, ReadsFrameCaptionFontAndControls) {
  const auto dialog = LoadDialogTemplate(900);
  ASSERT_TRUE(dialog.has_value());
  EXPECT_EQ(dialog->style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT);
  EXPECT_EQ(dialog->exStyle, 0u);
  EXPECT_EQ(dialog->cx, 210);
  EXPECT_EQ(dialog->cy, 193);
  EXPECT_EQ(dialog->caption, L"测试 dialog");
  EXPECT_EQ(dialog->pointSize, 9);
  EXPECT_EQ(dialog->typeface, L"MS Shell Dlg");
  ASSERT_EQ(dialog->items.size(), 4u);
  const DialogItemTemplate& placeholder = dialog->items[0];
  EXPECT_EQ(placeholder.windowClass, L"STATIC");
  EXPECT_EQ(placeholder.id, 1000);
  EXPECT_EQ(placeholder.style, WS_CHILD | WS_GROUP | SS_LEFT);
  EXPECT_EQ(placeholder.text, L"");
  EXPECT_EQ(dialog->items[1].text, L"Label");
  EXPECT_EQ(dialog->items[2].style, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
  EXPECT_EQ(dialog->items[3].x, 152);
  EXPECT_EQ(dialog->items[3].cy, 14);
}

TEST(DialogTemplate, MissingOrBrokenResourcesGiveNothing) {
  EXPECT_FALSE(LoadDialogTemplate(999).has_value());  // no such resource
  EXPECT_FALSE(LoadDialogTemplate(902).has_value());  // an unknown style name
}

TEST(DialogTemplate, AnythingAmissRefusesTheWholeTemplate) {
  const char* const refused[] = {
        "", "not json", "[]", R"({"rect": [0, 0, 10, 10]} trailing)",
        R"({"rect": [0, 0, 10]})",                                   // three numbers
        R"({"rect": [0, 0, 10, -1]})",                               // a negative size
        R"({"rect": [0, 0, 10, 1.5]})",                              // not whole
        R"({"rect": [0, 0, 40000, 10]})",                            // beyond 16 bits
        R"({"rect": [0, 0, 10, 10], "colour": 3})",                  // an unknown key
        R"({"rect": [0, 0, 10, 10], "style": "WS_POPUP"})",          // styles are a list
        R"({"rect": [0, 0, 10, 10], "style": [7]})",                 // of names
        R"({"rect": [0, 0, 10, 10], "exStyle": ["WS_POPUP"]})",      // not an extended style
        R"({"rect": [0, 0, 10, 10], "caption": 5})",
        R"({"rect": [0, 0, 10, 10], "font": {"points": 9, "face": "Tahoma"}})",  // no DS_SETFONT
        R"({"rect": [0, 0, 10, 10], "style": ["DS_SETFONT"]})",                 // DS_SETFONT, no font
        R"({"rect": [0, 0, 10, 10], "style": ["DS_SETFONT"], "font": {"points": 0, "face": "Tahoma"}})",
        R"({"rect": [0, 0, 10, 10], "controls": {}})",
        R"({"rect": [0, 0, 10, 10], "controls": [{"class": "EDIT", "id": 1, "rect": [0, 0, 1, 1]}]})",
        R"({"rect": [0, 0, 10, 10], "controls": [{"class": "STATIC", "id": 70000, "rect": [0, 0, 1, 1]}]})",
        R"({"rect": [0, 0, 10, 10], "controls": [{"class": "STATIC", "id": 1, "rect": [0, 0, 1, 1], "icon": 0}]})",
        R"({"rect": [0, 0, 10, 10], "controls": [{"class": "STATIC", "id": 1}]})"};
  for (const char* json : refused) EXPECT_FALSE(Parse(json).has_value()) << json;
}

TEST(DialogTemplate, AMinimalTemplateNeedsOnlyItsBox) {
  const auto dialog = Parse(R"({"rect": [-5, 3, 10, 20]})");
  ASSERT_TRUE(dialog.has_value());
  EXPECT_EQ(dialog->x, -5);
  EXPECT_EQ(dialog->cy, 20);
  EXPECT_TRUE(dialog->items.empty());
}

// Position and size are each rounded, half away from zero.
TEST(DialogTemplate, DialogUnitsMapWithSixByThirteenBaseUnits) {
  struct {
    int x, y, cx, cy;
    RECT pixels;
  } const cases[] = {
      {0, 0, 210, 193, {0, 0, 315, 314}},     // the main dialog
      {10, 4, 188, 150, {15, 7, 297, 251}},   // the gauge's place
      {12, 165, 71, 8, {18, 268, 125, 281}},  // the web link
      {1, 1, 1, 1, {2, 2, 4, 4}},             // 1.5 and 1.625
      {-1, -4, 0, 0, {-2, -7, -2, -7}},
  };
  for (const auto& c : cases) {
    const RECT r = DialogUnitsToPixels(c.x, c.y, c.cx, c.cy);
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
              (std::array{c.pixels.left, c.pixels.top, c.pixels.right, c.pixels.bottom}))
        << c.x << ", " << c.y << ", " << c.cx << ", " << c.cy;
  }
}

}  // namespace
