#pragma once
// A gauge window for tests: counts its frames after the splash, can run a
// step of the test's on the worker thread, and pauses as the base does.

#include <atomic>
#include <functional>

#include "gauge/GaugeWnd.h"
#include "tests/support/EventLoop.h"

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

using orvane::test::WaitFor;

inline bool IsSet(CEvent& event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }
