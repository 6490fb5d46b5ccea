// The whole program, end to end, on a private X server: the real binary
// started as scripts/run starts it, driven with xdotool and read back from
// the screen. Links reach a recording desktop handler, never a browser.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "gauge/Gauge.h"
#include "gauge/Splash.h"
#include "gauge/Vendor.h"
#include "tests/e2e/RunningProgram.h"
#include "tests/e2e/ShownGauge.h"
#include "tests/hyperlink/RecordingHandler.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Pixels.h"

using namespace Gdiplus;
using orvane::test::RunningProgram;
using orvane::test::ScreenWindow;
using orvane::test::WaitFor;
using orvane::test::Xdotool;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

using orvane::test::Difference;
using orvane::test::kGaugeHeight;
using orvane::test::kGaugeWidth;
using orvane::test::kGaugeX;
using orvane::test::kGaugeY;
using orvane::test::kMainTitle;

using orvane::test::kAboutTitle;
constexpr POINT kWebLink{18, 268};

const orvane::test::HandlerSetup kRecordingHandlers{"program", true, ""};

// What the gauge window should show: a splash frame, or the card turned by
// an angle over the background colour, as the window paints it.
GaugeV3::GSurface SplashPicture(int countdown) {
  GaugeWindow<CGauge> gauge;
  GaugeV3::GSurface splash;
  PaintSplash(splash, gauge.backgroundColor, kGaugeWidth, kGaugeHeight, countdown);
  return splash;
}

GaugeV3::GSurface CardPicture(double angle, int width = kGaugeWidth, int height = kGaugeHeight) {
  GaugeWindow<CGauge> gauge;
  gauge.BuildFace(width, height);
  gauge.currentAngle = angle;
  return orvane::test::AsPainted(gauge, width, height);
}

// The largest channel difference between the gauge on the screen and a picture.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(orvane::test::InstallHandlers(kRecordingHandlers));
    program = std::make_unique<RunningProgram>(QStringList{QStringLiteral(ORVANE_PROGRAM)});
    ASSERT_TRUE(program->Started());
    const auto found = program->WaitForWindow(kMainTitle);
    ASSERT_TRUE(found.has_value()) << "no window titled 航向陀螺仪; output:\n" << program->Output().toStdString();
    window = *found;
  }

  QImage Gauge() const { return orvane::test::GrabScreen(window.x + kGaugeX, window.y + kGaugeY, kGaugeWidth, kGaugeHeight); }

  bool Focus() { return Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(window.id)}); }

  // The program ends by itself with exit code 0 and nothing said about
  // drawing objects outliving the drawing layer.
  void ExpectCleanExit() {
    const std::optional<int> exitCode = program->WaitForExit();
    ASSERT_TRUE(exitCode.has_value()) << "still running";
    EXPECT_EQ(*exitCode, 0) << program->Output().toStdString();
    EXPECT_FALSE(program->Output().contains(QStringLiteral("outlived"))) << program->Output().toStdString();
  }

  std::unique_ptr<RunningProgram> program;
  ScreenWindow window;
};

TEST_F(ProgramTest, ShowsTheSplashThenTurnsTheCardTo72DegreesAndOn) {
  EXPECT_EQ(window.width, 315);
  EXPECT_EQ(window.height, 314);
  std::vector<int> iconSizes = orvane::test::WindowIconSizes(window.id);
  std::sort(iconSizes.begin(), iconSizes.end());
  EXPECT_EQ(iconSizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256})) << "the window gives the desktop its icon";
  // The countdown counts down: each splash frame seen no earlier than the last.
  const GaugeV3::GSurface splash[] = {SplashPicture(1), SplashPicture(2), SplashPicture(3)};
  bool seen[3] = {false, false, false};
  int lowest = 4;
  bool ordered = true;
  ASSERT_TRUE(WaitFor(
      [&] {
        const QImage shown = Gauge();
        for (int countdown = 1; countdown <= 3; ++countdown) {
          if (Difference(shown, splash[countdown - 1]) != 0) continue;
          seen[countdown - 1] = true;
          ordered = ordered && countdown <= lowest;
          lowest = std::min(lowest, countdown);
        }
        return seen[0];
      },
      seconds(20)))
      << "the splash never reached 1";
  EXPECT_TRUE(seen[1]) << "2 was never shown";
  EXPECT_TRUE(ordered);

  // The first value fed is 20: the card comes to rest at 72 degrees, then turns on.
  const GaugeV3::GSurface at72 = CardPicture(72);
  int closest = 256;
  ASSERT_TRUE(WaitFor(
      [&] {
        closest = std::min(closest, Difference(Gauge(), at72));
        return closest == 0;
      },
      seconds(20)))
      << "the card never rested at 72 degrees; closest difference " << closest;
  EXPECT_TRUE(WaitFor([&] { return Difference(Gauge(), at72) > 0; }, seconds(5))) << "the card stopped at 72";
}

