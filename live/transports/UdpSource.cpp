// Datagrams on a UDP port: each one's bytes end with it. A flood is read in
// passes of bounded work, one for each time the socket says it can be read,
// so that the window stays responsive; what the kernel cannot hold meanwhile
// it drops, so memory stays bounded.

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include "live/transports/ByteSource.h"
#include "live/transports/Sources.h"

namespace orvane::live {

namespace {

constexpr int kMostDatagramsAPass = 512;
constexpr qint64 kLongestPassMs = 8;
constexpr qint64 kLargestDatagram = 65535;

// An IPv4 sender as IPv4: a socket listening on any address hears it as
// an IPv4-mapped IPv6 address (::ffff:127.0.0.1).
QHostAddress PlainAddress(const QHostAddress& address) {
  bool mapped = false;
  const quint32 v4 = address.toIPv4Address(&mapped);
  return mapped ? QHostAddress(v4) : address;
}

class UdpSource final : public ByteSource {
 public:
  UdpSource(const SourceAddress& address, Sink sink) : ByteSource(std::move(sink)), address_(address) {}

  bool Open(QString* problem) override {
    const QHostAddress listenOn = address_.host.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(address_.host);
    // Not shared: a port another program listens on is an error, not a
    // silent split of its datagrams.
    if (!socket_.bind(listenOn, address_.port)) {
      *problem = QStringLiteral("cannot listen on %1: %2").arg(DescribeSource(address_), socket_.errorString());
      return false;
    }
    QObject::connect(&socket_, &QUdpSocket::readyRead, &socket_, [this] { ReadPass(); });
    return true;
  }

 private:
  // Reads what waits, up to a pass's bounds. Datagrams left over make the
  // socket's notifier fire again once the event loop has had its turn (every
  // read lets it), so nothing is continued behind the socket's back: a
  // continuation that drained the socket before a pending notification would
  // leave that notification with nothing to read, and the socket silent.
  void ReadPass() {
    QElapsedTimer pass;
    pass.start();
    for (int read = 0; read < kMostDatagramsAPass && pass.elapsed() <= kLongestPassMs && socket_.hasPendingDatagrams();
         ++read) {
      const QNetworkDatagram datagram = socket_.receiveDatagram(kLargestDatagram);
      const QByteArray& bytes = datagram.data();
      // By address alone: a sender that takes a new port for each datagram
      // is still one instrument. A datagram ends its sentences, so senders
      // on one address never share a half sentence.
      const QString peer = QStringLiteral("udp %1").arg(PlainAddress(datagram.senderAddress()).toString());
      sink_.bytes(QByteArrayView(bytes), peer, true);
    }
  }

  SourceAddress address_;
  QUdpSocket socket_;
};

}  // namespace

std::unique_ptr<ByteSource> MakeUdpSource(const SourceAddress& address, ByteSource::Sink sink) {
  return std::make_unique<UdpSource>(address, std::move(sink));
}

}  // namespace orvane::live
