// A recorded log replayed line by line at its pace, for demonstrations and
// tests. Lines are read as they are due, never the whole file at once; at
// its end the replay stops and says so.

#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "live/transports/ByteSource.h"
#include "live/transports/Sources.h"

namespace orvane::live {

namespace {

constexpr int kShortestTickMs = 10;
// A line longer than any sentence is handed on in pieces; the framer drops it.
constexpr qint64 kLinePiece = 4096;

class FileReplaySource final : public ByteSource {
 public:
  FileReplaySource(const SourceAddress& address, const SourceOptions& replay, Sink sink)
      : ByteSource(std::move(sink)), file_(address.path) {
    // At most one tick every 10 ms, with as many lines in each as the pace asks.
    const double perSecond = std::clamp(replay.linesPerSecond, 0.001, 1e6);
    const double intervalMs = std::max(1000.0 / perSecond, static_cast<double>(kShortestTickMs));
    linesPerTick_ = std::max(1.0, perSecond * intervalMs / 1000.0);
    tick_.setInterval(static_cast<int>(std::lround(intervalMs)));
    tick_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick_, &QTimer::timeout, &tick_, [this] { Tick(); });
  }

  bool Open(QString* problem) override {
    if (!file_.open(QIODevice::ReadOnly)) {
      *problem = QStringLiteral("cannot read %1: %2").arg(file_.fileName(), file_.errorString());
      return false;
    }
    tick_.start();
    return true;
  }

 private:
  void Tick() {
    // The fractions of a line a tick owes add up to whole lines.
    owed_ += linesPerTick_;
    for (; owed_ >= 1; owed_ -= 1) {
      if (file_.atEnd()) {
        tick_.stop();
        sink_.status(QStringLiteral("the log %1 has ended").arg(file_.fileName()));
        return;
      }
      const QByteArray line = file_.readLine(kLinePiece);
      sink_.bytes(QByteArrayView(line), QString(), false);
    }
  }

  QFile file_;
  QTimer tick_;
  double linesPerTick_ = 1;
  double owed_ = 0;
};

}  // namespace

std::unique_ptr<ByteSource> MakeFileReplaySource(const SourceAddress& address, const SourceOptions& replay,
                                                 ByteSource::Sink sink) {
  return std::make_unique<FileReplaySource>(address, replay, std::move(sink));
}

}  // namespace orvane::live
