// The program showing a live heading, end to end on a private X server:
// NMEA 0183 from a recorded log over UDP, a replayed log, a TCP server that
// comes up late, read back from the screen; and the sources it cannot open,
// a real gpsd and a real Signal K server; and the sources it cannot open,
// which end it before any window.

#include <gtest/gtest.h>

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <cmath>
#include <memory>

#include "gauge/Face.h"
#include "gauge/Gauge.h"
#include "tests/e2e/RunningProgram.h"
#include "tests/e2e/ShownGauge.h"
#include "tests/live/NmeaTestLines.h"
#include "tests/support/BackgroundProgram.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Gpsfake.h"
#include "tests/support/Pixels.h"
#include "tests/support/SignalkServer.h"

using namespace Gdiplus;
using orvane::test::RunningProgram;
using orvane::test::WaitFor;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

using orvane::test::Difference;
using orvane::test::LivePicture;
using orvane::test::kLiveGaugeSide;
using orvane::test::kLiveGaugeX;
using orvane::test::kLiveGaugeY;
using orvane::test::kMainTitle;

// Whether most of the flag's place on the screen is the flag's red.
bool FlagShows(const QImage& gauge) {
  const RectF flag = ComputeFaceLayout(kLiveGaugeSide, kLiveGaugeSide, FaceKind::Live).headingFlag;
  int red = 0, all = 0;
  for (int y = static_cast<int>(std::ceil(flag.Y)) + 2; y < static_cast<int>(flag.Y + flag.Height) - 2; ++y)
    for (int x = static_cast<int>(std::ceil(flag.X)) + 2; x < static_cast<int>(flag.X + flag.Width) - 2; ++x) {
      const QColor c = gauge.pixelColor(x, y);
      red += c.red() > 180 && c.green() < 60 && c.blue() < 60;
      ++all;
    }
  return all > 0 && red * 2 > all;
}

// The first line of a recorded log that starts with the text.
QByteArray FirstLine(const char* log, const char* start) {
  QFile file(QStringLiteral(ORVANE_NMEA_LOGS "/%1").arg(QString::fromUtf8(log)));
  if (!file.open(QIODevice::ReadOnly)) return {};
  while (!file.atEnd()) {
    const QByteArray line = file.readLine();
    if (line.startsWith(start)) return line;
  }
  return {};
}

class LiveProgram : public ::testing::Test {
 protected:
  // The pictures are the day palette's: the automatic one would follow the
  // sun at the log's place and the machine's clock.
  void Start(const QStringList& arguments) {
    program = std::make_unique<RunningProgram>(QStringList{QStringLiteral(ORVANE_PROGRAM)} + arguments +
                                               QStringList{QStringLiteral("--palette"), QStringLiteral("day")});
    ASSERT_TRUE(program->Started());
    const auto found = program->WaitForWindow(kMainTitle);
    ASSERT_TRUE(found.has_value()) << "no window; output:\n" << program->Output().toStdString();
    window = *found;
  }
  QImage Gauge() const {
    return orvane::test::GrabScreen(window.x + kLiveGaugeX, window.y + kLiveGaugeY, kLiveGaugeSide, kLiveGaugeSide);
  }
  // Waits until the gauge shows the picture exactly (cardOnly: its card,
  // CardDifference); meanwhile runs tick every 200 ms (a sender, say).
  ::testing::AssertionResult Shows(const GaugeV3::GSurface& picture, const char* what,
                                   std::function<void()> tick = [] {}, seconds limit = seconds(30), bool cardOnly = false) {
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, tick);
    ticks.start(200);
    tick();
    int closest = 256;
    const auto difference = [&] {
      const QImage shown = Gauge();
      return cardOnly ? orvane::test::CardDifference(shown, picture) : Difference(shown, picture);
    };
    if (WaitFor([&] { return (closest = std::min(closest, difference())) == 0; }, limit))
      return ::testing::AssertionSuccess();
    Gauge().save(QStringLiteral("live-%1.png").arg(QString::fromUtf8(what)));
    return ::testing::AssertionFailure() << "never showed " << what << "; closest difference " << closest
                                         << "; output:\n" << program->Output().toStdString();
  }
  void EndWithTheCloseBox() {
    EXPECT_TRUE(orvane::test::CloseBox(window.id));
    EXPECT_EQ(program->WaitForExit(), std::optional<int>(0)) << program->Output().toStdString();
  }

  std::unique_ptr<RunningProgram> program;
  orvane::test::ScreenWindow window;
};

