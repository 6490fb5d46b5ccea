#pragma once
// A gauge window for tests: counts its frames after the splash, can run a
// step of the test's on the worker thread, and pauses as the base does.

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "gauge/GaugeWnd.h"

class ProbeGaugeClass : public CGaugeWnd {
 public:
  std::atomic<int> frames{0};
  std::atomic<int> paints{0};
  std::function<void()> onFrame;  // set before the worker starts; runs on the worker
  bool pauseAsBase = true;

  void RenderFrame() override {
    ++frames;
    if (onFrame) onFrame();
    if (pauseAsBase) CGaugeWnd::RenderFrame();
  }

  std::function<void()> onPaint;  // runs on the main thread before the base paints

 protected:
  void OnPaint() override {
    ++paints;
    if (onPaint) onPaint();
    CGaugeWnd::OnPaint();
  }
};
using ProbeGauge = GaugeWindow<ProbeGaugeClass>;

// Waits, handling the main thread's events, until the condition holds or the
// time is up; answers the condition.
template <typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

inline bool IsSet(CEvent& event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }
