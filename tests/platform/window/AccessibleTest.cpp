// Windows described to assistive technology by their objects: the role,
// name, description, a read-only value and a Press action done later from
// the event loop; a control Qt described before its object came; and the
// events NotifyWinEvent tells to the process's hooks, with what
// SystemParametersInfo says of a screen reader.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <vector>

#include "platform/window/Accessible.h"
#include "tests/platform/window/ControlHost.h"
#include "tests/support/EventLoop.h"

namespace orvane::test {
namespace {

class DescribedDial : public CWnd {
 public:
  ~DescribedDial() override { DestroyWindow(); }
  double value = 72;
  bool pressable = false;
  int pressed = 0;

  UINT AccessibleRole() const override { return ROLE_SYSTEM_DIAL; }
  std::wstring AccessibleDescription() const override { return L"degrees"; }
  BOOL AccessibleValue(double* now, double* minimum, double* maximum) const override {
    *now = value;
    *minimum = 0;
    *maximum = 360;
    return TRUE;
  }
  BOOL AccessibleHasDefaultAction() const override { return pressable; }
  void AccessibleDoDefaultAction() override { ++pressed; }
};

BOOL MakeDial(DescribedDial& dial, ControlHost& host) {
  const WCHAR* windowClass = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
  return dial.CreateEx(0, windowClass, L"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 110}, &host.window, 5001);
}

TEST(Accessibility, AWindowIsDescribedByItsObject) {
  ControlHost host;
  DescribedDial dial;
  ASSERT_TRUE(MakeDial(dial, host));
  dial.SetWindowText(L"航向");
  QAccessibleInterface* described = QAccessible::queryAccessibleInterface(WidgetOfHandle(dial.GetSafeHwnd()));
  ASSERT_NE(described, nullptr);
  EXPECT_EQ(described->role(), QAccessible::Dial);
  EXPECT_EQ(described->text(QAccessible::Name), QStringLiteral("航向"));
  EXPECT_EQ(described->text(QAccessible::Description), QStringLiteral("degrees"));
  QAccessibleValueInterface* value = described->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->currentValue().toDouble(), 72.0);
  EXPECT_EQ(value->minimumValue().toDouble(), 0.0);
  EXPECT_EQ(value->maximumValue().toDouble(), 360.0);
  value->setCurrentValue(10.0);
  EXPECT_EQ(dial.value, 72.0) << "read only";
  dial.value = 90;
  EXPECT_EQ(value->currentValue().toDouble(), 90.0) << "asked of the object each time";

  QAccessibleActionInterface* actions = described->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  dial.pressable = true;
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
            (QStringList{QStringLiteral("Return"), QStringLiteral("Space")}));
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(dial.pressed, 0) << "not inside assistive technology's request";
  EXPECT_TRUE(WaitFor([&] { return dial.pressed == 1; }));

  // A window whose object gives no role keeps Qt's own description.
  EXPECT_NE(QAccessible::queryAccessibleInterface(&host.widget)->role(), QAccessible::Dial);
}

class DescribedLink : public CStatic {
 public:
  ~DescribedLink() override { DestroyWindow(); }
  UINT AccessibleRole() const override { return ROLE_SYSTEM_LINK; }
};

TEST(Accessibility, AControlDescribedBeforeItsObjectCameIsDescribedAgain) {
  ControlHost host;
  HWND control = host.AddStatic(1001, SS_LEFT, L"www.orvane.example", RECT{10, 10, 150, 30});
  QWidget* widget = WidgetOfHandle(control);
  ASSERT_EQ(QAccessible::queryAccessibleInterface(widget)->role(), QAccessible::StaticText);
  DescribedLink link;
  ASSERT_TRUE(link.SubclassWindow(control));
  QAccessibleInterface* described = QAccessible::queryAccessibleInterface(widget);
  EXPECT_EQ(described->role(), QAccessible::Link);
  EXPECT_EQ(described->text(QAccessible::Name), QStringLiteral("www.orvane.example"));
}

struct Heard {
  DWORD event;
  HWND window;
  LONG objectId;
};
std::vector<Heard> heard;
void Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG objectId, LONG, DWORD, DWORD) {
  heard.push_back({event, window, objectId});
}

TEST(Accessibility, HooksHearTheEventsOfTheirRangeUntilUnhooked) {
  ControlHost host;
  DescribedDial dial;
  ASSERT_TRUE(MakeDial(dial, host));
  EXPECT_EQ(SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, Hear, 0, 0, 0), nullptr)
      << "an empty range";
  EXPECT_EQ(SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, nullptr, 0, 0, 0), nullptr);
  HWINEVENTHOOK values = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, Hear, 0, 0,
                                         WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(values, nullptr);
  heard.clear();
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, dial.GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, dial.GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].event, EVENT_OBJECT_VALUECHANGE);
  EXPECT_EQ(heard[0].window, dial.GetSafeHwnd());
  EXPECT_EQ(heard[0].objectId, OBJID_CLIENT);
  EXPECT_TRUE(UnhookWinEvent(values));
  EXPECT_FALSE(UnhookWinEvent(values));
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, dial.GetSafeHwnd(), OBJID_CLIENT, CHILDID_SELF);
  EXPECT_EQ(heard.size(), 1u);
}

TEST(Accessibility, AScreenReaderIsThereWhenItListensOrWasSaidToBe) {
  BOOL there = TRUE;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETSCREENREADER, 0, &there, 0));
  EXPECT_EQ(there, QAccessible::isActive() ? TRUE : FALSE);
  ASSERT_TRUE(SystemParametersInfo(SPI_SETSCREENREADER, TRUE, nullptr, 0));
  ASSERT_TRUE(SystemParametersInfo(SPI_GETSCREENREADER, 0, &there, 0));
  EXPECT_TRUE(there);
  ASSERT_TRUE(SystemParametersInfo(SPI_SETSCREENREADER, FALSE, nullptr, 0));
  ASSERT_TRUE(SystemParametersInfo(SPI_GETSCREENREADER, 0, &there, 0));
  EXPECT_EQ(there, QAccessible::isActive() ? TRUE : FALSE);
  EXPECT_FALSE(SystemParametersInfo(SPI_GETSCREENREADER, 0, nullptr, 0));
  EXPECT_FALSE(SystemParametersInfo(0x1234, 0, &there, 0));
}

}  // namespace
}  // namespace orvane::test