// The first $SDHDG of bundg_zeus_9.log, 229.8 magnetic with variation 1.3 E:
// 231.1 true, "231°" and "TRUE" in the readout; sent again and again, a
// steady heading: a rate of turn of 0 worked out from it. Once the sender
// stops, the flag rises after the stale time with the card where it was,
// and the rate goes with the headings.
TEST_F(LiveProgram, UdpFromARecordedLogRestsOnItsHeadingThenRaisesTheFlag) {
  const quint16 port = orvane::test::FreeUdpPort();
  ASSERT_NE(port, 0);
  const QByteArray sentence = FirstLine("bundg_zeus_9.log", "$SDHDG");
  ASSERT_EQ(sentence, QByteArray("$SDHDG,229.8,,,1.3,E*36\r\n"));

  Start({QStringLiteral("--nmea"), QStringLiteral("udp://127.0.0.1:%1").arg(port), QStringLiteral("--stale-after"),
         QStringLiteral("2")});
  QUdpSocket sender;
  bool sending = true;
  NavigationMarks steady;
  steady.rateOfTurn = 0;
  EXPECT_TRUE(Shows(LivePicture(231.1, HeadingReference::True, false, steady), "231.1-true", [&] {
    if (sending) sender.writeDatagram(sentence, QHostAddress::LocalHost, port);
  }));
  sending = false;
  EXPECT_TRUE(Shows(LivePicture(231.1, HeadingReference::True, true), "231.1-true-flag", [] {}, seconds(10)));
  EndWithTheCloseBox();
}

// rst39.log replayed: its last true heading is 74.79 ("075°"), and after
// the log the flag rises.
TEST_F(LiveProgram, AReplayedLogRestsOnItsLastHeading) {
  Start({QStringLiteral("--nmea"), QStringLiteral("file:" ORVANE_NMEA_LOGS "/rst39.log"), QStringLiteral("--rate"),
         QStringLiteral("50"), QStringLiteral("--stale-after"), QStringLiteral("4")});
  EXPECT_TRUE(Shows(LivePicture(74.79, HeadingReference::True, false), "74.79-true"));
  EXPECT_TRUE(Shows(LivePicture(74.79, HeadingReference::True, true), "74.79-true-flag", [] {}, seconds(10)));
  EndWithTheCloseBox();
}

// No server at first: the flag shows. A server comes up on the port; the
// program's next try finds it and shows its heading.
TEST_F(LiveProgram, ATcpServerThatComesUpLater) {
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const quint16 port = probe.serverPort();
  probe.close();
  Start({QStringLiteral("--nmea"), QStringLiteral("tcp://127.0.0.1:%1").arg(port)});

  QTcpServer server;
  ASSERT_TRUE(server.listen(QHostAddress::LocalHost, port));
  std::unique_ptr<QTcpSocket> connection;
  const QByteArray sentence = QByteArray::fromStdString(orvane::test::Checksummed("HEHDT,4.1,T") + "\r\n");
  EXPECT_TRUE(Shows(LivePicture(4.1, HeadingReference::True, false), "4.1-true", [&] {
    if (connection == nullptr && server.hasPendingConnections()) connection.reset(server.nextPendingConnection());
    if (connection != nullptr) connection->write(sentence);
  }));
  EndWithTheCloseBox();
}

