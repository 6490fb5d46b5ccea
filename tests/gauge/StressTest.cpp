// Sixteen heading gauges in one window, each handed a new value from the main
// thread every millisecond for ten seconds while other gauge windows come and
// go: no lost value, no deadlock, and every gauge ends at its last value,
// asleep. Run under the thread sanitizer too.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "gauge/Gauge.h"
#include "tests/gauge/ProbeGauge.h"

using namespace Gdiplus;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kGauges = 16, kColumns = 4;
constexpr int kWidth = 282, kHeight = 244;
constexpr auto kRunFor = std::chrono::seconds(10);
constexpr int kChurnEveryTicks = 40;  // a passing window is made or destroyed this often

RECT Cell(int index) {
  const int left = (index % kColumns) * kWidth, top = (index / kColumns) * kHeight;
  return RECT{left, top, left + kWidth, top + kHeight};
}

// At its target, its run event reset, and not moving: the worker sleeps.
bool AtRest(CGauge& gauge, double target) {
  CSingleLock lock(&gauge.stateLock, TRUE);
  return gauge.started && gauge.currentAngle == target && gauge.targetAngle == target &&
         !IsSet(gauge.worker.runEvent);
}

TEST(Stress, SixteenGaugesTakeAValueEveryMillisecondWhileWindowsComeAndGo) {
  QWidget host;
  host.resize(kColumns * kWidth, (kGauges / kColumns) * kHeight);
  host.show();
  CWnd hostWindow;
  ASSERT_TRUE(hostWindow.Attach(HandleOfWidget(&host)));
  {
    std::vector<std::unique_ptr<GaugeWindow<CGauge>>> gauges;
    for (int i = 0; i < kGauges; ++i) {
      gauges.push_back(std::make_unique<GaugeWindow<CGauge>>());
      ASSERT_TRUE(gauges.back()->Create(&hostWindow, Cell(i), 100 + i));
    }
    std::mt19937 random(12934);
    std::uniform_real_distribution<double> values(0, 100);
    std::vector<double> last(kGauges, 0);
    std::unique_ptr<GaugeWindow<CGauge>> passing;  // made and destroyed while the others run
    long calls = 0, windowsMade = 0;
    const auto start = Clock::now();
    auto nextTick = start;
    for (long tick = 0; Clock::now() - start < kRunFor; ++tick) {
      for (int i = 0; i < kGauges; ++i) {
        last[i] = values(random);
        gauges[i]->SetValue(last[i]);
        ++calls;
      }
      if (tick % kChurnEveryTicks == 0) {
        if (passing == nullptr) {
          passing = std::make_unique<GaugeWindow<CGauge>>();
          ASSERT_TRUE(passing->Create(&hostWindow, Cell(static_cast<int>(windowsMade % kGauges)), 99));
          passing->SetValue(values(random));
          ++windowsMade;
        } else {
          passing.reset();
        }
      }
      QApplication::processEvents();
      nextTick += std::chrono::milliseconds(1);
      std::this_thread::sleep_until(nextTick);
    }
    passing.reset();
    std::printf("%ld SetValue calls, %ld passing windows\n", calls, windowsMade);
    ::testing::Test::RecordProperty("set_value_calls", std::to_string(calls));

    for (int i = 0; i < kGauges; ++i) {
      const double target = TargetAngleOfValue(last[i]);
      EXPECT_TRUE(WaitFor([&] { return AtRest(*gauges[i], target); }, std::chrono::seconds(60)))
          << "gauge " << i << " did not come to rest at " << target;
    }
  }
  hostWindow.Detach();
  EXPECT_TRUE(host.findChildren<QWidget*>().isEmpty()) << "every window went with its gauge";
}

}  // namespace
