// The heading gauge and assistive technology: a dial whose value is what
// the card shows, told at most twice a second while it turns and once it
// rests, and only while a screen reader is there (no timer runs otherwise);
// its description follows the live heading's reference and flag, told once
// per change, and the navigation marks, told at most twice a second.

#include <gtest/gtest.h>

#include <QWidget>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "gauge/Gauge.h"
#include "platform/window/Accessible.h"
#include "platform/window/private/WindowWidget.h"
#include "tests/support/EventLoop.h"

namespace orvane::test {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

struct Telling {
  DWORD event;
  double value;
  Clock::time_point at;
  std::wstring description;
};
std::vector<Telling> told;
void Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG, LONG, DWORD, DWORD) {
  double value = -1, minimum = 0, maximum = 0;
  std::wstring description;
  if (CWnd* owner = CWnd::FromHandle(window)) {
    owner->AccessibleValue(&value, &minimum, &maximum);
    description = owner->AccessibleDescription();
  }
  told.push_back({event, value, Clock::now(), description});
}

class GaugeAccessibility : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(400, 300);
    host.show();
    ASSERT_TRUE(hostWindow.Attach(HandleOfWidget(&host)));
    ASSERT_TRUE(gauge.Create(&hostWindow, RECT{10, 10, 292, 254}, 1234));
    ASSERT_TRUE(WaitFor([&] { return gauge.started == TRUE; }, milliseconds(10000)));
    hook = SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, Hear, 0, 0, 0);
    told.clear();
  }
  void TearDown() override {
    UnhookWinEvent(hook);
    SystemParametersInfo(SPI_SETSCREENREADER, FALSE, nullptr, 0);
    gauge.DestroyWindow();
    hostWindow.Detach();
  }
  bool Shows(double angle) { return gauge.shownAngle.load() == angle; }
  bool TimerRuns() { return !gauge.GetSafeHwnd()->timers.empty(); }
  static std::vector<Telling> Told(DWORD event) {
    std::vector<Telling> only;
    for (const Telling& each : told)
      if (each.event == event) only.push_back(each);
    return only;
  }

  QWidget host;
  CWnd hostWindow;
  GaugeWindow<CGauge> gauge;
  HWINEVENTHOOK hook = nullptr;
};

TEST_F(GaugeAccessibility, ATurnIsToldAtMostTwiceASecondAndWhenTheCardRests) {
  ASSERT_TRUE(SystemParametersInfo(SPI_SETSCREENREADER, TRUE, nullptr, 0));
  const Clock::time_point start = Clock::now();
  gauge.SetValue(50);  // 0 -> 180 degrees, over a second of frames
  ASSERT_TRUE(WaitFor([&] { return Shows(180); }, milliseconds(10000)));
  ASSERT_TRUE(WaitFor([&] { return !TimerRuns(); }, milliseconds(3000))) << "the turn timer never stopped";
  const std::vector<Telling> values = Told(EVENT_OBJECT_VALUECHANGE);
  ASSERT_GE(values.size(), 2u) << "told during the turn and at rest";
  EXPECT_EQ(values.back().value, 180.0) << "the rest is told last";
  for (std::size_t i = 1; i < values.size(); ++i)
    EXPECT_GE(values[i].at - values[i - 1].at, milliseconds(400)) << "told more than twice a second";
  const double seconds = std::chrono::duration<double>(values.back().at - start).count();
  EXPECT_LE(static_cast<double>(values.size()), seconds * 2 + 1);
  WaitFor([] { return false; }, milliseconds(700));
  EXPECT_EQ(Told(EVENT_OBJECT_VALUECHANGE).size(), values.size()) << "nothing told at rest";
}

TEST_F(GaugeAccessibility, WithoutAScreenReaderNothingIsToldAndNoTimerRuns) {
  BOOL listening = FALSE;
  SystemParametersInfo(SPI_GETSCREENREADER, 0, &listening, 0);
  if (listening) GTEST_SKIP() << "assistive technology listens on this desktop";
  gauge.SetValue(50);
  EXPECT_FALSE(TimerRuns());
  ASSERT_TRUE(WaitFor([&] { return Shows(180); }, milliseconds(10000)));
  EXPECT_FALSE(TimerRuns());
  EXPECT_TRUE(Told(EVENT_OBJECT_VALUECHANGE).empty());
  double value = 0, minimum = -1, maximum = -1;
  ASSERT_TRUE(gauge.AccessibleValue(&value, &minimum, &maximum));
  EXPECT_EQ(value, 180.0) << "the card's angle, asked or not";
  EXPECT_EQ(minimum, 0.0);
  EXPECT_EQ(maximum, 360.0);
}

