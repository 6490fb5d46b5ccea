#include "live/transports/TcpConnection.h"

namespace orvane::live {

namespace {

// Read in pieces: a server that sends without end never makes the socket
// hold more than this.
constexpr qint64 kReadBufferBytes = 64 * 1024;
constexpr int kLongestConnectMs = 10000;

}  // namespace

TcpConnection::TcpConnection(const SourceAddress& address, std::chrono::milliseconds silenceLimit, Handlers handlers)
    : address_(address), handlers_(std::move(handlers)), silenceLimitMs_(static_cast<int>(silenceLimit.count())) {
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
    handlers_.status(QString());
    handlers_.connected();
  });
  QObject::connect(&socket_, &QTcpSocket::readyRead, &socket_, [this] {
    silence_.start(silenceLimitMs_);
    const QByteArray bytes = socket_.readAll();
    handlers_.received(QByteArrayView(bytes));
  });
  QObject::connect(&socket_, &QTcpSocket::errorOccurred, &socket_, [this] { Lost(socket_.errorString()); });
  QObject::connect(&socket_, &QTcpSocket::disconnected, &socket_,
                   [this] { Lost(QStringLiteral("the server closed the connection")); });
}

TcpConnection::~TcpConnection() { QObject::disconnect(&socket_, nullptr, nullptr, nullptr); }

void TcpConnection::Open() { Connect(); }

void TcpConnection::ConnectionWorks() { retry_.Succeeded(); }

void TcpConnection::Write(QByteArrayView bytes) { socket_.write(bytes.data(), bytes.size()); }

QString TcpConnection::Name() const { return DescribeSource(address_); }

void TcpConnection::Connect() {
  handlers_.status(QStringLiteral("connecting to %1").arg(Name()));
  socket_.abort();
  socket_.connectToHost(address_.host, address_.port);
  silence_.start(kLongestConnectMs);
}

void TcpConnection::Lost(const QString& why) {
  silence_.stop();
  retry_.Failed(handlers_.status, Name(), why);
}

void TcpConnection::GiveUp(const QString& why) {
  // The retry is due first, so that what the abort says changes nothing.
  Lost(why);
  socket_.abort();
}

}  // namespace orvane::live
