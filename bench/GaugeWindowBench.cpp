// What gauge windows cost: a splash tick (the splash painted off-screen and
// handed over into the back buffer) and one paint (the back buffer copied to
// the window) on a real window of 282 x 244 pixels, beside a plain
// QPainter::drawImage paint of the same picture; the heading gauge's frame
// with the card turning (compose plus hand-over) and its face built cold, at
// 282 x 244 and 800 x 800, beside the plain-QPainter compose of
// PlainCompose.cpp; and a dashboard of 1, 8 and 32 heading gauges in one
// window, all animating on their own workers.

#include <benchmark/benchmark.h>

#include "hwy/targets.h"

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/fonts/ProgramFonts.h"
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

// The yardstick for PaintBackBuffer: a widget that paints a picture of the
// same size with one plain drawImage.
class PlainPicture : public QWidget {
 public:
  explicit PlainPicture(QImage picture) : picture(std::move(picture)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
  }

 private:
  QImage picture;
};

void PaintWithPlainDrawImage(benchmark::State& state) {
  QWidget host;
  host.resize(kWidth + 20, kHeight + 20);
  // A gauge's frame is opaque on its dial and transparent beside it.
  QImage picture(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  {
    QPainter p(&picture);
    p.fillRect(QRect((kWidth - kHeight) / 2, 0, kHeight, kHeight), QColor(0xFF303030));
  }
  auto* window = new PlainPicture(picture);
  window->setParent(&host);
  window->setGeometry(10, 10, kWidth, kHeight);
  host.show();
  QApplication::processEvents();
  for (auto _ : state) window->repaint();
}

// CPU time on the clock, in microseconds: CLOCK_PROCESS_CPUTIME_ID for
// every thread of the process (Google Benchmark's own CPU column counts the
// calling thread alone), CLOCK_THREAD_CPUTIME_ID for the calling thread.
double CpuMicroseconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// Arguments: width, height, and 1 for the live face with every navigation
// mark shown (the demo's face otherwise).
void HeadingFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const bool live = state.range(2) != 0;
  // A hidden host: the frames' repaint requests paint nothing.
  QWidget host;
  CWnd hostWindow;
  hostWindow.Attach(HandleOfWidget(&host));
  {
    GaugeWindow<CGauge> gauge;
    gauge.Create(&hostWindow, RECT{0, 0, width, height}, 1);
    gauge.worker.Stop();  // the benchmark draws the frames itself
    gauge.splashFrame = 60;
    if (live) {
      gauge.SetHeading(0);
      gauge.SetNavigationMarks(NavigationMarks{123.0, 6.2, 300.0, -12.0});
    }
    gauge.RenderFrame();  // builds the face
    int frames = 0;
    const double cpuBefore = CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID);
    for (auto _ : state) {
      {
        CSingleLock lock(&gauge.stateLock, TRUE);
        // Far enough away that every frame turns the card (live, the short
        // way round: half a turn).
        const double far = live ? 180 : 360;
        if (gauge.currentAngle == gauge.targetAngle) gauge.targetAngle = gauge.targetAngle == 0 ? far : 0;
      }
      gauge.RenderFrame();
      if (++frames % 256 == 0) {
        state.PauseTiming();
        QApplication::processEvents();  // the repaint requests the frames queued
        state.ResumeTiming();
      }
    }
    state.counters["process_cpu_us_per_frame"] = (CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) / frames;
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

// A heading gauge that counts the frames its worker composes.
class CountingGauge : public CGauge {
 public:
  std::atomic<int> frames{0};
  std::atomic<bool> resting{false};  // at its target after the last frame

  void RenderFrame() override {
    const double before = currentAngle;
    CGauge::RenderFrame();
    if (currentAngle != before) ++frames;
    CSingleLock lock(&stateLock, TRUE);
    resting = currentAngle == targetAngle;
  }
};

// Runs the main thread's event loop for the given time, sleeping while
// there is nothing to do.
void RunEventsFor(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
}

// CPU time of every thread but the main one (the gauges' workers and Qt's
// pool), in microseconds, from /proc/self/task/*/schedstat.
double GaugeThreadsCpuMicroseconds() {
  const QString self = QString::number(getpid());
  double total = 0;
  for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (task == self) continue;
    QFile stat("/proc/self/task/" + task + "/schedstat");
    if (stat.open(QIODevice::ReadOnly)) total += QString(stat.readAll()).section(' ', 0, 0).toDouble() / 1e3;
  }
  return total;
}

