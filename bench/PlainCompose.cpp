// The yardstick every frame is measured against: three window-sized layers
// composed with plain QPainter calls (laid at (0, 0), turned about the
// centre, laid at (0, 0)) and the frame copied for the hand-over. Linked
// into each benchmark program that compares a frame with it.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

namespace {

QImage MakeQtLayer(int width, int height, QRgb color, double inset) {
  QImage layer(width, height, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  QPainter p(&layer);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(color));
  p.drawEllipse(QRectF(inset, inset, width - 2 * inset, height - 2 * inset));
  return layer;
}

void ComposeWithPlainQPainter(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const QImage background = MakeQtLayer(width, height, 0xFF303030, 0);
  const QImage card = MakeQtLayer(width, height, 0x80E0E0FF, 10);
  const QImage overlay = MakeQtLayer(width, height, 0xFFE83535, width * 0.4);
  const QPointF centre(width * 0.5, height * 0.5);
  double angle = 0;
  for (auto _ : state) {
    QImage frame(width, height, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    {
      QPainter p(&frame);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(0, 0, background);
      p.translate(centre);
      p.rotate(angle);
      p.translate(-centre);
      p.drawImage(0, 0, card);
      p.resetTransform();
      p.drawImage(0, 0, overlay);
    }
    QImage handedOver(frame);
    benchmark::DoNotOptimize(handedOver.constBits());
    angle += 7.3;
  }
}

BENCHMARK(ComposeWithPlainQPainter)->Args({282, 244})->Args({800, 800})->Unit(benchmark::kMicrosecond);

}  // namespace