// A real gpsd replaying rst39.log: the card rests on the first heading gpsd
// reports from its $GPHDT (25.5 true); gpsd stopped, the flag rises; gpsd
// back, the heading returns without a restart. The card alone is compared:
// beside it the course and the speed change with each fix, at speeds gpsd
// works out for itself.
TEST_F(LiveProgram, AGpsdServerStoppedAndStartedAgain) {
  if (!orvane::test::GpsfakeInstalled()) GTEST_SKIP() << orvane::test::kNoGpsfake;
  const quint16 port = orvane::test::FreeTcpPort();
  // A heading every 1.9 s, the flag only after 4 s without one.
  // gpsd must report before the program is judged, at the start as after
  // the restart.
  auto gpsd = orvane::test::StartServingGpsfake(port, "rst39.log", 0.05);
  ASSERT_NE(gpsd, nullptr) << "gpsfake's gpsd never reported a fix";
  Start({QStringLiteral("--gpsd"), QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("--stale-after"),
         QStringLiteral("4")});
  EXPECT_TRUE(Shows(LivePicture(25.5, HeadingReference::True, false), "gpsd-25.5-true", [] {}, seconds(60), true));
  gpsd->Stop();
  // The card stays on whichever reading came last (a heading, or gpsd's
  // course over ground once the heading was stale): the flag is read alone.
  EXPECT_TRUE(WaitFor([&] { return FlagShows(Gauge()); }, seconds(15))) << "the flag never rose";
  gpsd = orvane::test::StartServingGpsfake(port, "rst39.log", 0.05);
  ASSERT_NE(gpsd, nullptr) << "gpsfake's gpsd never reported a fix";
  // The program's pause between tries grows to 30 s while gpsd is away: on
  // a busy machine a try or two may fall before gpsd speaks.
  EXPECT_TRUE(
      Shows(LivePicture(25.5, HeadingReference::True, false), "gpsd-back-25.5-true", [] {}, seconds(120), true));
  EndWithTheCloseBox();
}

// A real Signal K server replaying saab-r4.log, whose $HEHDT sentences say
// 4.0 and 4.1 true ("004°" either way): the card rests on one of them; the
// server stopped, the flag rises; the server back, the heading returns. The
// card alone is compared: beside it the course changes with each fix.
TEST_F(LiveProgram, ASignalkServerStoppedAndStartedAgain) {
  if (!orvane::test::SignalkServerInstalled()) GTEST_SKIP() << orvane::test::kNoSignalkServer;
  const quint16 port = orvane::test::FreeTcpPort();
  orvane::test::SignalkServer server(port, "saab-r4.log");
  ASSERT_TRUE(server.Started());
  Start({QStringLiteral("--signalk"), QStringLiteral("ws://127.0.0.1:%1").arg(port), QStringLiteral("--stale-after"),
         QStringLiteral("4")});
  const GaugeV3::GSurface pictures[] = {LivePicture(4.0, HeadingReference::True, false),
                                        LivePicture(4.1, HeadingReference::True, false)};
  const auto restsOnTheLogsHeading = [&] {
    const QImage shown = Gauge();
    return orvane::test::CardDifference(shown, pictures[0]) == 0 || orvane::test::CardDifference(shown, pictures[1]) == 0;
  };
  if (!WaitFor(restsOnTheLogsHeading, seconds(60))) {
    Gauge().save(QStringLiteral("live-signalk-4.png"));
    ADD_FAILURE() << "never rested on 4.0 or 4.1; output:\n"
                  << program->Output().toStdString() << server.Output().toStdString();
  }
  server.Stop();
  EXPECT_TRUE(WaitFor([&] { return FlagShows(Gauge()); }, seconds(15))) << "the flag never rose";
  server.Start();
  EXPECT_TRUE(WaitFor(restsOnTheLogsHeading, seconds(60))) << "the server came back but the heading did not";
  EndWithTheCloseBox();
}

