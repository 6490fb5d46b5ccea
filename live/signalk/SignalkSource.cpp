// A Signal K server: its WebSocket stream of deltas (SignalkDeltas.h). The
// stream opens with nothing subscribed; once the server's hello has come,
// the paths of its own vessel that SignalkDeltas.h reads are asked for.
// Like a TCP source (transports/TcpConnection.h), the connection is tried at once and,
// whenever it fails, ends, takes more than 10 s to be made and say hello,
// or then brings nothing (not even the answer to a ping) for the silence
// limit, again after a pause that grows to 30 s; the pause starts short
// again only once the server has said more than its hello, or has shown
// that it needs no login. A message larger than the bound closes
// the connection. An access token, when given, goes in the request's
// Authorization header; without one, a server that gives nothing to a
// reader without a login says so (its login status), and the status tells
// the user.

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalBlocker>
#include <QTimer>
#include <QWebSocket>
#include <memory>

#include "live/signalk/SignalkSource.h"
#include "live/transports/Retry.h"
#include "live/signalk/SignalkDeltas.h"

namespace orvane::live {

namespace {

constexpr int kLongestConnectMs = 10000;
constexpr qint64 kLargestLoginStatus = 16 * 1024;

// Every path as it comes ("instant"). The slow ones, the variation and the
// steering target, might be asked for at a fixed period instead, so that
// they never went stale while the server still held them; but the server
// this is tested with (signalk-server 2.23) sends, each period, only the
// values that came within it, so a period adds delay and repeats nothing;
// and a server that did repeat its last value would keep a target alive
// after its autopilot has gone, where a bug nobody steers to is worse than
// none. An autopilot that steers repeats its target (NMEA's APB or HSC each
// second), and the variation is held for ten minutes (LiveHeadingFeed.h).
constexpr char kSubscription[] =
    R"({"context":"vessels.self","subscribe":[)"
    R"({"path":"navigation.headingTrue","policy":"instant"},)"
    R"({"path":"navigation.headingMagnetic","policy":"instant"},)"
    R"({"path":"navigation.courseOverGroundTrue","policy":"instant"},)"
    R"({"path":"navigation.courseOverGroundMagnetic","policy":"instant"},)"
    R"({"path":"navigation.speedOverGround","policy":"instant"},)"
    R"({"path":"navigation.rateOfTurn","policy":"instant"},)"
    R"({"path":"navigation.magneticVariation","policy":"instant"},)"
    R"({"path":"steering.autopilot.target.headingTrue","policy":"instant"},)"
    R"({"path":"steering.autopilot.target.headingMagnetic","policy":"instant"},)"
    R"({"path":"navigation.position","policy":"instant"}]})";

class SignalkSource final : public Source {
 public:
  SignalkSource(const SourceAddress& address, const SourceOptions& options, Sink sink)
      : Source(std::move(sink)),
        address_(address),
        accessToken_(options.accessToken),
        silenceLimitMs_(static_cast<int>(options.silenceLimit.count())) {
    socket_.setMaxAllowedIncomingMessageSize(kLargestSignalkMessage);
    socket_.setMaxAllowedIncomingFrameSize(kLargestSignalkMessage);
    socket_.setReadBufferSize(kLargestSignalkMessage);
    silence_.setSingleShot(true);
    QObject::connect(&silence_, &QTimer::timeout, &socket_, [this] {
      if (socket_.state() != QAbstractSocket::ConnectedState)
        GiveUp(QStringLiteral("no answer within %1 s").arg(kLongestConnectMs / 1000));
      else if (!heardHello_)
        GiveUp(QStringLiteral("no hello within %1 s: the server does not speak Signal K's stream protocol")
                   .arg(kLongestConnectMs / 1000));
      else
        GiveUp(QStringLiteral("nothing for %1 s").arg(silenceLimitMs_ / 1000.0));
    });
    // Asked thrice within the silence limit, a live server always answers in
    // time. Only a server that said hello is asked: any WebSocket server
    // answers a ping.
    QObject::connect(&ping_, &QTimer::timeout, &socket_, [this] { socket_.ping(); });
    QObject::connect(&socket_, &QWebSocket::connected, &socket_, [this] {
      opened_ = true;
      sink_.status(QString());
    });
    QObject::connect(&socket_, &QWebSocket::pong, &socket_, [this] {
      if (heardHello_) Heard();
    });
    QObject::connect(&socket_, &QWebSocket::textMessageReceived, &socket_,
                     [this](const QString& text) { Message(text.toUtf8()); });
    QObject::connect(&socket_, &QWebSocket::binaryMessageReceived, &socket_,
                     [this](const QByteArray& bytes) { Message(bytes); });
    QObject::connect(&socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), &socket_,
                     [this] { Lost(Refusal(socket_.errorString())); });
    QObject::connect(&socket_, &QWebSocket::disconnected, &socket_, [this] {
      // A connection never made (refused, say) may end before its error is
      // told: the error says why, once the socket has told it.
      if (!opened_) {
        QMetaObject::invokeMethod(
            &socket_,
            [this] {
              Lost(socket_.error() != QAbstractSocket::UnknownSocketError ? Refusal(socket_.errorString())
                                                                          : QStringLiteral("the server closed the connection"));
            },
            Qt::QueuedConnection);
        return;
      }
      const QString reason = socket_.closeReason();
      if (socket_.closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
        return Lost(QStringLiteral("a message was larger than %1 KiB").arg(kLargestSignalkMessage / 1024));
      Lost(reason.isEmpty() ? QStringLiteral("the server closed the connection")
                            : QStringLiteral("the connection was closed: %1").arg(reason));
    });
  }

