// Standard input, as a pipe, a terminal or a redirected file hands it over:
// read when the descriptor says there is something, a bounded piece at a
// time. At its end reading stops and says so.

#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

#include "live/transports/ByteSource.h"
#include "live/transports/Sources.h"

namespace orvane::live {

namespace {

constexpr std::size_t kPieceBytes = 4096;

class StandardInputSource final : public ByteSource {
 public:
  explicit StandardInputSource(Sink sink)
      : ByteSource(std::move(sink)), notifier_(STDIN_FILENO, QSocketNotifier::Read) {
    notifier_.setEnabled(false);
    QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this] { Read(); });
  }

  bool Open(QString*) override {
    notifier_.setEnabled(true);
    return true;
  }

 private:
  void Read() {
    char piece[kPieceBytes];
    const ssize_t got = ::read(STDIN_FILENO, piece, sizeof piece);
    if (got > 0) {
      sink_.bytes(QByteArrayView(piece, got), QString(), false);
      return;
    }
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
    notifier_.setEnabled(false);
    sink_.status(got == 0 ? QStringLiteral("standard input has ended")
                          : QStringLiteral("standard input cannot be read"));
  }

  QSocketNotifier notifier_;
};

}  // namespace

std::unique_ptr<ByteSource> MakeStandardInputSource(ByteSource::Sink sink) {
  return std::make_unique<StandardInputSource>(std::move(sink));
}

}  // namespace orvane::live
