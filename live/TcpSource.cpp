// A TCP server's stream. The connection is tried at once and, whenever it
// fails or ends, again after a pause that grows to 30 s; the status says
// why no bytes come meanwhile.

#include <QTcpSocket>

#include "live/ByteSource.h"
#include "live/Retry.h"
#include "live/Sources.h"

namespace orvane::live {

namespace {

// Read in pieces: a server that sends without end never makes the socket
// hold more than this.
constexpr qint64 kReadBufferBytes = 64 * 1024;

class TcpSource final : public ByteSource {
 public:
  TcpSource(const SourceAddress& address, Sink sink) : ByteSource(std::move(sink)), address_(address) {
    socket_.setReadBufferSize(kReadBufferBytes);
    QObject::connect(&socket_, &QTcpSocket::connected, &socket_, [this] {
      retry_.Succeeded();
      sink_.status(QString());
    });
    QObject::connect(&socket_, &QTcpSocket::readyRead, &socket_, [this] {
      const QByteArray bytes = socket_.readAll();
      sink_.bytes(QByteArrayView(bytes), QString(), false);
    });
    QObject::connect(&socket_, &QTcpSocket::errorOccurred, &socket_,
                     [this] { retry_.Failed(sink_, DescribeSource(address_), socket_.errorString()); });
    QObject::connect(&socket_, &QTcpSocket::disconnected, &socket_, [this] {
      retry_.Failed(sink_, DescribeSource(address_), QStringLiteral("the server closed the connection"));
    });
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
  }

  SourceAddress address_;
  QTcpSocket socket_;
  Retry retry_{[this] { Connect(); }};
};

}  // namespace

std::unique_ptr<ByteSource> MakeTcpSource(const SourceAddress& address, ByteSource::Sink sink) {
  return std::make_unique<TcpSource>(address, std::move(sink));
}

}  // namespace orvane::live