  // The socket tells of its end as it goes: nothing may hear it then.
  ~SignalkSource() override {
    QObject::disconnect(&socket_, nullptr, nullptr, nullptr);
    ForgetLoginStatus();
  }

  bool Open(QString*) override {
    Connect();
    return true;
  }

 private:
  QString Name() const { return DescribeSource(address_); }

  void Connect() {
    sink_.status(QStringLiteral("connecting to %1").arg(Name()));
    {
      // A refused handshake may leave the connection open: its end now is
      // no news, and must not ask for another retry.
      const QSignalBlocker quiet(&socket_);
      socket_.abort();
    }
    ForgetLoginStatus();
    reader_ = SignalkDeltaReader();
    heardHello_ = opened_ = false;
    // Nothing until asked; the unit of each path with its first value.
    QNetworkRequest request(Url(address_.secure ? "wss" : "ws", "/signalk/v1/stream", "subscribe=none&sendMeta=all"));
    if (!accessToken_.isEmpty()) request.setRawHeader("Authorization", "Bearer " + accessToken_);
    socket_.open(request);
    silence_.start(kLongestConnectMs);
  }

  QUrl Url(const char* scheme, const char* path, const char* query = nullptr) const {
    QUrl url;
    url.setScheme(QString::fromLatin1(scheme));
    url.setHost(address_.host);
    url.setPort(address_.port);
    url.setPath(QString::fromLatin1(path));
    if (query != nullptr) url.setQuery(QString::fromLatin1(query));
    return url;
  }

  void ForgetLoginStatus() {
    if (loginStatus_ == nullptr) return;
    QObject::disconnect(loginStatus_.get(), nullptr, nullptr, nullptr);
    loginStatus_.reset();
  }

  void Heard() { silence_.start(silenceLimitMs_); }

  // What a failed connection says, in the user's terms where the server
  // refused the login (Qt tells the handshake's HTTP status only in words).
  QString Refusal(const QString& error) const {
    const QLatin1StringView said("status code: ");
    const qsizetype at = error.indexOf(said);
    const QString code = at < 0 ? QString() : error.mid(at + said.size(), 3);
    if (code != QLatin1StringView("401") && code != QLatin1StringView("403")) return error;
    if (accessToken_.isEmpty())
      return QStringLiteral("the server needs a login (HTTP %1); give an access token with --signalk-token FILE")
          .arg(code);
    return QStringLiteral("the server refused the access token (HTTP %1): it is not one of its own, or has expired")
        .arg(code);
  }

  void Message(const QByteArray& text) {
    Heard();
    const SignalkMessage message = reader_.Read(text);
    if (!heardHello_) {
      if (message.kind != SignalkMessage::Kind::Hello)
        return GiveUp(QStringLiteral("the server does not speak Signal K's stream protocol"));
      heardHello_ = true;
      Heard();
      ping_.start(silenceLimitMs_ / 3);
      socket_.sendTextMessage(QString::fromLatin1(kSubscription));
      if (accessToken_.isEmpty()) AskLoginStatus();
      return;
    }
    retry_.Succeeded();
    bool heard = false;  // of what can show as the heading
    for (const Reading& reading : message.readings)
      heard = heard || reading.quantity == Quantity::Heading || reading.quantity == Quantity::CourseOverGround;
    if (!message.readings.empty()) sink_.readings(message.readings);
    if (heard)
      sink_.status(QString());
    else if (message.refused > 0)
      sink_.status(QStringLiteral("%1: %2").arg(Name(), message.refusal));
  }

  // A server may keep a reader without a login connected and tell it
  // nothing: its login status says whether that is why.
  void AskLoginStatus() {
    QNetworkRequest request(Url(address_.secure ? "https" : "http", "/skServer/loginStatus"));
    request.setTransferTimeout(kLongestConnectMs);
    loginStatus_.reset(network_.get(request));
    QNetworkReply* reply = loginStatus_.get();
    reply->setReadBufferSize(kLargestLoginStatus);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
      if (received > kLargestLoginStatus) reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply] {
      const bool answered = reply->error() == QNetworkReply::NoError;
      const QJsonObject status = QJsonDocument::fromJson(reply->read(kLargestLoginStatus)).object();
      reply->deleteLater();
      (void)loginStatus_.release();
      if (status.value(QLatin1StringView("authenticationRequired")).toBool() &&
          !status.value(QLatin1StringView("readOnlyAccess")).toBool())
        GiveUp(QStringLiteral("the server shows nothing without a login; give an access token with "
                              "--signalk-token FILE"));
      else if (answered)
        retry_.Succeeded();
    });
  }

  void Lost(const QString& why) {
    silence_.stop();
    ping_.stop();
    ForgetLoginStatus();
    retry_.Failed(sink_.status, Name(), why);
  }

  // Drops the connection for why (said in the status) and tries again later.
  void GiveUp(const QString& why) {
    // The retry is due first, so that what the abort says changes nothing.
    Lost(why);
    socket_.abort();
  }

  SourceAddress address_;
  QByteArray accessToken_;
  int silenceLimitMs_;
  QWebSocket socket_;
  QNetworkAccessManager network_;
  std::unique_ptr<QNetworkReply> loginStatus_;  // while asked
  QTimer silence_;  // the connect limit while connecting, the silence limit once connected
  QTimer ping_;
  SignalkDeltaReader reader_;
  bool heardHello_ = false;
  bool opened_ = false;  // the WebSocket's handshake was done on this connection
  Retry retry_{[this] { Connect(); }};
};

}  // namespace

std::unique_ptr<Source> MakeSignalkSource(const SourceAddress& address, const SourceOptions& options,
                                          Source::Sink sink) {
  return std::make_unique<SignalkSource>(address, options, std::move(sink));
}

}  // namespace orvane::live
