#include "live/TcpSource.h"

#include "live/Sources.h"

namespace orvane::live {

namespace {

// Read in pieces: a server that sends without end never makes the socket
// hold more than this.
constexpr qint64 kReadBufferBytes = 64 * 1024;
constexpr int kLongestConnectMs = 10000;

}  // namespace

TcpSource::TcpSource(const SourceAddress& address, const SourceOptions& options, Sink sink)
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
    silence_.start(silenceLimitMs_);
    sink_.status(QString());
    Connected();
  });
  QObject::connect(&socket_, &QTcpSocket::readyRead, &socket_, [this] {
    silence_.start(silenceLimitMs_);
    const QByteArray bytes = socket_.readAll();
    Received(QByteArrayView(bytes));
  });
  QObject::connect(&socket_, &QTcpSocket::errorOccurred, &socket_, [this] { Lost(socket_.errorString()); });
  QObject::connect(&socket_, &QTcpSocket::disconnected, &socket_,
                   [this] { Lost(QStringLiteral("the server closed the connection")); });
}

TcpSource::~TcpSource() { QObject::disconnect(&socket_, nullptr, nullptr, nullptr); }

bool TcpSource::Open(QString*) {
  Connect();
  return true;
}

void TcpSource::Connected() { ConnectionWorks(); }

void TcpSource::ConnectionWorks() { retry_.Succeeded(); }

void TcpSource::Received(QByteArrayView bytes) { sink_.bytes(bytes, QString(), false); }

QString TcpSource::Name() const { return DescribeSource(address_); }

void TcpSource::Connect() {
  sink_.status(QStringLiteral("connecting to %1").arg(Name()));
  socket_.abort();
  socket_.connectToHost(address_.host, address_.port);
  silence_.start(kLongestConnectMs);
}

void TcpSource::Lost(const QString& why) {
  silence_.stop();
  retry_.Failed(sink_, Name(), why);
}

void TcpSource::GiveUp(const QString& why) {
  // The retry is due first, so that what the abort says changes nothing.
  Lost(why);
  socket_.abort();
}

std::unique_ptr<ByteSource> MakeTcpSource(const SourceAddress& address, const SourceOptions& options,
                                          ByteSource::Sink sink) {
  return std::make_unique<TcpSource>(address, options, std::move(sink));
}

}  // namespace orvane::live