TEST_F(ProgramTest, TheRightClickMenuOpensTheAboutBox) {
  const QImage before = orvane::test::GrabScreen(window.x, window.y, window.width + 200, window.height + 100);
  ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(window.x + 250),
                       QString::number(window.y + 290), QStringLiteral("click"), QStringLiteral("3")}));
  // The menu shows below and right of the pointer.
  ASSERT_TRUE(WaitFor([&] {
    const QImage now = orvane::test::GrabScreen(window.x + 255, window.y + 295, 40, 15);
    return now != before.copy(255, 295, 40, 15);
  }));
  ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("a")}));  // the About item's mnemonic
  const auto about = program->WaitForWindow(kAboutTitle, seconds(10));
  ASSERT_TRUE(about.has_value()) << "no About box";
  EXPECT_EQ(about->width, 255);  // 170 x 62 dialog units
  EXPECT_EQ(about->height, 101);
  // For a person to look at.
  const QString folder = qEnvironmentVariable("ORVANE_TEST_OUTPUT", QStringLiteral("."));
  QDir().mkpath(folder);
  orvane::test::GrabScreen(about->x, about->y, about->width, about->height)
      .save(QDir(folder).filePath(QStringLiteral("about-box.png")));

  // Enter presses 确定: the About box goes, the program stays.
  ASSERT_TRUE(Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(about->id)}));
  ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
  EXPECT_TRUE(WaitFor([&] { return !program->HasWindow(kAboutTitle); }, seconds(10)));
  EXPECT_TRUE(program->HasWindow(kMainTitle));
  EXPECT_FALSE(program->WaitForExit(milliseconds(0)).has_value());
}

// How the user ends the program.
struct Ending {
  const char* name;
  std::function<bool(ProgramTest&, const ScreenWindow&)> act;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class ProgramEnding : public ProgramTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(ProgramEnding, EndsTheProgramCleanly) {
  ASSERT_TRUE(GetParam().act(*this, window));
  ExpectCleanExit();
}

INSTANTIATE_TEST_SUITE_P(
    Program, ProgramEnding,
    ::testing::Values(Ending{"Escape",
                             [](ProgramTest&, const ScreenWindow& w) {
                               return Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                               QString::number(w.id), QStringLiteral("key"), QStringLiteral("Escape")});
                             }},
                      // Nothing is focused at the start: Enter is the dialog's OK.
                      Ending{"Return",
                             [](ProgramTest&, const ScreenWindow& w) {
                               return Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                               QString::number(w.id), QStringLiteral("key"), QStringLiteral("Return")});
                             }},
                      Ending{"TheCloseBox",
                             [](ProgramTest&, const ScreenWindow& w) { return orvane::test::CloseBox(w.id); }}),
    [](const ::testing::TestParamInfo<Ending>& ending) { return std::string(ending.param.name); });

TEST_F(ProgramTest, AClickOnTheWebLinkReachesTheDesktopHandler) {
  ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(window.x + kWebLink.x + 8),
                       QString::number(window.y + kWebLink.y + 6), QStringLiteral("click"), QStringLiteral("1")}));
  const std::vector<std::wstring> call = orvane::test::NextRecordedCall();
  ASSERT_FALSE(call.empty());
  EXPECT_EQ(call.back(), kVendorWebUrl);
  EXPECT_FALSE(program->WaitForExit(milliseconds(0)).has_value()) << "the program goes on";
}

