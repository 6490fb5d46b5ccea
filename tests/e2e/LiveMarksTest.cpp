// The marks beside the heading, end to end: the program on Xvfb fed NMEA
// over UDP, read back from the screen. The course, the bug and the rate of
// turn exactly as their sentences say; each mark at its angle about the
// dial's centre in every palette (the centre of what it adds to the
// screen); the user's bug turned from the keyboard and the wheel.

#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>
#include <QUdpSocket>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "gauge/Face.h"
#include "tests/e2e/RunningProgram.h"
#include "tests/e2e/ShownGauge.h"
#include "tests/live/NmeaTestLines.h"
#include "tests/support/BackgroundProgram.h"
#include "tests/support/EventLoop.h"

using orvane::test::Checksummed;
using orvane::test::WaitFor;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

using orvane::test::kLiveGaugeSide;
using orvane::test::kLiveGaugeX;
using orvane::test::kLiveGaugeY;

class LiveMarks : public ::testing::Test {
 protected:
  void Start(const char* palette) {
    // No bug remembered from another test's run.
    QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/orvane/orvane.conf"));
    port = orvane::test::FreeUdpPort();
    ASSERT_NE(port, 0);
    program = std::make_unique<orvane::test::RunningProgram>(
        QStringList{QStringLiteral(ORVANE_PROGRAM), QStringLiteral("--nmea"), QStringLiteral("udp://127.0.0.1:%1").arg(port),
                    QStringLiteral("--palette"), QString::fromLatin1(palette), QStringLiteral("--no-intro")});
    ASSERT_TRUE(program->Started());
    const auto found = program->WaitForWindow(orvane::test::kMainTitle);
    ASSERT_TRUE(found.has_value()) << "no window; output:\n" << program->Output().toStdString();
    window = *found;
    QObject::connect(&ticks, &QTimer::timeout, [this] { Send(); });
    ticks.start(200);
  }
  void TearDown() override {
    ticks.stop();
    if (program) {
      EXPECT_TRUE(orvane::test::CloseBox(window.id));
      EXPECT_EQ(program->WaitForExit(), std::optional<int>(0)) << program->Output().toStdString();
    }
  }
  // What the sender says every 200 ms, as one datagram.
  void Send() {
    std::string datagram;
    for (const std::string& body : sentences) datagram += Checksummed(body) + "\r\n";
    sender.writeDatagram(QByteArray::fromStdString(datagram), QHostAddress::LocalHost, port);
  }
  QImage Gauge() const {
    return orvane::test::GrabScreen(window.x + kLiveGaugeX, window.y + kLiveGaugeY, kLiveGaugeSide, kLiveGaugeSide);
  }
  // The gauge once it has held still for half a second.
  std::optional<QImage> AtRest() {
    QImage last = Gauge();
    std::optional<QImage> rest;
    WaitFor(
        [&] {
          WaitFor([] { return false; }, milliseconds(500));
          const QImage now = Gauge();
          if (now == last) rest = now;
          last = now;
          return rest.has_value();
        },
        seconds(30));
    return rest;
  }
  bool Key(const char* key) {
    return orvane::test::Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window.id),
                                  QStringLiteral("key"), QString::fromLatin1(key)});
  }
  // Turns the wheel over the gauge: button 4 away from the user, 5 towards.
  bool Wheel(int button, int notches) {
    const int x = window.x + kLiveGaugeX + kLiveGaugeSide / 2, y = window.y + kLiveGaugeY + kLiveGaugeSide / 2;
    return orvane::test::Xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                                  QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(notches),
                                  QStringLiteral("--delay"), QStringLiteral("50"), QString::number(button)});
  }

  quint16 port = 0;
  std::vector<std::string> sentences;
  QUdpSocket sender;
  QTimer ticks;
  std::unique_ptr<orvane::test::RunningProgram> program;
  orvane::test::ScreenWindow window;
};

