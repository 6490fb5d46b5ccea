// The live feed against Signal K servers: the real signalk-server replaying
// saab-r4.log (its $HEHDT sentences say 4.0 and 4.1 degrees true, its
// $HEROT 0.0 degrees a minute) and a log of the tests' own with every
// quantity through its NMEA 0183 parser, stopped and started again, and
// asking for a login;
// then hostile and broken servers on a WebSocket of this test. Without the
// real server (scripts/setup --tests installs it) its tests say so and skip. Also the
// addresses and access token files the command line takes.

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "live/signalk/AccessToken.h"
#include "live/LiveHeadingFeed.h"
#include "live/signalk/SignalkDeltas.h"
#include "tests/support/EventLoop.h"
#include "tests/support/SignalkServer.h"

namespace orvane::test {
namespace {

using live::LiveHeadingFeed;
using live::LiveHeadingState;
using std::chrono::milliseconds;

TEST(SignalkAddresses, NameAServerAndItsPort) {
  const struct {
    const char* text;
    const char* host;
    int port;
    bool secure;
  } good[] = {
      {"ws://boat.local", "boat.local", 3000, false},
      {"ws://127.0.0.1:3999", "127.0.0.1", 3999, false},
      {"ws://[::1]:3000/signalk/v1/stream", "::1", 3000, false},
      {"ws://boat:3001/signalk/v1/stream/", "boat", 3001, false},
      {"ws://boat/", "boat", 3000, false},
      {"wss://boat", "boat", 3443, true},
  };
  for (const auto& row : good) {
    QString problem;
    const auto address = live::ParseSignalkAddress(QString::fromUtf8(row.text), &problem);
    ASSERT_TRUE(address.has_value()) << row.text << ": " << problem.toStdString();
    EXPECT_EQ(address->kind, live::SourceAddress::Kind::Signalk);
    EXPECT_EQ(address->host, QString::fromUtf8(row.host)) << row.text;
    EXPECT_EQ(address->port, row.port) << row.text;
    EXPECT_EQ(address->secure, row.secure) << row.text;
  }
  for (const char* bad : {"http://boat:3000", "boat:3000", "ws://", "ws://boat:0", "ws://boat:70000", "ws://boat/admin",
                          "ws://boat?token=x", "ws://user:secret@boat", ""}) {
    QString problem;
    EXPECT_FALSE(live::ParseSignalkAddress(QString::fromUtf8(bad), &problem).has_value()) << bad;
    EXPECT_FALSE(problem.isEmpty()) << bad;
  }
  QString problem;
  EXPECT_FALSE(live::ParseSignalkAddress(QStringLiteral("ws://user:hunter2@boat?token=eyJh"), &problem).has_value());
  EXPECT_FALSE(problem.contains(QStringLiteral("hunter2")) || problem.contains(QStringLiteral("eyJh")))
      << problem.toStdString();
  EXPECT_EQ(live::DescribeSource(*live::ParseSignalkAddress(QStringLiteral("ws://[::1]:3000"), &problem)),
            QStringLiteral("Signal K at ws://[::1]:3000"));
}

TEST(SignalkAddresses, AnAccessTokenIsOneVisibleWordOfItsFile) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const struct {
    const char* name;
    QByteArray text;
    const char* token;  // nullptr: refused, for why
    const char* why;
  } table[] = {
      {"plain", "eyJhbGciOi.eyJpZCI6.c2lnbmF0dXJl", "eyJhbGciOi.eyJpZCI6.c2lnbmF0dXJl", ""},
      {"with-lines", "  eyJh.eyJp.c2ln\r\n", "eyJh.eyJp.c2ln", ""},
      {"empty", "\n\n", nullptr, "it is empty"},
      {"two-words", "eyJh.eyJp\nX-Other: header", nullptr, "one word of visible ASCII"},
      {"control", QByteArray("eyJh\x01.x", 7), nullptr, "one word of visible ASCII"},
      {"huge", QByteArray(live::kLargestAccessTokenFile + 1, 'a'), nullptr, "larger than 16 KiB"},
  };
  for (const auto& row : table) {
    const QString path = folder.filePath(QString::fromUtf8(row.name));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(row.text);
    file.close();
    QString problem;
    const auto token = live::ReadAccessToken(path, &problem);
    if (row.token != nullptr) {
      EXPECT_EQ(token, std::optional<QByteArray>(row.token)) << row.name;
    } else {
      EXPECT_FALSE(token.has_value()) << row.name;
      EXPECT_TRUE(problem.contains(QString::fromUtf8(row.why))) << problem.toStdString();
      EXPECT_FALSE(problem.contains(QStringLiteral("eyJ"))) << "the problem shows the file's text";
    }
  }
  QString problem;
  EXPECT_FALSE(live::ReadAccessToken(folder.filePath(QStringLiteral("none")), &problem).has_value());
  EXPECT_TRUE(problem.contains(QStringLiteral("cannot use"))) << problem.toStdString();
}

// A feed of a Signal K server and the states it told, in order.
class SignalkFeed {
 public:
  SignalkFeed(quint16 port, milliseconds staleAfter, const QByteArray& token = {}) {
    QString problem;
    const auto address = live::ParseSignalkAddress(QStringLiteral("ws://127.0.0.1:%1").arg(port), &problem);
    EXPECT_TRUE(address.has_value()) << problem.toStdString();
    LiveHeadingFeed::Options options;
    options.staleAfter = staleAfter;
    options.accessToken = token;
    feed = std::make_unique<LiveHeadingFeed>(*address, options,
                                             [this](const LiveHeadingState& state) { states.push_back(state); });
    EXPECT_TRUE(feed->Open(&problem)) << problem.toStdString();
  }
  const LiveHeadingState& Now() const { return feed->state(); }
  // Whether the feed shows one of the log's true headings, 4.0 or 4.1
  // (radians on the way: a little rounding).
  bool ShowsTheLogsHeading() const {
    return Now().valid && Now().reference == live::HeadingReference::True &&
           (std::fabs(Now().degrees - 4.0) < 1e-6 || std::fabs(Now().degrees - 4.1) < 1e-6);
  }
  bool Says(const char* problem) const { return Now().problem.contains(QString::fromUtf8(problem)); }