// On a screen scaled by 2 (Qt's scale factor) the program is laid out as at
// scale 1 doubled, and the gauge draws at the full device resolution: the
// card at rest is the face built and composed at 564 x 488 directly.
TEST(ProgramAtScale2, IsLaidOutDoubledAndDrawsTheGaugeAtFullResolution) {
  ASSERT_TRUE(orvane::test::InstallHandlers(kRecordingHandlers));
  RunningProgram program(QStringList{QStringLiteral("env"), QStringLiteral("QT_SCALE_FACTOR=2"),
                                     QStringLiteral(ORVANE_PROGRAM)});
  const auto window = program.WaitForWindow(kMainTitle);
  ASSERT_TRUE(window.has_value()) << program.Output().toStdString();
  EXPECT_EQ(window->width, 2 * 315);
  EXPECT_EQ(window->height, 2 * 314);
  const GaugeV3::GSurface at72 = CardPicture(72, 2 * kGaugeWidth, 2 * kGaugeHeight);
  int closest = 256;
  const auto gauge = [&] {
    return orvane::test::GrabScreen(window->x + 2 * kGaugeX, window->y + 2 * kGaugeY, 2 * kGaugeWidth,
                                    2 * kGaugeHeight);
  };
  EXPECT_TRUE(WaitFor(
      [&] {
        closest = std::min(closest, Difference(gauge(), at72));
        return closest <= 1;
      },
      seconds(25)))
      << "the card never rested at 72 degrees at 564 x 488; closest difference " << closest;
  EXPECT_TRUE(orvane::test::CloseBox(window->id));
  EXPECT_EQ(program.WaitForExit(), std::optional<int>(0)) << program.Output().toStdString();
}