// The screen angle, clockwise from the top in degrees, of the centre of
// what after adds to before on the dial (the readout's strip left out),
// each pixel weighed by its largest channel difference.
std::optional<double> AddedAngle(const QImage& before, const QImage& after) {
  const FaceLayout layout = ComputeFaceLayout(kLiveGaugeSide, kLiveGaugeSide, FaceKind::Live);
  double x = 0, y = 0, weight = 0;
  for (int row = static_cast<int>(layout.readoutHeight); row < after.height(); ++row)
    for (int column = 0; column < after.width(); ++column) {
      const int difference = orvane::test::MaxChannelDifference(before.pixel(column, row), after.pixel(column, row));
      x += difference * (column + 0.5 - layout.centre.X);
      y += difference * (row + 0.5 - layout.centre.Y);
      weight += difference;
    }
  if (weight == 0) return std::nullopt;
  return std::fmod(std::atan2(x, -y) * 180 / std::numbers::pi + 360, 360);
}

void ExpectAngle(std::optional<double> angle, double expected, const char* what) {
  ASSERT_TRUE(angle.has_value()) << what << ": nothing was added";
  EXPECT_NEAR(std::remainder(*angle - expected, 360), 0, 2) << what << " at " << *angle;
}

// HEHDT 100 true; VTG 130 true at 6.2 knots; ROT 12 a minute to starboard;
// HSC 120 true: "100°", the course mark 30 degrees clockwise of the lubber
// line, the bug 20 degrees, the rate's pointer right of it, and "COG 130°
// 6.2 kn", "BUG 120°", "ROT +12°/min", exactly as the gauge draws them.
TEST_F(LiveMarks, EachMarkShowsWhatItsSentencesSay) {
  sentences = {"HEHDT,100.0,T", "GPVTG,130.0,T,,M,6.2,N,11.5,K,A", "HEROT,12.0,A", "APHSC,120.0,T,,M"};
  Start("day");
  NavigationMarks marks;
  marks.courseDegrees = 130;
  marks.speedKnots = 6.2;
  marks.bugDegrees = 120;
  marks.rateOfTurn = 12;
  const GaugeV3::GSurface picture = orvane::test::LivePicture(100, HeadingReference::True, false, marks);
  int closest = 256;
  EXPECT_TRUE(WaitFor([&] { return (closest = std::min(closest, orvane::test::Difference(Gauge(), picture))) == 0; },
                      seconds(30)))
      << "closest difference " << closest;
}

class LiveMarksInEachPalette : public LiveMarks, public ::testing::WithParamInterface<const char*> {};

// In each palette: the course mark at the course less the heading; the
// user's bug set to the heading by B (under the lubber line), turned 20
// degrees clockwise by Right, a degree at a time with Shift's tens among
// them, back 10 by the wheel towards the user, and taken away by Delete.
TEST_P(LiveMarksInEachPalette, EachMarkStandsAtItsAngle) {
  sentences = {"HEHDT,100.0,T"};
  Start(GetParam());
  const std::optional<QImage> heading = AtRest();
  ASSERT_TRUE(heading.has_value()) << "the card never rested";
  sentences.push_back("GPVTG,130.0,T,,M,6.2,N,11.5,K,A");
  const std::optional<QImage> course = AtRest();
  ASSERT_TRUE(course.has_value());
  ExpectAngle(AddedAngle(*heading, *course), 30, "the course");

  ASSERT_TRUE(Key("b"));
  const std::optional<QImage> bugAtHeading = AtRest();
  ASSERT_TRUE(bugAtHeading.has_value());
  ExpectAngle(AddedAngle(*course, *bugAtHeading), 0, "the bug set to the heading");
  ASSERT_TRUE(Key("shift+Right"));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(Key("Right"));
  const std::optional<QImage> turned = AtRest();
  ASSERT_TRUE(turned.has_value());
  ExpectAngle(AddedAngle(*course, *turned), 20, "the bug turned by the keys");
  ASSERT_TRUE(Wheel(5, 10));
  const std::optional<QImage> wheeled = AtRest();
  ASSERT_TRUE(wheeled.has_value());
  ExpectAngle(AddedAngle(*course, *wheeled), 10, "the bug turned by the wheel");
  ASSERT_TRUE(Key("Delete"));
  const std::optional<QImage> gone = AtRest();
  ASSERT_TRUE(gone.has_value());
  EXPECT_EQ(AddedAngle(*course, *gone), std::nullopt) << "the bug taken away";
}

INSTANTIATE_TEST_SUITE_P(Palettes, LiveMarksInEachPalette, ::testing::Values("day", "dusk", "night"),
                         [](const ::testing::TestParamInfo<const char*>& palette) { return std::string(palette.param); });

}  // namespace