  std::unique_ptr<LiveHeadingFeed> feed;
  std::vector<LiveHeadingState> states;
};

TEST(SignalkServer, TheHeadingFollowsTheServerAndSurvivesARestart) {
  if (!SignalkServerInstalled()) GTEST_SKIP() << kNoSignalkServer;
  const quint16 port = FreeTcpPort();
  SignalkServer server(port, "saab-r4.log");
  ASSERT_TRUE(server.Started());
  ASSERT_TRUE(server.Listening()) << server.Output().toStdString();

  SignalkFeed feed(port, milliseconds(4000));
  ASSERT_TRUE(WaitFor([&] { return feed.ShowsTheLogsHeading(); }, milliseconds(30000)))
      << feed.Now().problem.toStdString() << "\n" << server.Output().toStdString();
  EXPECT_EQ(feed.Now().source, "signalk replay.HE navigation.headingTrue");
  // Every $HEROT of the log says 0.0 degrees a minute, valid (A): the rate
  // shown is that one, measured, not one worked out from the headings.
  ASSERT_TRUE(WaitFor([&] { return feed.Now().rateOfTurn.has_value() && !feed.Now().rateOfTurn->source.starts_with("derived"); },
                      milliseconds(10000)))
      << "no rate of turn came";
  EXPECT_EQ(feed.Now().rateOfTurn->source, "signalk replay.HE navigation.rateOfTurn");
  EXPECT_NEAR(feed.Now().rateOfTurn->value, 0, 1e-9);
  // The server's position from the log's RMC, GGA and GLL: from 50 + 12.7908 / 60 =
  // 50.21318 to 50 + 12.7926 / 60 = 50.21321 N, 8 + 6.8796 / 60 = 8.11466 W,
  // taken from 13:07:11 to 13:07:22 (the server dates a GGA or GLL by its own
  // clock: only the time of day is the log's).
  using namespace std::chrono;
  ASSERT_TRUE(WaitFor([&] { return feed.Now().position.has_value(); }, milliseconds(10000))) << "no position came";
  const live::Fix position = feed.Now().position->fix;
  const std::string source = feed.Now().position->source;
  EXPECT_TRUE(position.latitude >= 50.21318 - 1e-9 && position.latitude <= 50.21321 + 1e-9) << position.latitude;
  EXPECT_NEAR(position.longitude, -8.11466, 1e-9);
  EXPECT_EQ(source.substr(0, 15), "signalk replay.");
  EXPECT_EQ(source.substr(source.size() - 20), " navigation.position");
  ASSERT_TRUE(position.time.has_value());
  const auto timeOfDay = *position.time - floor<days>(*position.time);
  EXPECT_TRUE(timeOfDay >= 13h + 7min + 11s && timeOfDay <= 13h + 7min + 22s)
      << duration_cast<milliseconds>(timeOfDay).count() << " ms after midnight";

  server.Stop();
  ASSERT_TRUE(WaitFor([&] { return !feed.Now().valid; }, milliseconds(15000))) << "the flag never rose";
  EXPECT_TRUE(feed.Says("Signal K at ws://127.0.0.1:")) << feed.Now().problem.toStdString();
  server.Start();
  EXPECT_TRUE(WaitFor([&] { return feed.ShowsTheLogsHeading(); }, milliseconds(60000)))
      << "the server came back but the heading did not; " << feed.Now().problem.toStdString();
}

// A log of this project's own (logs/autopilot-steering.log) through the
// server's NMEA parser: its GPHDT says 43.3 true; its HEROT -12.5 degrees a
// minute (to port); its FTHSC a heading to steer of 40.1 true (43.2
// magnetic); its RMC and VTG 41.9 true (45.0 magnetic) at 6.0 knots; its
// RMC a variation of 3.1 W, -3.1. Shown: the true ones, the server having
// sent both. Radians on the way round: a little rounding; the server's knot
// is 0.514444 m/s: a little more for the speed.
TEST(SignalkServer, EveryQuantityOfTheLogComesBesideTheHeading) {
  if (!SignalkServerInstalled()) GTEST_SKIP() << kNoSignalkServer;
  const quint16 port = FreeTcpPort();
  SignalkServer server(port, "autopilot-steering.log");
  ASSERT_TRUE(server.Started());
  ASSERT_TRUE(server.Listening()) << server.Output().toStdString();
  SignalkFeed feed(port, milliseconds(4000));
  const auto near = [](const std::optional<live::Reading>& reading, double value, double within = 1e-6) {
    return reading && std::fabs(reading->value - value) < within;
  };
  const auto all = [&] {
    const LiveHeadingState& state = feed.Now();
    return state.valid && state.reference == live::HeadingReference::True && std::fabs(state.degrees - 43.3) < 1e-6 &&
           near(state.rateOfTurn, -12.5) && state.rateOfTurn->source.starts_with("signalk") && near(state.target, 40.1) &&
           near(state.course, 41.9) && near(state.speed, 6.0, 1e-3) && near(state.variation, -3.1);
  };
  ASSERT_TRUE(WaitFor(all, milliseconds(30000))) << feed.Now().problem.toStdString() << "\n" << server.Output().toStdString();
  const LiveHeadingState state = feed.Now();
  EXPECT_EQ(state.source, "signalk replay.GP navigation.headingTrue");
  EXPECT_EQ(state.rateOfTurn->source, "signalk replay.HE navigation.rateOfTurn");
  EXPECT_EQ(state.target->source, "signalk replay.FT steering.autopilot.target.headingTrue");
  EXPECT_EQ(state.target->north, live::North::True);
  EXPECT_EQ(state.course->north, live::North::True);
  EXPECT_EQ(state.variation->source, "signalk replay.GP navigation.magneticVariation");
  EXPECT_EQ(state.speed->source.substr(state.speed->source.size() - 27), " navigation.speedOverGround");
}

// A server that shows nothing without a login: without a token the user is
// told to give one; a token it did not sign, or one that has expired, is
// refused at the door (HTTP 401); the reader's own token gives the heading.
TEST(SignalkServer, AServerThatNeedsALogin) {
  if (!SignalkServerInstalled()) GTEST_SKIP() << kNoSignalkServer;
  const quint16 port = FreeTcpPort();
  SignalkServer server(port, "saab-r4.log", /*needsLogin=*/true);
  ASSERT_TRUE(server.Started());
  ASSERT_TRUE(server.Listening()) << server.Output().toStdString();
  const QByteArray good = SignalkTestToken("reader");
  const struct {
    const char* name;
    QByteArray token;
    const char* problem;  // empty: the heading must show
  } table[] = {
      {"NoToken", {}, "shows nothing without a login; give an access token with --signalk-token FILE"},
      {"NotSignedByTheServer", good.left(good.size() - 4) + "AAAA", "refused the access token (HTTP 401)"},
      {"Expired", SignalkTestToken("reader", -60), "refused the access token (HTTP 401)"},
      {"TheReadersToken", good, ""},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    SignalkFeed feed(port, milliseconds(60000), row.token);
    if (std::string(row.problem).empty()) {
      EXPECT_TRUE(WaitFor([&] { return feed.ShowsTheLogsHeading(); }, milliseconds(30000)))
          << feed.Now().problem.toStdString();
    } else {
      EXPECT_TRUE(WaitFor([&] { return feed.Says(row.problem); }, milliseconds(15000)))
          << feed.Now().problem.toStdString();
      for (const LiveHeadingState& state : feed.states)
        EXPECT_FALSE(state.problem.contains(QString::fromLatin1(good.left(20)))) << "a token was shown";
    }
  }
}

// Hostile or broken servers on a WebSocket of this test: what each says, and
// what the feed makes of it. A message past the bound closes the
// connection; a server that is not Signal K is left and tried later; junk
// and values that cannot be a heading are skipped; a quiet server that
// answers pings is kept.
TEST(SignalkServer, BrokenServersAreToldApartAndBadMessagesSkipped) {
  const QString hello = QString::fromLatin1(R"({"name":"test","version":"2.0.0","self":"vessels.urn:mrn:signalk:uuid:a1"})");
  const QString east = QStringLiteral(R"({"updates":[{"values":[{"path":"navigation.headingTrue","value":1.5707963267948966}]}]})");
  const struct {
    const char* name;
    QStringList says;  // to every connection, in order
    bool closes;       // closes once it has said it
    const char* problem;  // empty: the heading 90 must show
    milliseconds staleAfter;
  } table[] = {
      {"NotSignalk", {QStringLiteral("SSH-2.0-OpenSSH_9.2")}, false, "does not speak Signal K's stream protocol",
       milliseconds(60000)},
      {"ClosesAtOnce", {}, true, "closed", milliseconds(60000)},
      {"AHugeMessage", {hello, QString(live::kLargestSignalkMessage + 1, QLatin1Char('x')), east}, false,
       "a message was larger than 256 KiB; trying again",
       milliseconds(60000)},
      {"JunkThenAHeading",
       {hello, QStringLiteral("{"), QStringLiteral("\u0001"), QStringLiteral(R"({"updates":"none"})"),
        QStringLiteral(R"({"updates":[{"values":[{"path":"navigation.headingTrue","value":"east"}]}]})"), east},
       false, "", milliseconds(60000)},
      {"OutsideATurn",
       {hello, QStringLiteral(R"({"updates":[{"values":[{"path":"navigation.headingTrue","value":7}]}]})")}, false,
       "navigation.headingTrue is outside a turn", milliseconds(60000)},
      // A refusal is forgotten once a heading has come: the silence after it says why there is none.
      {"ARefusalThenAHeading",
       {hello, QStringLiteral(R"({"updates":[{"values":[{"path":"navigation.headingTrue","value":7}]}]})"), east}, false,
       "no heading for 0.5 s", milliseconds(500)},
      // Silent for over three times the silence limit (1.5 s here) but for the pongs.
      {"QuietButAlive", {hello}, false, "waiting for a heading from Signal K", milliseconds(500)},
      // Failing again at once after its hello: the pause grows.
      {"HelloThenCloses", {hello}, true, "closed the connection; trying again in 2 s", milliseconds(60000)},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    QWebSocketServer server(QStringLiteral("test"), QWebSocketServer::NonSecureMode);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    std::vector<std::unique_ptr<QWebSocket>> connections;
    int connected = 0;
    QObject::connect(&server, &QWebSocketServer::newConnection, &server, [&] {
      connections.emplace_back(server.nextPendingConnection());
      ++connected;
      for (const QString& message : row.says) connections.back()->sendTextMessage(message);
      if (row.closes) connections.back()->close();
    });
    SignalkFeed feed(server.serverPort(), row.staleAfter);
    if (std::string(row.problem).empty()) {
      EXPECT_TRUE(WaitFor([&] { return feed.Now().valid && std::fabs(feed.Now().degrees - 90) < 1e-9; }))
          << feed.Now().problem.toStdString();
    } else {
      EXPECT_TRUE(WaitFor([&] { return feed.Says(row.problem); }, milliseconds(8000))) << feed.Now().problem.toStdString();
    }
    if (std::string(row.name) == "QuietButAlive") {
      WaitFor([] { return false; }, milliseconds(5000));
      EXPECT_EQ(connected, 1) << feed.Now().problem.toStdString();
      EXPECT_TRUE(feed.Says(row.problem)) << feed.Now().problem.toStdString();
    }
  }
}

// Nothing listening on the port: the connection is refused, as for a TCP
// source, and never reported as closed by a server that was not there.
TEST(SignalkServer, NothingListeningIsARefusedConnection) {
  SignalkFeed feed(FreeTcpPort(), milliseconds(60000));
  EXPECT_TRUE(WaitFor([&] { return feed.Says("Connection refused; trying again in"); }, milliseconds(8000)))
      << feed.Now().problem.toStdString();
  for (const LiveHeadingState& state : feed.states)
    EXPECT_FALSE(state.problem.contains(QStringLiteral("closed"))) << state.problem.toStdString();
}

// Servers that never say hello are left after 10 s and tried again: one that
// takes the connection and never answers the handshake, and a WebSocket
// server that never speaks (though it answers pings).
TEST(SignalkServer, ServersThatNeverSayHelloAreLeft) {
  QTcpServer mute;
  ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, 0));
  QWebSocketServer silent(QStringLiteral("test"), QWebSocketServer::NonSecureMode);
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  std::vector<std::unique_ptr<QWebSocket>> connections;
  QObject::connect(&silent, &QWebSocketServer::newConnection, &silent,
                   [&] { connections.emplace_back(silent.nextPendingConnection()); });
  SignalkFeed toMute(mute.serverPort(), milliseconds(500));
  SignalkFeed toSilent(silent.serverPort(), milliseconds(500));
  EXPECT_TRUE(WaitFor([&] { return toMute.Says("no answer within 10 s; trying again"); }, milliseconds(15000)))
      << toMute.Now().problem.toStdString();
  EXPECT_TRUE(WaitFor([&] { return toSilent.Says("no hello within 10 s: the server does not speak Signal K"); },
                      milliseconds(15000)))
      << toSilent.Now().problem.toStdString();
}

