// Tooltips: one tool per window, its text changed in place, and a window
// that goes before its tooltip control.

#include <gtest/gtest.h>

#include "platform/window/ToolTip.h"
#include "tests/platform/window/ControlHost.h"

namespace orvane::test {
namespace {

TEST(ToolTips, ShowTheToolTextOnItsWindowAndForgetGoneWindows) {
  ControlHost host;
  CStatic control;
  ASSERT_TRUE(control.Create(L"Tool", SS_LEFT | WS_VISIBLE, RECT{10, 10, 110, 30}, &host.window, 1001));
  QWidget* widget = WidgetOfHandle(control.GetSafeHwnd());

  CToolTipCtrl tips;
  EXPECT_FALSE(tips.AddTool(&control, L"early", nullptr, 1)) << "not created yet";
  ASSERT_TRUE(tips.Create(&control));
  ASSERT_TRUE(tips.AddTool(&control, L"first", nullptr, 1));
  EXPECT_FALSE(tips.AddTool(&control, L"again", nullptr, 1));
  EXPECT_EQ(widget->toolTip(), QStringLiteral("first"));
  tips.UpdateTipText(L"second", &control, 1);
  EXPECT_EQ(tips.GetText(&control, 1), L"second");
  EXPECT_EQ(widget->toolTip(), QStringLiteral("second"));
  tips.UpdateTipText(L"unknown", &control, 2);
  EXPECT_EQ(tips.GetToolCount(), 1);

  control.DestroyWindow();
  tips.UpdateTipText(L"third", &control, 1);
  EXPECT_EQ(tips.GetText(&control, 1), L"");
  EXPECT_TRUE(tips.DestroyWindow());
}

TEST(ToolTips, DestroyingTheControlTakesItsTipsAway) {
  ControlHost host;
  CStatic control;
  ASSERT_TRUE(control.Create(L"Tool", SS_LEFT | WS_VISIBLE, RECT{10, 10, 110, 30}, &host.window, 1001));
  {
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&control));
    tips.AddTool(&control, L"tip", nullptr, 1);
  }
  EXPECT_TRUE(WidgetOfHandle(control.GetSafeHwnd())->toolTip().isEmpty());
}

}  // namespace
}  // namespace orvane::test
