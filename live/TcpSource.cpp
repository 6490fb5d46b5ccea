// A TCP server's stream. The connection is tried at once and, whenever it
// fails, ends, takes more than 10 s to be made, or brings no bytes for the
// silence limit, again after a pause that grows to 30 s; the status says
// why no bytes come meanwhile. Keep-alive lets the system find a peer that
// is gone for good.

#include <QTcpSocket>

#include "live/ByteSource.h"
#include "live/Retry.h"
#include "live/Sources.h"

namespace orvane::live {

namespace {

// Read in pieces: a server that sends without end never makes the socket
// hold more than this.
constexpr qint64 kReadBufferBytes = 64 * 1024;
constexpr int kLongestConnectMs = 10000;

class TcpSource final : public ByteSource {
 public:
  TcpSource(const SourceAddress& address, const SourceOptions& options, Sink sink)
      : ByteSource(std::move(sink)), address_(address), silenceLimitMs_(static_cast<int>(options.silenceLimit.count())) {
    socket_.setReadBufferSize(kReadBufferBytes);
    socket_.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    silence_.setSingleShot(true);
    QObject::connect(&silence_, &QTimer::timeout, &socket_, [this] {
      const bool connecting = socket_.state() != QAbstractSocket::ConnectedState;
      GiveUp(connecting ? QStringLiteral("no answer within %1 s").arg(kLongestConnectMs / 1000)
                        : QStringLiteral("no data for %1 s").arg(silenceLimitMs_ / 1000.0));
    });
    QObject::connect(&socket_, &QTcpSocket::connected, &socket_, [this] {
      retry_.Succeeded();
      silence_.start(silenceLimitMs_);
      sink_.status(QString());
    });
    QObject::connect(&socket_, &QTcpSocket::readyRead, &socket_, [this] {
      silence_.start(silenceLimitMs_);
      const QByteArray bytes = socket_.readAll();
      sink_.bytes(QByteArrayView(bytes), QString(), false);
    });
    QObject::connect(&socket_, &QTcpSocket::errorOccurred, &socket_, [this] { Lost(socket_.errorString()); });
    QObject::connect(&socket_, &QTcpSocket::disconnected, &socket_,
                     [this] { Lost(QStringLiteral("the server closed the connection")); });
  }

  // The socket tells of its end as it goes: nothing may hear it then.
  ~TcpSource() override { QObject::disconnect(&socket_, nullptr, nullptr, nullptr); }

  bool Open(QString*) override {
    Connect();
    return true;
  }

 private:
  void Connect() {
    sink_.status(QStringLiteral("connecting to %1").arg(DescribeSource(address_)));
    socket_.abort();
    socket_.connectToHost(address_.host, address_.port, QIODevice::ReadOnly);
    silence_.start(kLongestConnectMs);
  }

  void Lost(const QString& why) {
    silence_.stop();
    retry_.Failed(sink_, DescribeSource(address_), why);
  }

  // The retry is due first, so that what the abort says changes nothing.
  void GiveUp(const QString& why) {
    Lost(why);
    socket_.abort();
  }

  SourceAddress address_;
  QTcpSocket socket_;
  QTimer silence_;  // the connect limit while connecting, the silence limit once connected
  int silenceLimitMs_;
  Retry retry_{[this] { Connect(); }};
};

}  // namespace

std::unique_ptr<ByteSource> MakeTcpSource(const SourceAddress& address, const SourceOptions& options,
                                          ByteSource::Sink sink) {
  return std::make_unique<TcpSource>(address, options, std::move(sink));
}

}  // namespace orvane::live