// The settings file this test program gives the programs it starts (a
// configuration folder of its own, see TestMain).
QString SettingsFile() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/orvane/orvane.conf"); }

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A live window resized by the user comes back at that size in the next
// run; the demo stores nothing; a settings file that is no settings file
// gives the defaults and one line, and stays as it was while the user
// changes nothing.
TEST(LiveProgramSettings, TheWindowIsRememberedAcrossRunsAndTheDemoStoresNothing) {
  QFile::remove(SettingsFile());
  {
    RunningProgram demo({QStringLiteral(ORVANE_PROGRAM)});
    const auto window = demo.WaitForWindow(kMainTitle);
    ASSERT_TRUE(window.has_value()) << demo.Output().toStdString();
    EXPECT_TRUE(orvane::test::CloseBox(window->id));
    EXPECT_EQ(demo.WaitForExit(), std::optional<int>(0));
    EXPECT_FALSE(QFile::exists(SettingsFile())) << "the demo stored settings";
  }
  const QStringList live{QStringLiteral(ORVANE_PROGRAM), QStringLiteral("--nmea"),
                         QStringLiteral("udp://127.0.0.1:%1").arg(orvane::test::FreeUdpPort()), QStringLiteral("--no-intro")};
  {
    RunningProgram first(live);
    const auto window = first.WaitForWindow(kMainTitle);
    ASSERT_TRUE(window.has_value()) << first.Output().toStdString();
    ASSERT_TRUE(orvane::test::Xdotool({QStringLiteral("windowsize"), QString::number(window->id), QStringLiteral("640"),
                                       QStringLiteral("520")}));
    EXPECT_TRUE(WaitFor([&] { return first.WaitForWindow(kMainTitle)->width == 640; }, seconds(10)));
    EXPECT_TRUE(orvane::test::CloseBox(window->id));
    EXPECT_EQ(first.WaitForExit(), std::optional<int>(0)) << first.Output().toStdString();
  }
  EXPECT_TRUE(FileBytes(SettingsFile()).contains("640")) << FileBytes(SettingsFile()).toStdString();
  {
    RunningProgram again(live);
    const auto window = again.WaitForWindow(kMainTitle);
    ASSERT_TRUE(window.has_value()) << again.Output().toStdString();
    EXPECT_EQ(window->width, 640);
    EXPECT_EQ(window->height, 520);
    EXPECT_TRUE(orvane::test::CloseBox(window->id));
    EXPECT_EQ(again.WaitForExit(), std::optional<int>(0));
  }
  const QByteArray broken("\x01\x02 not settings \xff", 17);
  {
    QFile file(SettingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(broken);
  }
  RunningProgram unread(live);
  const auto window = unread.WaitForWindow(kMainTitle);
  ASSERT_TRUE(window.has_value()) << unread.Output().toStdString();
  EXPECT_EQ(window->width, 315) << "the defaults";
  EXPECT_TRUE(orvane::test::CloseBox(window->id));
  EXPECT_EQ(unread.WaitForExit(), std::optional<int>(0));
  EXPECT_EQ(unread.Output().count(QStringLiteral("not a settings file")), 1) << unread.Output().toStdString();
  EXPECT_EQ(FileBytes(SettingsFile()), broken) << "a file the user did not change was written over";
}

TEST(LiveProgramSources, AnUnusableSourceEndsTheProgramBeforeAnyWindow) {
  QUdpSocket holder;
  ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
  const struct {
    QString source;
    const char* said;
  } cases[] = {
      {QStringLiteral("udp://127.0.0.1:%1").arg(holder.localPort()), "cannot listen on udp://127.0.0.1:"},
      {QStringLiteral("file:/orvane/no/such.log"), "cannot read /orvane/no/such.log"},
      {QStringLiteral("serial:///dev/orvane-no-such-device"), "cannot open /dev/orvane-no-such-device"},
  };
  for (const auto& c : cases) {
    RunningProgram run({QStringLiteral(ORVANE_PROGRAM), QStringLiteral("--nmea"), c.source});
    EXPECT_EQ(run.WaitForExit(), std::optional<int>(1)) << c.source.toStdString();
    EXPECT_TRUE(run.Output().contains(QString::fromUtf8(c.said))) << run.Output().toStdString();
    EXPECT_FALSE(run.HasWindow(kMainTitle));
  }
}

}  // namespace