TEST_F(GaugeAccessibility, TheLiveHeadingsValueAndDescription) {
  EXPECT_EQ(gauge.AccessibleRole(), ROLE_SYSTEM_DIAL);
  EXPECT_EQ(gauge.AccessibleDescription(), L"degrees");
  gauge.SetHeadingValid(false);
  EXPECT_EQ(gauge.AccessibleDescription(), L"degrees; HDG flag: no valid heading");
  gauge.SetHeading(90);  // the card turns counterclockwise by 90: the value is the heading
  EXPECT_EQ(gauge.AccessibleDescription(), L"degrees, true heading");
  ASSERT_TRUE(WaitFor([&] { return Shows(270); }, milliseconds(10000)));
  double value = 0, minimum = 0, maximum = 0;
  gauge.AccessibleValue(&value, &minimum, &maximum);
  EXPECT_EQ(value, 90.0);
  gauge.SetHeading(91);  // the same description: not told again
  gauge.SetHeadingReference(HeadingReference::Magnetic);
  EXPECT_EQ(gauge.AccessibleDescription(), L"degrees, magnetic heading");
  gauge.SetHeadingValid(false);
  EXPECT_EQ(gauge.AccessibleDescription(), L"degrees; HDG flag: no valid heading");
  gauge.SetHeadingValid(false);
  EXPECT_EQ(Told(EVENT_OBJECT_DESCRIPTIONCHANGE).size(), 4u) << "flag, heading, magnetic, flag: once each";
  gauge.SetValue(20);  // the demo again: the card's angle, and no heading to describe
  EXPECT_EQ(gauge.AccessibleDescription(), L"degrees");
  ASSERT_TRUE(WaitFor([&] { return Shows(72); }, milliseconds(10000)));
  gauge.AccessibleValue(&value, &minimum, &maximum);
  EXPECT_EQ(value, 72.0);
}

// The marks in words after the heading's; a feed that changes them every
// 20 ms is told of at most twice a second, its last words once the pause is
// over; the flag is told at once all the same.
TEST_F(GaugeAccessibility, TheMarksAreDescribedAndToldAtMostTwiceASecond) {
  gauge.SetHeading(90);
  gauge.SetNavigationMarks(NavigationMarks{123.0, 6.2, 120.0, 12.0});
  EXPECT_EQ(gauge.AccessibleDescription(),
            L"degrees, true heading; course over ground 123 degrees at 6.2 knots, bug 120 degrees, turning to "
            L"starboard 12 degrees a minute");
  const Clock::time_point start = Clock::now();
  for (int reading = 1; reading <= 60; ++reading) {
    gauge.SetNavigationMarks(NavigationMarks{123.0 + reading, std::nullopt, std::nullopt, -2.0});
    WaitFor([] { return false; }, milliseconds(20));  // the next reading's time; the timers run meanwhile
  }
  const std::wstring last = L"degrees, true heading; course over ground 183 degrees, turning to port 2 degrees a minute";
  EXPECT_EQ(gauge.AccessibleDescription(), last);
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<Telling> descriptions = Told(EVENT_OBJECT_DESCRIPTIONCHANGE);
    return !descriptions.empty() && descriptions.back().description == last;
  }, milliseconds(3000))) << "the last words are told";
  const std::vector<Telling> descriptions = Told(EVENT_OBJECT_DESCRIPTIONCHANGE);
  for (std::size_t i = 1; i < descriptions.size(); ++i)
    EXPECT_GE(descriptions[i].at - descriptions[i - 1].at, milliseconds(400)) << "told more than twice a second";
  const double seconds = std::chrono::duration<double>(descriptions.back().at - start).count();
  EXPECT_LE(static_cast<double>(descriptions.size()), seconds * 2 + 2);
  EXPECT_GE(descriptions.size(), 3u) << "the heading, then the marks during the feed and at its end";

  const std::size_t before = descriptions.size();
  gauge.SetNavigationMarks(NavigationMarks{183.0, std::nullopt, std::nullopt, -2.0});  // the same words
  gauge.SetHeadingValid(false);
  EXPECT_EQ(Told(EVENT_OBJECT_DESCRIPTIONCHANGE).size(), before + 1) << "the flag, at once";
  EXPECT_EQ(gauge.AccessibleDescription(),
            L"degrees; HDG flag: no valid heading; course over ground 183 degrees, turning to port 2 degrees a minute");
  EXPECT_EQ(gauge.NavigationMarksSet(), (NavigationMarks{183.0, std::nullopt, std::nullopt, -2.0}));
}

}  // namespace
}  // namespace orvane::test
