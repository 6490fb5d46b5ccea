// The live feed on its real sources: UDP datagrams from this test (IPv4 and
// IPv6 loopback, and a flood), a TCP server that comes up late and goes
// away, a serial line (a pseudo-terminal), a replayed log, standard input
// (a pipe), and the sources that cannot be opened.

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "live/LiveHeadingFeed.h"
#include "tests/live/NmeaTestLines.h"
#include "tests/support/BackgroundProgram.h"
#include "tests/support/EventLoop.h"

namespace orvane::test {
namespace {

using live::LiveHeadingFeed;
using live::LiveHeadingState;
using live::SourceAddress;
using std::chrono::milliseconds;

TEST(SourceAddresses, NameWhereTheBytesComeFrom) {
  using Kind = SourceAddress::Kind;
  const struct {
    const char* text;
    Kind kind;
    const char *host, *path;
    int port, baud;
  } good[] = {
      {"udp://:10110", Kind::Udp, "", "", 10110, 4800},
      {"udp://127.0.0.1:10110", Kind::Udp, "127.0.0.1", "", 10110, 4800},
      {"udp://[::1]:2000", Kind::Udp, "::1", "", 2000, 4800},
      {"tcp://plotter.local:10110", Kind::Tcp, "plotter.local", "", 10110, 4800},
      {"serial:///dev/ttyUSB0", Kind::Serial, "", "/dev/ttyUSB0", 0, 4800},
      {"serial:///dev/ttyUSB0?baud=38400", Kind::Serial, "", "/dev/ttyUSB0", 0, 38400},
      {"file:logs/a b.log", Kind::File, "", "logs/a b.log", 0, 4800},
      {"file:///tmp/a.log", Kind::File, "", "/tmp/a.log", 0, 4800},
      {"-", Kind::StandardInput, "", "", 0, 4800},
  };
  for (const auto& row : good) {
    QString problem;
    const auto address = live::ParseSourceAddress(QString::fromUtf8(row.text), &problem);
    ASSERT_TRUE(address.has_value()) << row.text << ": " << problem.toStdString();
    EXPECT_EQ(address->kind, row.kind) << row.text;
    EXPECT_EQ(address->host, QString::fromUtf8(row.host)) << row.text;
    EXPECT_EQ(address->path, QString::fromUtf8(row.path)) << row.text;
    if (row.port != 0) {
      EXPECT_EQ(address->port, row.port) << row.text;
    }
    EXPECT_EQ(address->baud, row.baud) << row.text;
  }
  // Each refusal says what is wrong, and the form expected where it helps.
  const struct {
    const char* text;
    const char* said;
  } bad[] = {
      {"udp://:0", "the port must be from 1 to 65535"},
      {"udp://:70000", "the port must be from 1 to 65535"},
      {"udp://:99999", "the port must be from 1 to 65535"},
      {"tcp://[::1]:123456789012345678901234567890", "the port must be from 1 to 65535"},
      {"udp:10110", "'udp:10110' is not written udp://[ADDRESS]:PORT, such as udp://:10110"},
      {"tcp:plotter:10110", "is not written tcp://HOST:PORT"},
      {"udp://10110", "'udp://10110' names no port: write udp://[ADDRESS]:PORT"},
      {"tcp://host", "names no port: write tcp://HOST:PORT"},
      {"udp://[::1]", "names no port"},
      {"udp://plotter.local:10110", "listen on an address of this machine"},
      {"tcp://:10110", "names no host to connect to"},
      {"tcp://host:1/path", "holds more than a host and a port"},
      {"udp://:10110?ttl=1", "holds more than a host and a port"},
      {"serial://", "names no device"},
      {"serial://host/dev/ttyS0", "names no device"},
      {"serial:///dev/ttyS0?baud=1234", "baud is one of"},
      {"serial:///dev/ttyS0?parity=odd", "the only setting is baud"},
      {"file:", "names no file"},
      {"http://a:1", "is not a source Orvane reads"},
      {"10110", "is not a source Orvane reads"},
      {"", "'' is not a source address"},
  };
  for (const auto& row : bad) {
    QString problem;
    EXPECT_FALSE(live::ParseSourceAddress(QString::fromUtf8(row.text), &problem).has_value()) << row.text;
    EXPECT_TRUE(problem.contains(QString::fromUtf8(row.said))) << row.text << ": " << problem.toStdString();
  }
}

// A gpsd or Signal K address with a port out of range says so, rather than
// that it is no address.
TEST(SourceAddresses, APortOutOfRangeIsNamedAsSuch) {
  QString problem;
  for (const char* text : {"localhost:99999", "localhost:0", "[::1]:65536"}) {
    EXPECT_FALSE(live::ParseGpsdAddress(QString::fromUtf8(text), &problem).has_value()) << text;
    EXPECT_TRUE(problem.contains(QStringLiteral("the port must be from 1 to 65535"))) << problem.toStdString();
  }
  for (const char* text : {"ws://boat:99999", "wss://boat:0/signalk/v1/stream"}) {
    EXPECT_FALSE(live::ParseSignalkAddress(QString::fromUtf8(text), &problem).has_value()) << text;
    EXPECT_TRUE(problem.contains(QStringLiteral("the port must be from 1 to 65535"))) << problem.toStdString();
  }
  // An IPv6 address without brackets names no port: its last group is no port.
  EXPECT_FALSE(live::ParseGpsdAddress(QStringLiteral("2001:db8::0"), &problem).has_value());
  EXPECT_TRUE(problem.contains(QStringLiteral("is not a gpsd server's HOST[:PORT]"))) << problem.toStdString();
  EXPECT_EQ(live::ParseGpsdAddress(QStringLiteral("[::1]:65535"), &problem)->port, 65535);
  EXPECT_EQ(live::ParseSignalkAddress(QStringLiteral("ws://boat:1"), &problem)->port, 1);
}

TEST(SourceAddresses, RetriesWaitLongerUpToThirtySeconds) {
  const std::pair<int, int> table[] = {{1, 1000}, {2, 2000}, {3, 4000}, {5, 16000}, {6, 30000}, {40, 30000}};
  for (const auto& [attempt, pause] : table) EXPECT_EQ(live::RetryPauseMs(attempt), pause) << attempt;
}

// A feed and the states it told, in order.
class Feed {
 public:
  Feed(const QString& source, milliseconds staleAfter = milliseconds(5000), double linesPerSecond = 10) {
    QString problem;
    const auto address = live::ParseSourceAddress(source, &problem);
    EXPECT_TRUE(address.has_value()) << problem.toStdString();
    LiveHeadingFeed::Options options;
    options.staleAfter = staleAfter;
    options.linesPerSecond = linesPerSecond;
    feed = std::make_unique<LiveHeadingFeed>(*address, options, [this](const LiveHeadingState& state) {
      states.push_back(state);
      toldAt.push_back(std::chrono::steady_clock::now());
    });
  }
  bool Open() { return feed->Open(&problem); }
  const LiveHeadingState& Now() const { return feed->state(); }
  bool WaitForHeading(double degrees, milliseconds limit = milliseconds(5000)) {
    return WaitFor([&] { return Now().valid && std::fabs(Now().degrees - degrees) < 1e-9; }, limit);
  }
  std::unique_ptr<LiveHeadingFeed> feed;
  std::vector<LiveHeadingState> states;
  std::vector<std::chrono::steady_clock::time_point> toldAt;  // when each state was told
  QString problem;
};


TEST(LiveFeed, UdpDatagramsGiveTheHeadingAndItGoesStaleWhenTheyStop) {
  const quint16 port = FreeUdpPort();
  Feed feed(QStringLiteral("udp://127.0.0.1:%1").arg(port), milliseconds(400));
  ASSERT_TRUE(feed.Open()) << feed.problem.toStdString();
  EXPECT_FALSE(feed.Now().valid);
  EXPECT_TRUE(feed.Now().problem.contains(QStringLiteral("waiting for a heading"))) << feed.Now().problem.toStdString();

  QUdpSocket sender;
  // Two sentences in one datagram, the last without its line end.
  const QByteArray datagram =
      QByteArray::fromStdString(Checksummed("SDHDG,229.8,,,1.3,E") + "\r\n" + Checksummed("GPRMC,094737,A,5251.0093,N,00518.8170,E,5.6,230.5,200818,1.4,E,A"));
  sender.writeDatagram(datagram, QHostAddress::LocalHost, port);
  ASSERT_TRUE(feed.WaitForHeading(231.1)) << "the true heading wins";
  EXPECT_TRUE(feed.Now().problem.isEmpty()) << feed.Now().problem.toStdString();
  EXPECT_EQ(feed.Now().reference, live::HeadingReference::True);
  EXPECT_EQ(feed.Now().source, "udp 127.0.0.1 SDHDG");
  // The RMC's position beside it: 52 + 51.0093 / 60 N, 5 + 18.8170 / 60 E, at
  // 09:47:37 on 20 August 2018.
  using namespace std::chrono;
  const live::Reading rmc = live::PositionOf(
      live::Fix{52 + 51.0093 / 60, 5 + 18.8170 / 60, sys_days(2018y / 8 / 20) + 9h + 47min + 37s}, "udp 127.0.0.1 GPRMC");
  ASSERT_TRUE(feed.Now().position.has_value());
  EXPECT_NEAR(feed.Now().position->fix.latitude, rmc.fix.latitude, 1e-12);
  EXPECT_NEAR(feed.Now().position->fix.longitude, rmc.fix.longitude, 1e-12);
  EXPECT_EQ(feed.Now().position->fix.time, rmc.fix.time);
  EXPECT_EQ(feed.Now().position->source, rmc.source);

  ASSERT_TRUE(WaitFor([&] { return !feed.Now().valid; }, milliseconds(3000))) << "never went stale";
  EXPECT_EQ(feed.Now().problem, QStringLiteral("no heading for 0.4 s"));
  EXPECT_NEAR(feed.Now().degrees, 231.1, 1e-9) << "the last heading is kept for the tip";
  ASSERT_TRUE(feed.Now().position.has_value()) << "the position is kept while the heading is stale";
  EXPECT_EQ(feed.Now().position->source, rmc.source);
  sender.writeDatagram(QByteArray::fromStdString(Checksummed("HEHDT,12.5,T") + "\r\n"), QHostAddress::LocalHost, port);
  EXPECT_TRUE(feed.WaitForHeading(12.5)) << "a reading lowers the flag";
  sender.writeDatagram(QByteArray::fromStdString(Checksummed("HEHDT,14.5,T")), QHostAddress::LocalHost, port);
  EXPECT_TRUE(feed.WaitForHeading(14.5)) << "the datagram's end ends its one sentence";
}

// Ten positions a second, a datagram each with the same heading, for 3 s:
// the owner is told of a new position at most once a second, the last one
// sent included (a second later, not when the heading would go stale a
// minute on), and of nothing else meanwhile.
TEST(LiveFeed, TenPositionsASecondTellTheOwnerOnceASecond) {
  const quint16 port = FreeUdpPort();
  Feed feed(QStringLiteral("udp://127.0.0.1:%1").arg(port), milliseconds(60000));
  ASSERT_TRUE(feed.Open()) << feed.problem.toStdString();
  QUdpSocket sender;
  int sent = 0;
  QTimer pace;
  const auto send = [&] {
    // 10 deg and 0.6 minutes more each time: 10.01, 10.02 ... 10.3 N.
    char latitude[16];
    std::snprintf(latitude, sizeof latitude, "10%04.1f", 0.6 * ++sent);
    const std::string gga = Checksummed("GPGGA,120000," + std::string(latitude) + ",N,00500.0,E,1,08,0.9,5.0,M,46.9,M,,");
    sender.writeDatagram(QByteArray::fromStdString(Checksummed("HEHDT,90.0,T") + "\r\n" + gga + "\r\n"),
                         QHostAddress::LocalHost, port);
  };
  QObject::connect(&pace, &QTimer::timeout, [&] {
    send();
    // The last right behind the one before: it comes within a second of a
    // change, and must wait for the second's end.
    if (sent == 29) send();
    if (sent == 30) pace.stop();
  });
  pace.start(100);
  const auto showsTheLast = [&] {
    return sent == 30 && feed.Now().position && std::fabs(feed.Now().position->fix.latitude - 10.3) < 1e-9;
  };
  ASSERT_TRUE(WaitFor(showsTheLast, milliseconds(20000)))
      << "the last position never showed; " << (feed.Now().position ? feed.Now().position->fix.latitude : -1);
  ASSERT_GE(feed.states.size(), 3u) << "the first position at once, the last a second later at most";
  // The steady heading gives a rate of turn of 0 once a second of it has
  // come: that change is told too, but no state twice, and no position
  // within a second of the one before it.
  std::optional<std::size_t> lastMove;
  for (std::size_t i = 1; i < feed.states.size(); ++i) {
    EXPECT_NE(feed.states[i], feed.states[i - 1]) << "told without a change, at " << i;
    if (feed.states[i].position == feed.states[i - 1].position) continue;
    if (lastMove) {
      EXPECT_GE(feed.toldAt[i] - feed.toldAt[*lastMove], milliseconds(990)) << "moved twice within a second, at " << i;
    }
    lastMove = i;
  }
}

// A socket listening on any address hears IPv4 senders as IPv4-mapped
// IPv6 addresses; the source names them as IPv4.
TEST(LiveFeed, UdpOnAnyAddressNamesAnIpv4SenderAsIpv4) {
  const quint16 port = FreeUdpPort();
  Feed feed(QStringLiteral("udp://:%1").arg(port), milliseconds(5000));
  ASSERT_TRUE(feed.Open()) << feed.problem.toStdString();
  QUdpSocket sender;
  sender.writeDatagram(QByteArray::fromStdString(Checksummed("HEHDT,12.5,T") + "\r\n"), QHostAddress::LocalHost, port);
  ASSERT_TRUE(feed.WaitForHeading(12.5));
  EXPECT_EQ(feed.Now().source, "udp 127.0.0.1 HEHDT");
}

TEST(LiveFeed, UdpOverIpv6Loopback) {
  QUdpSocket probe;
  if (!probe.bind(QHostAddress::LocalHostIPv6, 0)) GTEST_SKIP() << "no IPv6 loopback here";
  const quint16 port = probe.localPort();
  probe.close();
  Feed feed(QStringLiteral("udp://[::1]:%1").arg(port));
  ASSERT_TRUE(feed.Open()) << feed.problem.toStdString();
  QUdpSocket sender;
  sender.writeDatagram(QByteArray::fromStdString(Checksummed("APHDM,218.634,M") + "\r\n"),
                       QHostAddress::LocalHostIPv6, port);
  EXPECT_TRUE(feed.WaitForHeading(218.634));
}

// 100,000 datagrams in a burst from another thread: the event loop keeps
// turning meanwhile, and the heading sent after the burst is shown.
TEST(LiveFeed, AUdpFloodKeepsTheEventLoopTurningAndTheHeadingCurrent) {
  const quint16 port = FreeUdpPort();
  Feed feed(QStringLiteral("udp://127.0.0.1:%1").arg(port));
  ASSERT_TRUE(feed.Open());
  std::atomic<bool> done{false};
  std::thread sender([port, &done] {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::string flood = Checksummed("HEHDT,100.0,T") + "\r\n";
    for (int i = 0; i < 100000; ++i)
      ::sendto(fd, flood.data(), flood.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    const std::string last = Checksummed("HEHDT,200.0,T") + "\r\n";
    for (int i = 0; i < 20; ++i) {  // datagrams may be dropped: the last heading goes more than once
      std::this_thread::sleep_for(milliseconds(20));
      ::sendto(fd, last.data(), last.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    ::close(fd);
    done = true;
  });
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(5);
  const bool shown = feed.WaitForHeading(200.0, milliseconds(20000));
  WaitFor([&] { return done.load(); }, milliseconds(20000));
  sender.join();
  EXPECT_TRUE(shown) << "the heading after the flood never showed; " << feed.states.size() << " states, last "
                     << feed.Now().degrees << " " << feed.Now().valid << " " << feed.Now().source;
  EXPECT_GE(ticks, 10) << "the event loop was starved";
}

TEST(LiveFeed, APortInUseCannotBeOpened) {
  QUdpSocket holder;
  ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
  Feed feed(QStringLiteral("udp://127.0.0.1:%1").arg(holder.localPort()));
  EXPECT_FALSE(feed.Open());
  EXPECT_TRUE(feed.problem.contains(QStringLiteral("cannot listen on udp://127.0.0.1:"))) << feed.problem.toStdString();
}

// A server that is not there yet: the feed says it connects and tries
// again; once the server is up the heading comes; when it goes the feed
// says so and tries again.
TEST(LiveFeed, ATcpServerThatComesUpLateAndGoesAway) {
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const quint16 port = probe.serverPort();
  probe.close();

  Feed feed(QStringLiteral("tcp://127.0.0.1:%1").arg(port));
  ASSERT_TRUE(feed.Open());
  ASSERT_TRUE(WaitFor([&] { return feed.Now().problem.contains(QStringLiteral("trying again in 1 s")); }))
      << feed.Now().problem.toStdString();

  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, port));
  ASSERT_TRUE(WaitFor([&] { return server.hasPendingConnections(); }, milliseconds(10000))) << "no retry came";
  std::unique_ptr<QTcpSocket> connection(server.nextPendingConnection());
  // A sentence split over two writes.
  const std::string sentence = Checksummed("HEHDT,274.07,T") + "\r\n";
  connection->write(QByteArray::fromStdString(sentence.substr(0, 9)));
  connection->flush();
  WaitFor([] { return false; }, milliseconds(50));
  connection->write(QByteArray::fromStdString(sentence.substr(9)));
  ASSERT_TRUE(feed.WaitForHeading(274.07));

  // The server goes: once the heading is stale the reason shows, and the
  // next server on the port is found without anything else happening.
  connection->disconnectFromHost();
  server.close();
  ASSERT_TRUE(WaitFor([&] { return !feed.Now().valid && feed.Now().problem.contains(QStringLiteral("trying again")); },
                      milliseconds(15000)))
      << feed.Now().problem.toStdString();
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, port));
  EXPECT_TRUE(WaitFor([&] { return server.hasPendingConnections(); }, milliseconds(10000))) << "no second connection";
}

// A server that accepts and never speaks: after the silence limit (three
// stale periods) the connection is made again.
TEST(LiveFeed, ATcpServerThatNeverSpeaksIsLeftAndTriedAgain) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  Feed feed(QStringLiteral("tcp://127.0.0.1:%1").arg(server.serverPort()), milliseconds(400));
  ASSERT_TRUE(feed.Open());
  ASSERT_TRUE(WaitFor([&] { return server.hasPendingConnections(); }));
  std::unique_ptr<QTcpSocket> first(server.nextPendingConnection());
  ASSERT_TRUE(WaitFor([&] { return feed.Now().problem.contains(QStringLiteral("no data for 1.2 s")); },
                      milliseconds(10000)))
      << feed.Now().problem.toStdString();
  EXPECT_TRUE(WaitFor([&] { return server.hasPendingConnections(); }, milliseconds(10000))) << "not tried again";
}

