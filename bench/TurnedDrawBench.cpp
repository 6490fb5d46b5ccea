// The drawing layer's turned-image kernel beside Qt's turned drawImage of
// the same card and the memory-copy floor (a memcpy of the frame), at 282 x
// 244 and 800 x 800: pixels of the frame a second. Whole rows, and the ring
// alone (the spans where the turned card can be seen), for the kernel. The
// card is the tests' (tests/support/TurnCard.h).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/graphics/private/TurnedDraw.h"
#include "tests/support/TurnCard.h"

namespace {

using Gdiplus::detail::Span;

std::vector<Span> Rows(int width, int height, bool ringOnly) {
  std::vector<Span> spans;
  // The ring's extents with a pixel to spare each way: the turned ring stays in them.
  const double cx = width / 2.0, cy = height / 2.0, outer = orvane::test::TurnCardOuterRadius(width, height) + 2,
               inner = orvane::test::TurnCardInnerRadius(width, height) - 2;
  for (int y = 0; y < height; ++y) {
    if (!ringOnly) {
      spans.push_back({y, 0, width});
      continue;
    }
    const double dy = std::fabs(y + 0.5 - cy);
    if (dy >= outer) continue;
    const double o = std::sqrt(outer * outer - dy * dy);
    const int left = static_cast<int>(std::floor(cx - o)), right = static_cast<int>(std::ceil(cx + o));
    if (dy >= inner) {
      spans.push_back({y, left, right});
      continue;
    }
    const double i = std::sqrt(inner * inner - dy * dy);
    spans.push_back({y, left, static_cast<int>(std::ceil(cx - i))});
    spans.push_back({y, static_cast<int>(std::floor(cx + i)), right});
  }
  return spans;
}

void Kernel(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0)), width = size == 282 ? 282 : 800, height = size == 282 ? 244 : 800;
  const bool ringOnly = state.range(1) != 0;
  const QImage card = orvane::test::TurnCard(width, height);
  QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
  const std::vector<Span> spans = Rows(width, height, ringOnly);
  double angle = 0;
  for (auto _ : state) {
    frame.fill(Qt::white);
    Gdiplus::detail::DrawTurned(frame, card, {width / 2.0, height / 2.0, 0, 0, angle += 7.3}, spans);
    benchmark::DoNotOptimize(frame.constBits());
  }
  state.counters["frame_pixels_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * width * height, benchmark::Counter::kIsRate);
}
BENCHMARK(Kernel)->Args({282, 0})->Args({282, 1})->Args({800, 0})->Args({800, 1})->Unit(benchmark::kMicrosecond);

void QtDrawImage(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0)), width = size == 282 ? 282 : 800, height = size == 282 ? 244 : 800;
  const QImage card = orvane::test::TurnCard(width, height);
  QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
  double angle = 0;
  for (auto _ : state) {
    frame.fill(Qt::white);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(width / 2.0, height / 2.0);
    painter.rotate(angle += 7.3);
    painter.translate(-width / 2.0, -height / 2.0);
    painter.drawImage(0, 0, card);
    painter.end();
    benchmark::DoNotOptimize(frame.constBits());
  }
  state.counters["frame_pixels_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * width * height, benchmark::Counter::kIsRate);
}
BENCHMARK(QtDrawImage)->Arg(282)->Arg(800)->Unit(benchmark::kMicrosecond);

void MemoryCopy(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0)), width = size == 282 ? 282 : 800, height = size == 282 ? 244 : 800;
  std::vector<std::uint32_t> from(static_cast<std::size_t>(width) * height, 0xFF102030u), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(to.data());
  }
  state.counters["frame_pixels_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * width * height, benchmark::Counter::kIsRate);
}
BENCHMARK(MemoryCopy)->Arg(282)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);  // Qt's drawing needs it
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
