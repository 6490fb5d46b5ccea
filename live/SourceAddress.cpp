#include "live/SourceAddress.h"

#include <QHostAddress>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

namespace orvane::live {

namespace {

std::optional<SourceAddress> Refuse(QString* problem, const QString& why) {
  if (problem != nullptr) *problem = why;
  return std::nullopt;
}

bool ReadPort(const QUrl& url, SourceAddress& address) {
  if (url.port() < 1 || url.port() > 65535) return false;
  address.port = static_cast<quint16>(url.port());
  return true;
}

}  // namespace

std::optional<SourceAddress> ParseSourceAddress(const QString& text, QString* problem) {
  SourceAddress address;
  if (text == QStringLiteral("-")) return address;
  if (text.startsWith(QStringLiteral("file:"))) {
    address.kind = SourceAddress::Kind::File;
    address.path = text.startsWith(QStringLiteral("file://")) ? QUrl(text).toLocalFile() : text.mid(5);
    if (address.path.isEmpty()) return Refuse(problem, QStringLiteral("'%1' names no file").arg(text));
    return address;
  }

  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid()) return Refuse(problem, QStringLiteral("'%1' is not a source address").arg(text));
  const QString scheme = url.scheme();
  if (scheme == QStringLiteral("udp") || scheme == QStringLiteral("tcp")) {
    address.kind = scheme == QStringLiteral("udp") ? SourceAddress::Kind::Udp : SourceAddress::Kind::Tcp;
    address.host = url.host();
    if (!ReadPort(url, address))
      return Refuse(problem, QStringLiteral("'%1' needs a port from 1 to 65535").arg(text));
    if (!url.path().isEmpty() || url.hasQuery() || !url.userInfo().isEmpty())
      return Refuse(problem, QStringLiteral("'%1' holds more than a host and a port").arg(text));
    if (address.kind == SourceAddress::Kind::Tcp && address.host.isEmpty())
      return Refuse(problem, QStringLiteral("'%1' names no host to connect to").arg(text));
    if (address.kind == SourceAddress::Kind::Udp && !address.host.isEmpty() && QHostAddress(address.host).isNull())
      return Refuse(problem, QStringLiteral("'%1': listen on an address of this machine, such as 0.0.0.0").arg(text));
    return address;
  }
  if (scheme == QStringLiteral("serial")) {
    address.kind = SourceAddress::Kind::Serial;
    address.path = url.path();
    if (address.path.isEmpty() || !url.host().isEmpty())
      return Refuse(problem, QStringLiteral("'%1' names no device (serial:///dev/ttyUSB0)").arg(text));
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems()) {
      if (key != QStringLiteral("baud"))
        return Refuse(problem, QStringLiteral("'%1': the only setting is baud").arg(text));
      bool number = false;
      address.baud = value.toInt(&number);
      if (!number || std::find(std::begin(kSerialBauds), std::end(kSerialBauds), address.baud) == std::end(kSerialBauds))
        return Refuse(problem, QStringLiteral("'%1': baud is one of 4800, 9600, 19200, 38400, 57600, 115200").arg(text));
    }
    return address;
  }
  return Refuse(problem, QStringLiteral("'%1' is not a source Orvane reads: udp://, tcp://, serial://, file: or -")
                             .arg(text));
}

std::optional<SourceAddress> ParseGpsdAddress(const QString& text, QString* problem) {
  constexpr quint16 kGpsdPort = 2947;
  SourceAddress address;
  address.kind = SourceAddress::Kind::Gpsd;
  address.host = QStringLiteral("localhost");
  address.port = kGpsdPort;
  if (text.isEmpty()) return address;
  // Read as the authority of a URL, which knows brackets and ports.
  const QUrl url(QStringLiteral("gpsd://%1").arg(text), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty() || url.hasQuery() || url.hasFragment() ||
      !url.userInfo().isEmpty() || text.endsWith(QLatin1Char(':')))
    return Refuse(problem, QStringLiteral("'%1' is not a gpsd server's HOST[:PORT]").arg(text));
  address.host = url.host();
  if (url.port() != -1 && !ReadPort(url, address))
    return Refuse(problem, QStringLiteral("'%1' needs a port from 1 to 65535").arg(text));
  return address;
}

std::optional<SourceAddress> ParseSignalkAddress(const QString& text, QString* problem) {
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme();
  const QString path = url.path();
  const bool streamPath = path.isEmpty() || path == QStringLiteral("/") || path == QStringLiteral("/signalk/v1/stream") ||
                          path == QStringLiteral("/signalk/v1/stream/");
  // A password or token written into the address is not repeated.
  if (text.contains(QLatin1Char('@')) || text.contains(QLatin1Char('?')))
    return Refuse(problem, QStringLiteral("a Signal K server's address is ws://HOST[:PORT], without a user, a password "
                                          "or a query; give a token with --signalk-token FILE"));
  if (!url.isValid() || (scheme != QStringLiteral("ws") && scheme != QStringLiteral("wss")) || url.host().isEmpty() ||
      !streamPath || url.hasFragment())
    return Refuse(problem, QStringLiteral("'%1' is not a Signal K server's ws://HOST[:PORT]").arg(text));
  SourceAddress address;
  address.kind = SourceAddress::Kind::Signalk;
  address.host = url.host();
  address.secure = scheme == QStringLiteral("wss");
  address.port = address.secure ? 3443 : 3000;
  if (url.port() != -1 && !ReadPort(url, address))
    return Refuse(problem, QStringLiteral("'%1' needs a port from 1 to 65535").arg(text));
  return address;
}

QString DescribeSource(const SourceAddress& address) {
  const QString host = address.host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(address.host) : address.host;
  switch (address.kind) {
    case SourceAddress::Kind::Udp: return QStringLiteral("udp://%1:%2").arg(host).arg(address.port);
    case SourceAddress::Kind::Tcp: return QStringLiteral("tcp://%1:%2").arg(host).arg(address.port);
    case SourceAddress::Kind::Serial: return QStringLiteral("serial://%1?baud=%2").arg(address.path).arg(address.baud);
    case SourceAddress::Kind::File: return QStringLiteral("file:%1").arg(address.path);
    case SourceAddress::Kind::StandardInput: return QStringLiteral("standard input");
    case SourceAddress::Kind::Gpsd: return QStringLiteral("gpsd at %1:%2").arg(host).arg(address.port);
    case SourceAddress::Kind::Signalk:
      return QStringLiteral("Signal K at %1://%2:%3").arg(address.secure ? "wss" : "ws", host).arg(address.port);
  }
  return QString();
}

}  // namespace orvane::live