// The socket tells of its end while the feed goes: nobody may hear it.
TEST(LiveFeed, AFeedGoesCleanlyWhileConnected) {
  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
  Feed feed(QStringLiteral("tcp://127.0.0.1:%1").arg(server.serverPort()));
  ASSERT_TRUE(feed.Open());
  ASSERT_TRUE(WaitFor([&] { return server.hasPendingConnections(); }));
  std::unique_ptr<QTcpSocket> connection(server.nextPendingConnection());
  connection->write(QByteArray::fromStdString(Checksummed("HEHDT,1.5,T") + "\r\n"));
  ASSERT_TRUE(feed.WaitForHeading(1.5));
  feed.feed.reset();
  EXPECT_TRUE(WaitFor([&] { return connection->state() == QAbstractSocket::UnconnectedState; }));
}

TEST(LiveFeed, ASerialLineAtItsBaudRate) {
  int master = -1, slave = -1;
  char name[256] = {};
  ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
  Feed feed(QStringLiteral("serial://%1?baud=4800").arg(QString::fromLocal8Bit(name)));
  ASSERT_TRUE(feed.Open()) << feed.problem.toStdString();
  const std::string sentence = Checksummed("HEHDT,4.1,T") + "\r\n";
  ASSERT_EQ(::write(master, sentence.data(), sentence.size()), static_cast<ssize_t>(sentence.size()));
  EXPECT_TRUE(feed.WaitForHeading(4.1));
  feed.feed.reset();
  ::close(slave);
  ::close(master);

  Feed missing(QStringLiteral("serial:///dev/orvane-no-such-device"));
  EXPECT_FALSE(missing.Open());
  EXPECT_TRUE(missing.problem.contains(QStringLiteral("cannot open /dev/orvane-no-such-device"))) << missing.problem.toStdString();
}

