// What one animation frame costs: three window-sized layers composed into a
// new bitmap (laid at (0, 0), turned about the centre, laid at (0, 0)) and the
// frame cloned for the hand-over. Measured through the drawing layer and with
// the same work done in plain QPainter calls (PlainCompose.cpp), so that the
// layer's own cost shows.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "platform/graphics/Gdiplus.h"

using namespace Gdiplus;

namespace {

// A layer with some content, so that the blends are not trivial.
std::unique_ptr<Bitmap> MakeLayer(int width, int height, ARGB color, REAL inset) {
  auto layer = std::make_unique<Bitmap>(width, height);
  Graphics g(layer.get());
  g.SetSmoothingMode(SmoothingModeHighQuality);
  SolidBrush brush{Color(color)};
  g.FillEllipse(&brush, RectF(inset, inset, width - 2 * inset, height - 2 * inset));
  return layer;
}

void ComposeThroughLayer(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const auto background = MakeLayer(width, height, 0xFF303030, 0);
  const auto card = MakeLayer(width, height, 0x80E0E0FF, 10);
  const auto overlay = MakeLayer(width, height, 0xFFE83535, width * 0.4f);
  Graphics desktop(GetDesktopWindow());
  const PointF centre(width * 0.5f, height * 0.5f);
  REAL angle = 0;
  for (auto _ : state) {
    Bitmap frame(width, height, &desktop);
    {
      Graphics g(&frame);
      g.SetSmoothingMode(SmoothingModeDefault);
      g.DrawImage(background.get(), RectF(0, 0, static_cast<REAL>(width), static_cast<REAL>(height)));
      Matrix saved, turn;
      g.GetTransform(&saved);
      turn.Translate(centre.X, centre.Y);
      turn.Rotate(angle);
      turn.Translate(-centre.X, -centre.Y);
      g.SetTransform(&turn);
      g.DrawImage(card.get(), 0.0f, 0.0f);
      g.SetTransform(&saved);
      g.DrawImage(overlay.get(), RectF(0, 0, static_cast<REAL>(width), static_cast<REAL>(height)));
    }
    std::unique_ptr<Image> handedOver(frame.Clone());
    benchmark::DoNotOptimize(handedOver.get());
    angle += 7.3f;
  }
}

BENCHMARK(ComposeThroughLayer)->Args({282, 244})->Args({800, 800})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ULONG_PTR token = 0;
  GdiplusStartupInput input;
  if (GdiplusStartup(&token, &input, nullptr) != Ok) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  GdiplusShutdown(token);
  return 0;
}
