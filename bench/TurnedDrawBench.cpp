// The drawing layer's turned-image kernel beside Qt's turned drawImage of
// the same card and the memory-copy floor (a memcpy of the frame), at 282 x
// 244 and 800 x 800: pixels of the frame a second. Whole rows, and the ring
// alone (the spans where the turned card can be seen), for the kernel. The
// card is the tests' (tests/support/TurnCard.h). The frame is filled first
// in every case.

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
using Gdiplus::detail::SpansOfTurn;

std::vector<Span> WholeRows(int width, int height) {
  std::vector<Span> spans;
  for (int y = 0; y < height; ++y) spans.push_back({y, 0, width});
  return spans;
}

// The card prepared once, as a layer's is; each frame finds the spans
// where the turned card can be seen (or takes whole rows) and draws them.
void Kernel(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0)), width = size == 282 ? 282 : 800, height = size == 282 ? 244 : 800;
  const bool seenOnly = state.range(1) != 0;
  const Gdiplus::detail::TurnSource card = Gdiplus::detail::PrepareTurnSource(orvane::test::TurnCard(width, height));
  QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
  const std::vector<Span> rows = WholeRows(width, height);
  double angle = 0;
  std::size_t visited = 0;
  for (auto _ : state) {
    frame.fill(Qt::white);
    const Gdiplus::detail::Turn turn{width / 2.0, height / 2.0, 0, 0, angle += 7.3};
    const std::vector<Span> spans = seenOnly ? SpansOfTurn(card, turn, frame.rect()) : rows;
    for (const Span& span : spans) visited += span.x1 - span.x0;
    Gdiplus::detail::DrawTurned(frame, card, turn, spans);
    benchmark::DoNotOptimize(frame.constBits());
  }
  state.counters["frame_pixels_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * width * height, benchmark::Counter::kIsRate);
  state.counters["share_visited"] = static_cast<double>(visited) / state.iterations() / (width * height);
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