// rst39.log at 1,000 lines a second: its last true heading, 74.79, then the
// log's end, which stays the reason once the heading is stale.
TEST(LiveFeed, AReplayedLogEndsWithItsLastHeading) {
  Feed feed(QStringLiteral("file:%1/rst39.log").arg(QStringLiteral(ORVANE_NMEA_LOGS)), milliseconds(2000), 1000);
  ASSERT_TRUE(feed.Open()) << feed.problem.toStdString();
  ASSERT_TRUE(feed.WaitForHeading(74.79, milliseconds(10000)));
  ASSERT_TRUE(WaitFor([&] { return !feed.Now().valid; }, milliseconds(5000)));
  EXPECT_TRUE(feed.Now().problem.contains(QStringLiteral("has ended"))) << feed.Now().problem.toStdString();
  // The true headings shown came in the log's order.
  std::vector<double> shown;
  for (const LiveHeadingState& state : feed.states)
    if (state.valid && state.reference == live::HeadingReference::True &&
        (shown.empty() || shown.back() != state.degrees))
      shown.push_back(state.degrees);
  EXPECT_EQ(shown, (std::vector<double>{25.50, 43.31, 61.49, 74.79}));

  Feed missing(QStringLiteral("file:/orvane/no/such.log"));
  EXPECT_FALSE(missing.Open());
  EXPECT_TRUE(missing.problem.contains(QStringLiteral("cannot read /orvane/no/such.log"))) << missing.problem.toStdString();
}

TEST(LiveFeed, StandardInputUntilItEnds) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const int savedInput = ::dup(STDIN_FILENO);
  ASSERT_GE(::dup2(pipeEnds[0], STDIN_FILENO), 0);
  ::close(pipeEnds[0]);
  {
    Feed feed(QStringLiteral("-"), milliseconds(300));
    ASSERT_TRUE(feed.Open());
    const std::string sentence = Checksummed("APHDM,218.652,M") + "\n";
    ASSERT_EQ(::write(pipeEnds[1], sentence.data(), sentence.size()), static_cast<ssize_t>(sentence.size()));
    EXPECT_TRUE(feed.WaitForHeading(218.652));
    ::close(pipeEnds[1]);
    EXPECT_TRUE(WaitFor([&] { return feed.Now().problem.contains(QStringLiteral("standard input has ended")); }))
        << feed.Now().problem.toStdString();
  }
  ::dup2(savedInput, STDIN_FILENO);
  ::close(savedInput);
}

}  // namespace
}  // namespace orvane::test