// The command line, with no display at all: help and version, nothing else,
// and no window without a display.
TEST(ProgramCommandLine, AnswersHelpAndVersionAndRefusesAnythingElse) {
  struct {
    QStringList arguments;
    int exitCode;
    const char* said;
    const char* notSaid = nullptr;
  } const cases[] = {
      {{QStringLiteral("--version")}, 0, "orvane 1.0.0.1\n"},
      {{QStringLiteral("-v")}, 0, "orvane 1.0.0.1\n"},
      {{QStringLiteral("--help")}, 0, "--version"},
      {{QStringLiteral("--help")}, 0, "--nmea <SOURCE>"},
      {{QStringLiteral("--help")}, 0, "B sets it to the heading"},
      {{QStringLiteral("--nmea"), QStringLiteral("bogus://x")}, 1, "is not a source Orvane reads"},
      {{QStringLiteral("--nmea"), QStringLiteral("udp://:0")}, 1, "'udp://:0': the port must be from 1 to 65535"},
      {{QStringLiteral("--nmea"), QStringLiteral("udp://:99999")}, 1, "'udp://:99999': the port must be from 1 to 65535"},
      {{QStringLiteral("--nmea"), QStringLiteral("udp:10110")}, 1, "is not written udp://[ADDRESS]:PORT, such as udp://:10110"},
      {{QStringLiteral("--nmea")}, 1, "Missing value after '--nmea'.", "takes no arguments"},
      {{QStringLiteral("--nmea"), QStringLiteral("udp://:10110"), QStringLiteral("--rate"), QStringLiteral("5")}, 1,
       "--rate goes with --nmea file:PATH."},
      {{QStringLiteral("--gpsd"), QStringLiteral("--rate"), QStringLiteral("5")}, 1, "--rate goes with --nmea file:PATH."},
      {{QStringLiteral("--gpsd"), QStringLiteral("localhost:99999")}, 1, "the port must be from 1 to 65535"},
      {{QStringLiteral("--gpsd"), QStringLiteral("--palette"), QStringLiteral("purple")}, 1,
       "--palette is day, dusk, night or auto."},
      {{QStringLiteral("--gpsd"), QStringLiteral("--position"), QStringLiteral("91,0")}, 1, "--position takes LAT,LON"},
      {{QStringLiteral("--gpsd"), QStringLiteral("--position"), QStringLiteral("59.9")}, 1, "--position takes LAT,LON"},
      {{QStringLiteral("--palette"), QStringLiteral("night")}, 1, "--palette goes with --nmea, --gpsd or --signalk."},
      {{QStringLiteral("--fullscreen")}, 1, "--fullscreen goes with --nmea, --gpsd or --signalk."},
      {{QStringLiteral("--nmea"), QStringLiteral("-"), QStringLiteral("--stale-after"), QStringLiteral("0")}, 1,
       "--stale-after takes seconds"},
      {{QStringLiteral("--nmea"), QStringLiteral("-"), QStringLiteral("--stale-after"), QStringLiteral("0.0004")}, 1,
       "--stale-after takes seconds from 0.1"},
      {{QStringLiteral("--nmea"), QStringLiteral("file:a.log"), QStringLiteral("--rate"), QStringLiteral("inf")}, 1,
       "--rate takes lines a second"},
      {{QStringLiteral("--rate"), QStringLiteral("5")}, 1, "--rate goes with --nmea"},
      {{QStringLiteral("--stale-after"), QStringLiteral("5")}, 1, "--stale-after goes with --nmea, --gpsd or --signalk"},
      {{QStringLiteral("--gpsd"), QStringLiteral("plotter:")}, 1, "is not a gpsd server's HOST[:PORT]"},
      {{QStringLiteral("plotter"), QStringLiteral("--gpsd")}, 1, "Unexpected argument 'plotter'."},
      {{QStringLiteral("--gpsd"), QStringLiteral("--nmea"), QStringLiteral("-")}, 1, "choose one"},
      {{QStringLiteral("--signalk"), QStringLiteral("ws://boat"), QStringLiteral("--gpsd")}, 1, "choose one"},
      {{QStringLiteral("--signalk"), QStringLiteral("http://boat:3000")}, 1, "is not a Signal K server's ws://HOST[:PORT]"},
      {{QStringLiteral("--signalk-token"), QStringLiteral("token")}, 1, "--signalk-token goes with --signalk"},
      {{QStringLiteral("--signalk"), QStringLiteral("ws://boat"), QStringLiteral("--signalk-token"),
        QStringLiteral("/orvane/no/such/token")},
       1, "cannot use /orvane/no/such/token as an access token"},
      {{QStringLiteral("-h")}, 0, "An animated aircraft heading indicator."},
      {{QStringLiteral("--bogus")}, 1, "Unknown option '--bogus'.", "takes no arguments"},
      {{QStringLiteral("--frobnicate=3")}, 1, "Unknown option '--frobnicate'."},
      {{QStringLiteral("-x")}, 1, "Unknown option '-x'."},
      {{QStringLiteral("-bogus")}, 1, "Unknown option '-bogus'."},
      {{QStringLiteral("--gpsd"), QStringLiteral("plotter"), QStringLiteral("extra")}, 1, "Unexpected argument 'extra'."},
      {{QStringLiteral("heading.txt")}, 1, "Unexpected argument 'heading.txt'."},
      {{QStringLiteral("--version"), QStringLiteral("extra")}, 1, "takes no arguments"},
      {{}, 1, "no display"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    RunningProgram run(QStringList{QStringLiteral("env"), QStringLiteral("-u"), QStringLiteral("DISPLAY"),
                                   QStringLiteral(ORVANE_PROGRAM)} +
                       c.arguments);
    EXPECT_EQ(run.WaitForExit(), std::optional<int>(c.exitCode));
    EXPECT_TRUE(run.Output().contains(QString::fromUtf8(c.said))) << run.Output().toStdString();
    if (c.notSaid != nullptr) {
      EXPECT_FALSE(run.Output().contains(QString::fromUtf8(c.notSaid))) << run.Output().toStdString();
    }
  }
  // A display that is named but not there ends the same way, not in an abort.
  RunningProgram unreachable(QStringList{QStringLiteral("env"), QStringLiteral("DISPLAY=:97531"),
                                         QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral(ORVANE_PROGRAM)});
  EXPECT_EQ(unreachable.WaitForExit(), std::optional<int>(1));
  EXPECT_TRUE(unreachable.Output().contains(QStringLiteral("no display"))) << unreachable.Output().toStdString();
}

}  // namespace
