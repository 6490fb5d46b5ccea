#include "platform/graphics/private/BandedDraw.h"

#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace Gdiplus::detail {

namespace {

// The engine splits a list of more than 95 spans. An aliased draw gives a
// span a row, an anti-aliased edge up to three.
constexpr int kAliasedBandRows = 90, kAntialiasedBandRows = 30;
// Fewer rows than this are not worth a pool thread's wake-up.
constexpr int kRowsWorthSharing = 96;

// Rows top..bottom-1 of the painter's device, whole.
QRect RowBand(const QPainter& painter, int top, int bottom) {
  const QPaintDevice* device = painter.device();
  return QRect(0, top, device != nullptr ? device->width() : 0, bottom - top);
}

void DrawBand(QPainter& painter, const QRect& band, const std::function<void(QPainter&)>& draw) {
  painter.save();
  const QTransform world = painter.transform();
  painter.resetTransform();
  painter.setClipRect(band, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  painter.setTransform(world);
  draw(painter);
  painter.restore();
}

bool OnPoolThread() { return QThreadPool::globalInstance()->contains(QThread::currentThread()); }

// Draws rows top..bottom-1 on painter's thread: at once on a pool thread,
// else in bands.
void DrawRows(QPainter& painter, int top, int bottom, const std::function<void(QPainter&)>& draw) {
  const int step = OnPoolThread() ? bottom - top
                 : painter.testRenderHint(QPainter::Antialiasing) ? kAntialiasedBandRows
                                                                 : kAliasedBandRows;
  for (int band = top; band < bottom; band += step) DrawBand(painter, RowBand(painter, band, std::min(band + step, bottom)), draw);
}

// The lower half of a shared draw, drawn by a pool thread (or taken back
// and drawn by the caller when no pool thread got to it).
class LowerHalf : public QRunnable {
 public:
  LowerHalf(const QPainter& painter, const SharedTarget& target, int top, int bottom,
            const std::function<void(QPainter&)>& draw)
      : hints(painter.renderHints()), mode(painter.compositionMode()), opacity(painter.opacity()),
        world(painter.transform()), target(target),
        // Read here: the pool thread must not touch the painted image object.
        bits(const_cast<uchar*>(target.pixels->constBits())), top(top), bottom(bottom), draw(draw) {
    setAutoDelete(false);
    // Publishes the fields to the pool thread, which locks the same mutex
    // first, in a way race checkers see (the pool's own queue does not show).
    const std::lock_guard<std::mutex> publish(handOver);
  }

  void run() override {
    { const std::lock_guard<std::mutex> receive(handOver); }  // see the constructor
    // Another image over the same memory: one painter per image object.
    QImage view(bits, width, height, bytesPerLine, format);
    {
      QPainter painter(&view);
      painter.setRenderHints(hints);
      painter.setCompositionMode(mode);
      painter.setOpacity(opacity);
      if (target.clip) painter.setClipRegion(*target.clip);
      painter.setTransform(world);
      DrawRows(painter, top, bottom, draw);
    }
    // Signalled under the lock: the caller may return and destroy this
    // object as soon as it sees drawn, so nothing here may touch it after
    // the unlock.
    const std::lock_guard<std::mutex> finish(handOver);
    drawn = true;
    drawnSignal.notify_one();
  }

  void WaitUntilDrawn() {
    std::unique_lock<std::mutex> wait(handOver);
    drawnSignal.wait(wait, [this] { return drawn; });
  }

 private:
  const QPainter::RenderHints hints;
  const QPainter::CompositionMode mode;
  const qreal opacity;
  const QTransform world;
  const SharedTarget& target;
  uchar* const bits;
  const int width = target.pixels->width(), height = target.pixels->height();
  const qsizetype bytesPerLine = target.pixels->bytesPerLine();
  const QImage::Format format = target.pixels->format();
  const int top, bottom;
  const std::function<void(QPainter&)>& draw;
  std::mutex handOver;
  std::condition_variable drawnSignal;
  bool drawn = false;
};

}  // namespace

void DrawInRowBands(QPainter& painter, const SharedTarget& target, const QRect& rows,
                    const std::function<void(QPainter&)>& draw) {
  if (rows.isEmpty()) return;
  const int top = rows.top(), bottom = rows.bottom() + 1;
  if (target.pixels == nullptr || rows.height() < kRowsWorthSharing) {
    DrawRows(painter, top, bottom, draw);
    return;
  }
  const int middle = top + rows.height() / 2;
  LowerHalf lower(painter, target, middle, bottom, draw);
  QThreadPool& pool = *QThreadPool::globalInstance();
  pool.start(&lower);
  DrawRows(painter, top, middle, draw);
  // A busy pool has not started the lower half yet: drawing it here beats waiting.
  if (pool.tryTake(&lower))
    lower.run();
  lower.WaitUntilDrawn();
}

}  // namespace Gdiplus::detail
