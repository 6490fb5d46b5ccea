// What gauge windows cost: a splash tick (the splash painted off-screen and
// handed over into the back buffer) and one paint (the back buffer copied to
// the window) on a real window of 282 x 244 pixels; the heading gauge's
// frame with the card turning (compose plus hand-over) and its face built
// cold, at 282 x 244 and 800 x 800. The plain-QPainter compose of
// PlainCompose.cpp runs beside them for comparison.

#include <benchmark/benchmark.h>

#include <time.h>

#include <QApplication>
#include <QWidget>

#include "gauge/Gauge.h"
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

// CPU time of every thread of the process, in microseconds: Google
// Benchmark's own CPU column counts the calling thread alone.
double ProcessCpuMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

void HeadingFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  // A hidden host: the frames' repaint requests paint nothing.
  QWidget host;
  CWnd hostWindow;
  hostWindow.Attach(HandleOfWidget(&host));
  {
    GaugeWindow<CGauge> gauge;
    gauge.Create(&hostWindow, RECT{0, 0, width, height}, 1);
    gauge.worker.Stop();  // the benchmark draws the frames itself
    gauge.splashFrame = 60;
    gauge.RenderFrame();  // builds the face
    int frames = 0;
    const double cpuBefore = ProcessCpuMicroseconds();
    for (auto _ : state) {
      {
        CSingleLock lock(&gauge.stateLock, TRUE);
        // Far enough away that every frame turns the card.
        if (gauge.currentAngle == gauge.targetAngle) gauge.targetAngle = gauge.targetAngle == 0 ? 360 : 0;
      }
      gauge.RenderFrame();
      if (++frames % 256 == 0) {
        state.PauseTiming();
        QApplication::processEvents();  // the repaint requests the frames queued
        state.ResumeTiming();
      }
    }
    state.counters["process_cpu_us_per_frame"] = (ProcessCpuMicroseconds() - cpuBefore) / frames;
  }
  hostWindow.Detach();
}

void HeadingBuildFace(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  for (auto _ : state) {
    GaugeWindow<CGauge> gauge;
    gauge.BuildFace(width, height);
    benchmark::DoNotOptimize(gauge.overlayLayer.bitmap);
  }
}

BENCHMARK(SplashTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadingFrame)->Args({282, 244})->Args({800, 800})->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadingBuildFace)->Args({282, 244})->Args({800, 800})->Unit(benchmark::kMillisecond);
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
