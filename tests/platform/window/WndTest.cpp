// CWnd's timers, control binding, family, geometry, window longs and text,
// on static controls in a host window.

#include <gtest/gtest.h>

#include <vector>

#include "platform/window/DataExchange.h"
#include "tests/platform/window/ControlHost.h"
#include "tests/support/EventLoop.h"

namespace orvane::test {
namespace {

using namespace std::chrono_literals;

class ProbeStatic : public CStatic {
 public:
  ~ProbeStatic() override { DestroyWindow(); }
  std::vector<UINT_PTR> ticks;
  int killAfter = -1;  // kills the ticking timer after this many ticks
  HWND boundWhenPresubclassed = nullptr;
  int presubclassCalls = 0;

  using CWnd::KillTimer;

 protected:
  void OnTimer(UINT_PTR id) override {
    ticks.push_back(id);
    if (static_cast<int>(ticks.size()) == killAfter) KillTimer(id);
  }
  void PreSubclassWindow() override {
    ++presubclassCalls;
    boundWhenPresubclassed = m_hWnd;
  }
};

TEST(WindowTimers, TickOnTheMainThreadUntilKilledEvenFromTheirOwnTick) {
  ControlHost host;
  ProbeStatic control;
  ASSERT_TRUE(control.Create(L"tick", SS_LEFT | WS_VISIBLE, RECT{10, 10, 60, 30}, &host.window, 5));
  control.killAfter = 3;
  EXPECT_EQ(control.SetTimer(7, 10, nullptr), 7u);
  ASSERT_TRUE(WaitFor([&] { return control.ticks.size() >= 3; }));
  WaitFor([] { return false; }, 100ms);
  EXPECT_EQ(control.ticks, (std::vector<UINT_PTR>{7, 7, 7})) << "no tick after the kill";
  EXPECT_FALSE(control.KillTimer(7)) << "already gone";

  EXPECT_EQ(control.SetTimer(0, 10, nullptr), 0u);
  int callback = 0;
  EXPECT_EQ(control.SetTimer(8, 10, &callback), 0u) << "only OnTimer is supported";
  ProbeStatic windowless;
  EXPECT_EQ(windowless.SetTimer(7, 10, nullptr), 0u);
}

TEST(WindowTimers, GoWithTheWindow) {
  ControlHost host;
  ProbeStatic control;
  ASSERT_TRUE(control.Create(L"tick", SS_LEFT | WS_VISIBLE, RECT{10, 10, 60, 30}, &host.window, 5));
  control.SetTimer(1, 10, nullptr);
  control.SetTimer(2, 10, nullptr);
  ASSERT_TRUE(WaitFor([&] { return control.ticks.size() >= 2; }));
  control.DestroyWindow();
  const std::size_t ticked = control.ticks.size();
  WaitFor([] { return false; }, 60ms);
  EXPECT_EQ(control.ticks.size(), ticked);
  EXPECT_FALSE(control.KillTimer(1));
}

TEST(ControlBinding, BindsOnceAndCallsPreSubclassWindowWithTheWindowSet) {
  ControlHost host;
  HWND label = host.AddStatic(1001, SS_LEFT, L"first", RECT{10, 10, 100, 30});
  HWND second = host.AddStatic(1002, SS_LEFT, L"second", RECT{10, 40, 100, 60});

  EXPECT_EQ(host.window.GetDlgItem(1002)->GetSafeHwnd(), second);
  EXPECT_EQ(CWnd::FromHandle(second), nullptr) << "the wrapper does not bind the control";
  std::wstring text;
  host.window.GetDlgItem(1002)->GetWindowText(text);
  EXPECT_EQ(text, L"second") << "an unbound control answers through a wrapper";
  EXPECT_EQ(host.window.GetDlgItem(1003), nullptr);

  ProbeStatic control;
  CDataExchange exchange{FALSE, &host.window};
  DDX_Control(&exchange, 1001, control);
  DDX_Control(&exchange, 1001, control);
  EXPECT_EQ(control.presubclassCalls, 1);
  EXPECT_EQ(control.boundWhenPresubclassed, label);
  EXPECT_EQ(host.window.GetDlgItem(1001), &control);
  EXPECT_EQ(control.GetParent(), &host.window);

  ProbeStatic other;
  EXPECT_FALSE(other.SubclassDlgItem(1001, &host.window)) << "already bound";
  EXPECT_FALSE(other.SubclassDlgItem(1003, &host.window)) << "no such control";
  EXPECT_EQ(other.presubclassCalls, 0);
}

TEST(WindowGeometry, ABorderSitsOutsideTheClientAreaAndPositionsAreInParentClientCoordinates) {
  ControlHost host;
  ProbeStatic control;
  ASSERT_TRUE(control.Create(L"framed", SS_LEFT | WS_BORDER | WS_VISIBLE, RECT{20, 30, 120, 60}, &host.window, 3));
  RECT window, client;
  control.GetWindowRect(&window);
  control.GetClientRect(&client);
  EXPECT_EQ(window.right - window.left, 100);
  EXPECT_EQ(client.right, 98);
  EXPECT_EQ(client.bottom, 28);
  POINT origin{0, 0};
  control.ClientToScreen(&origin);
  EXPECT_EQ(origin.x, window.left + 1);
  EXPECT_EQ(origin.y, window.top + 1);
  host.window.ScreenToClient(&window);
  EXPECT_EQ(window.left, 20);
  EXPECT_EQ(window.top, 30);

  control.MoveWindow(40, 50, 60, 20);
  control.SetWindowPos(nullptr, 0, 0, 80, 24, SWP_NOMOVE | SWP_NOZORDER);
  control.GetWindowRect(&window);
  host.window.ScreenToClient(&window);
  EXPECT_EQ(window.left, 40);
  EXPECT_EQ(window.top, 50);
  EXPECT_EQ(window.right, 120);
  EXPECT_EQ(window.bottom, 74);
  control.GetClientRect(&client);
  EXPECT_EQ(client.right, 78) << "any thread reads the new size";
}

TEST(WindowGeometry, AHiddenWindowAnswersItsNewClientSizeAtOnce) {
  // Qt tells a hidden widget its new size only once it is shown; the client
  // rectangle, read by other threads and by sizing code, must not wait.
  QWidget hidden;
  CWnd parent;
  ASSERT_TRUE(parent.Attach(HandleOfWidget(&hidden)));
  ProbeStatic control;
  ASSERT_TRUE(control.Create(L"hidden", SS_LEFT, RECT{0, 0, 100, 20}, &parent, 4));
  control.MoveWindow(5, 5, 60, 30);
  RECT client;
  control.GetClientRect(&client);
  EXPECT_EQ(client.right, 60);
  EXPECT_EQ(client.bottom, 30);
  control.SetWindowPos(nullptr, 0, 0, 70, 12, SWP_NOMOVE | SWP_NOZORDER);
  control.GetClientRect(&client);
  EXPECT_EQ(client.right, 70);
  EXPECT_EQ(client.bottom, 12);
  control.DestroyWindow();
  parent.Detach();
}

TEST(WindowLongs, StyleIdAndVisibility) {
  ControlHost host;
  HWND label = host.AddStatic(1001, SS_CENTER, L"text", RECT{10, 10, 100, 30});
  EXPECT_EQ(GetWindowLong(label, GWL_STYLE), static_cast<LONG>(SS_CENTER | WS_VISIBLE));
  EXPECT_EQ(SetWindowLong(label, GWL_STYLE, static_cast<LONG>(SS_RIGHT | SS_NOTIFY)),
            static_cast<LONG>(SS_CENTER | WS_VISIBLE));
  EXPECT_EQ(GetWindowLong(label, GWL_STYLE), static_cast<LONG>(SS_RIGHT | SS_NOTIFY | WS_VISIBLE));
  EXPECT_EQ(GetWindowLong(label, GWL_ID), 1001);

  CWnd* control = host.window.GetDlgItem(1001);
  EXPECT_TRUE(control->ShowWindow(SW_HIDE));
  EXPECT_EQ(control->GetStyle() & WS_VISIBLE, 0u);
  EXPECT_FALSE(control->ShowWindow(SW_SHOW));

  EXPECT_EQ(GetWindowLong(nullptr, GWL_STYLE), 0);
  EXPECT_EQ(GetWindowLong(GetDesktopWindow(), GWL_STYLE), 0);
  EXPECT_EQ(GetWindowLong(label, 12345), 0);
}

TEST(WindowText, IsCopiedWithinTheBuffer) {
  ControlHost host;
  host.AddStatic(1001, SS_LEFT, L"Orvane", RECT{10, 10, 100, 30});
  CWnd* control = host.window.GetDlgItem(1001);
  WCHAR buffer[4] = {L'x', L'x', L'x', L'x'};
  EXPECT_EQ(control->GetWindowText(buffer, 4), 3);
  EXPECT_EQ(std::wstring(buffer), L"Orv");
  EXPECT_EQ(control->GetWindowText(buffer, 0), 0);
  control->SetWindowText(nullptr);
  EXPECT_EQ(control->GetWindowTextLength(), 0);
}

}  // namespace
}  // namespace orvane::test