size_t HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// N heading gauges of 282 x 244 in a grid in one shown window, each on its
// own worker, kept turning for 3 s: a gauge at its target gets the other
// end of the scale. Reports frames per second per gauge, the process's CPU
// share, heap bytes per gauge (beyond the window's own backing store), and,
// once all have come to rest, the CPU time of the gauges' threads over 5 s.
void Dashboard(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  constexpr int kColumns = 8, kAnimateMs = 3000, kRestMs = 5000;
  const int rows = (count + kColumns - 1) / kColumns;
  for (auto _ : state) {
    QWidget host;
    host.resize(std::min(count, kColumns) * kWidth, rows * kHeight);
    host.show();
    RunEventsFor(100);  // the window's own backing store is not the gauges'
    const size_t heapBefore = HeapBytesInUse();
    CWnd hostWindow;
    hostWindow.Attach(HandleOfWidget(&host));
    std::vector<std::unique_ptr<GaugeWindow<CountingGauge>>> gauges;
    for (int i = 0; i < count; ++i) {
      auto gauge = std::make_unique<GaugeWindow<CountingGauge>>();
      gauge->splashFrame = 60;  // straight to the heading frames
      const int x = (i % kColumns) * kWidth, y = (i / kColumns) * kHeight;
      gauge->Create(&hostWindow, RECT{x, y, x + kWidth, y + kHeight}, static_cast<UINT>(i + 1));
      gauges.push_back(std::move(gauge));
    }
    RunEventsFor(500);  // faces built
    for (auto& gauge : gauges) gauge->frames = 0;

    QTimer keepTurning;
    QObject::connect(&keepTurning, &QTimer::timeout, [&] {
      for (auto& gauge : gauges)
        if (gauge->resting) gauge->SetValue(gauge->targetAngle == 0 ? 100 : 0);
    });
    keepTurning.start(10);
    const double cpuBefore = CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID);
    const double mainBefore = CpuMicroseconds(CLOCK_THREAD_CPUTIME_ID);
    QElapsedTimer wall;
    wall.start();
    RunEventsFor(kAnimateMs);
    const double seconds = wall.nsecsElapsed() / 1e9;
    const double cpuSeconds = (CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore) / 1e6;
    const double mainSeconds = (CpuMicroseconds(CLOCK_THREAD_CPUTIME_ID) - mainBefore) / 1e6;
    const size_t heapAnimating = HeapBytesInUse();
    keepTurning.stop();

    int slowest = gauges.front()->frames, total = 0;
    for (auto& gauge : gauges) {
      slowest = std::min(slowest, gauge->frames.load());
      total += gauge->frames;
    }
    state.counters["fps_per_gauge"] = total / seconds / count;
    state.counters["fps_slowest_gauge"] = slowest / seconds;
    state.counters["cpu_share_of_2_cores"] = cpuSeconds / seconds / 2;
    state.counters["main_thread_share_of_2_cores"] = mainSeconds / seconds / 2;
    state.counters["heap_bytes_per_gauge"] = static_cast<double>(heapAnimating - heapBefore) / count;
    state.counters["window_bitmaps_per_gauge"] =
        static_cast<double>(heapAnimating - heapBefore) / count / (kWidth * kHeight * 4.0);

    RunEventsFor(2000);  // every card reaches its target
    state.counters["heap_bytes_per_gauge_at_rest"] = static_cast<double>(HeapBytesInUse() - heapBefore) / count;
    const double restBefore = GaugeThreadsCpuMicroseconds();
    RunEventsFor(kRestMs);
    state.counters["resting_gauge_threads_cpu_ms_over_5s"] = (GaugeThreadsCpuMicroseconds() - restBefore) / 1e3;
    gauges.clear();
    hostWindow.Detach();
  }
}

BENCHMARK(SplashTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadingFrame)
    ->Args({282, 244, 0})
    ->Args({800, 800, 0})
    ->Args({244, 244, 1})
    ->Args({800, 800, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadingBuildFace)->Args({282, 244})->Args({800, 800})->Unit(benchmark::kMillisecond);
BENCHMARK(PaintBackBuffer)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintWithPlainDrawImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(Dashboard)->Arg(1)->Arg(8)->Arg(32)->Arg(128)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // ORVANE_BENCH_SIMD=AVX2 (or any SIMD target's name) holds the drawing
  // layer's kernel to that target, to compare targets on one machine.
  // A name that is no target here is refused: the figures would be the
  // best target's under another name.
  const QByteArray simd = qgetenv("ORVANE_BENCH_SIMD");
  if (!simd.isEmpty()) {
    QByteArrayList names;
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) names << hwy::TargetName(target);
    if (!names.contains(simd)) {
      std::fprintf(stderr, "ORVANE_BENCH_SIMD=%s is no SIMD target of this build on this machine; these are: %s\n",
                   simd.constData(), names.join(' ').constData());
      return 2;
    }
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets())
      if (simd == hwy::TargetName(target)) hwy::SetSupportedTargetsForTest(target);
  }
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  orvane::RegisterProgramFonts();
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Gdiplus::GdiplusShutdown(token);
  return 0;
}
