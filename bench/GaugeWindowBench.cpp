// What the gauge window costs per frame: a splash tick (the splash painted
// off-screen and handed over into the back buffer) and one paint (the back
// buffer copied to the window), both on a real window of 282 x 244 pixels.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "gauge/GaugeWnd.h"
#include "platform/graphics/GdiplusStartup.h"

namespace {

constexpr int kWidth = 282, kHeight = 244;

// A shown host with one gauge window whose worker is stopped, so that the
// benchmark drives the frames itself.
struct HostedGauge {
  QWidget host;
  CWnd hostWindow;
  GaugeWindow<CGaugeWnd> gauge;

  HostedGauge() {
    host.resize(kWidth + 20, kHeight + 20);
    host.show();
    hostWindow.Attach(HandleOfWidget(&host));
    gauge.Create(&hostWindow, RECT{10, 10, 10 + kWidth, 10 + kHeight}, 1);
    gauge.worker.Stop();
    QApplication::processEvents();
  }
  ~HostedGauge() {
    gauge.DestroyWindow();
    hostWindow.Detach();
  }
};

void SplashTick(benchmark::State& state) {
  HostedGauge hosted;
  int tick = 0;
  for (auto _ : state) {
    hosted.gauge.splashFrame = tick++ % 60;
    hosted.gauge.RenderTick();
    if (tick % 64 == 0) {
      state.PauseTiming();
      QApplication::processEvents();  // the repaint requests the ticks queued
      state.ResumeTiming();
    }
  }
}

void PaintBackBuffer(benchmark::State& state) {
  HostedGauge hosted;
  hosted.gauge.splashFrame = 0;
  hosted.gauge.RenderTick();
  QWidget* window = WidgetOfHandle(hosted.gauge.m_hWnd);
  for (auto _ : state) window->repaint();
}

BENCHMARK(SplashTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintBackBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Gdiplus::GdiplusShutdown(token);
  return 0;
}