// A server that refuses the handshake (HTTP 401 or 403) and keeps the
// connection open, as a web server in front of Signal K may: each try says
// why, and each failure counts once.
TEST(SignalkServer, ARefusedHandshakeOnAConnectionKeptOpen) {
  for (const char* status : {"401 Unauthorized", "403 Forbidden"}) {
    SCOPED_TRACE(status);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    std::vector<std::unique_ptr<QTcpSocket>> connections;
    const QByteArray answer = "HTTP/1.1 " + QByteArray(status) + "\r\nContent-Length: 0\r\nConnection: keep-alive\r\n\r\n";
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
      connections.emplace_back(server.nextPendingConnection());
      QTcpSocket* connection = connections.back().get();
      QObject::connect(connection, &QTcpSocket::readyRead, connection, [connection, answer] {
        if (connection->readAll().contains("\r\n\r\n")) connection->write(answer);
      });
    });
    SignalkFeed feed(server.serverPort(), milliseconds(60000));
    const std::string says = "needs a login (HTTP " + std::string(status, 3) +
                             "); give an access token with --signalk-token FILE; trying again in 2 s";
    EXPECT_TRUE(WaitFor([&] { return feed.Says(says.c_str()); }, milliseconds(8000))) << feed.Now().problem.toStdString();
  }
}

}  // namespace
}  // namespace orvane::test
