// The live feed against a real gpsd: Debian's gpsfake replays a recorded log
// through a real gpsd on a loopback port. rst39.log's $GPHDT sentences
// (25.50, 43.31, 61.49, 74.79) come out of gpsd as ATT headings; the heading
// must follow them (one round of the log: gpsfake replays it over and over),
// with the RMC's course and speed beside, go stale when gpsd goes, and come
// back when it returns; a log of the tests' own gives the variation too. Without gpsfake
// (scripts/setup --tests installs it) the test says so and skips.

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "live/gpsd/GpsdReports.h"
#include "live/LiveHeadingFeed.h"
#include "tests/support/EventLoop.h"
#include "tests/support/Gpsfake.h"

namespace orvane::test {
namespace {

using std::chrono::milliseconds;

TEST(GpsdAddresses, NameAServerAndItsPort) {
  const struct {
    const char* text;
    const char* host;  // nullptr: refused
    int port;
  } table[] = {
      {"", "localhost", 2947},   {"boat.local", "boat.local", 2947}, {"127.0.0.1:3000", "127.0.0.1", 3000},
      {"[::1]:2948", "::1", 2948}, {"[::1]", "::1", 2947},           {"boat:", nullptr, 0},
      {"boat:0", nullptr, 0},    {"boat:70000", nullptr, 0},         {"boat:port", nullptr, 0},
      {":2947", nullptr, 0},     {"boat/x", nullptr, 0},             {"user@boat", nullptr, 0},
      {"boat?x", nullptr, 0},    {"boat#x", nullptr, 0},
  };
  for (const auto& row : table) {
    QString problem;
    const auto address = live::ParseGpsdAddress(QString::fromUtf8(row.text), &problem);
    EXPECT_EQ(address.has_value(), row.host != nullptr) << row.text << ": " << problem.toStdString();
    EXPECT_EQ(problem.isEmpty(), row.host != nullptr) << row.text;
    if (!address || row.host == nullptr) continue;
    EXPECT_EQ(address->kind, live::SourceAddress::Kind::Gpsd);
    EXPECT_EQ(address->host, QString::fromUtf8(row.host)) << row.text;
    EXPECT_EQ(address->port, row.port) << row.text;
  }
  QString problem;
  EXPECT_EQ(live::DescribeSource(*live::ParseGpsdAddress(QStringLiteral("[::1]:2948"), &problem)),
            QStringLiteral("gpsd at [::1]:2948"));
}

// A feed of the gpsd on the loopback port, opened.
std::unique_ptr<live::LiveHeadingFeed> OpenGpsdFeed(quint16 port, milliseconds staleAfter,
                                                    live::LiveHeadingFeed::StateHandler onChange) {
  QString problem;
  const auto address = live::ParseGpsdAddress(QStringLiteral("127.0.0.1:%1").arg(port), &problem);
  EXPECT_TRUE(address.has_value()) << problem.toStdString();
  if (!address) return nullptr;
  live::LiveHeadingFeed::Options options;
  options.staleAfter = staleAfter;
  auto feed = std::make_unique<live::LiveHeadingFeed>(*address, options, std::move(onChange));
  EXPECT_TRUE(feed->Open(&problem)) << problem.toStdString();
  return feed;
}

TEST(GpsdServer, TheHeadingFollowsGpsdsReportsAndSurvivesARestart) {
  if (!GpsfakeInstalled()) GTEST_SKIP() << kNoGpsfake;
  const quint16 port = FreeTcpPort();

  // Stale after longer than the 1.9 s between the log's headings: the flag
  // stays down while gpsd runs.
  std::vector<live::LiveHeadingState> states;
  const auto opened =
      OpenGpsdFeed(port, milliseconds(4000), [&](const live::LiveHeadingState& state) { states.push_back(state); });
  ASSERT_NE(opened, nullptr);
  const live::LiveHeadingFeed& feed = *opened;
  EXPECT_TRUE(feed.state().problem.contains(QStringLiteral("gpsd at 127.0.0.1:"))) << feed.state().problem.toStdString();

  auto server = StartServingGpsfake(port, "rst39.log", 0.05);
  ASSERT_NE(server, nullptr) << "gpsfake's gpsd never reported a fix";
  const auto showing = [&](double degrees) {
    return feed.state().valid && feed.state().reference == live::HeadingReference::True &&
           std::fabs(feed.state().degrees - degrees) < 1e-9;
  };
  ASSERT_TRUE(WaitFor([&] { return showing(25.5); }, milliseconds(30000))) << feed.state().problem.toStdString();
  EXPECT_EQ(feed.state().source.substr(0, 5), "gpsd ");
  EXPECT_EQ(feed.state().source.substr(feed.state().source.size() - 4), " ATT");
  const std::size_t roundStart = states.size() - 1;
  ASSERT_TRUE(WaitFor([&] { return showing(74.79); }, milliseconds(30000))) << "the log's last heading never came";
  std::vector<double> headings;
  for (std::size_t i = roundStart; i < states.size(); ++i)
    if (states[i].valid && states[i].reference == live::HeadingReference::True &&
        (headings.empty() || headings.back() != states[i].degrees))
      headings.push_back(states[i].degrees);
  EXPECT_EQ(headings, (std::vector<double>{25.5, 43.31, 61.49, 74.79}));
  // gpsd's TPV reports give the position beside: the log's RMC and GGA fixes
  // lie from 42 + 5.733476 / 60 = 42.0955579 to 42 + 5.738527 / 60 =
  // 42.0956421 N and from 88 + 2.029914 / 60 = 88.0338319 to 88 + 2.041110 /
  // 60 = 88.0340185 W, taken from 20:41:32 to 20:41:36. Their date, 19
  // February 2014, gpsd takes for one before a GPS week rollover and moves on
  // by 1024 weeks: only the time of day is the log's.
  using namespace std::chrono;
  ASSERT_TRUE(feed.state().position.has_value());
  const live::Fix& position = feed.state().position->fix;
  EXPECT_TRUE(position.latitude >= 42.0955579 && position.latitude <= 42.0956422) << position.latitude;
  EXPECT_TRUE(position.longitude >= -88.0340186 && position.longitude <= -88.0338319) << position.longitude;
  ASSERT_TRUE(position.time.has_value());
  const auto timeOfDay = *position.time - floor<days>(*position.time);
  EXPECT_TRUE(timeOfDay >= 20h + 41min + 32s && timeOfDay <= 20h + 41min + 36s)
      << duration_cast<milliseconds>(timeOfDay).count() << " ms after midnight";
  const std::string& source = feed.state().position->source;
  EXPECT_EQ(source.substr(source.size() - 4), " TPV");
  // Beside the ATT heading, TPV's course and speed: the course is one of
  // the RMC tracks (21.404, 41.865, 60.172, 76.928 true); the speed is the
  // RMC's 9.415, 8.904, 8.946 or 9.609 knots, or one gpsd works out between
  // the GGA fixes 0.1 s apart (the first two lie 0.000231' of latitude and
  // 0.000141' of longitude apart: 0.428 m north and 0.194 m west at 42.1 N,
  // 0.470 m in 0.1 s, 9.13 knots), all within 8.5 to 11 knots.
  ASSERT_TRUE(feed.state().course.has_value()) << "no course beside the heading";
  const live::Reading course = *feed.state().course;
  EXPECT_EQ(course.north, live::North::True);
  const double tracks[] = {21.404, 41.865, 60.172, 76.928};
  EXPECT_TRUE(std::any_of(std::begin(tracks), std::end(tracks),
                          [&](double track) { return std::fabs(course.value - track) < 1e-9; }))
      << course.value;
  EXPECT_EQ(course.source.substr(course.source.size() - 4), " TPV");
  ASSERT_TRUE(feed.state().speed.has_value()) << "no speed beside the heading";
  EXPECT_TRUE(feed.state().speed->value >= 8.5 && feed.state().speed->value <= 11) << feed.state().speed->value;
  EXPECT_EQ(feed.state().speed->source.substr(feed.state().speed->source.size() - 4), " TPV");

  EXPECT_TRUE(std::none_of(states.begin() + static_cast<std::ptrdiff_t>(roundStart), states.end(),
                           [](const live::LiveHeadingState& state) { return !state.valid; }))
      << "the flag rose while gpsd ran";
  server->Stop();
  ASSERT_TRUE(WaitFor([&] { return !feed.state().valid; }, milliseconds(15000))) << "the flag never rose";
  EXPECT_TRUE(feed.state().problem.contains(QStringLiteral("trying again")) ||
              feed.state().problem.contains(QStringLiteral("connecting to gpsd")))
      << feed.state().problem.toStdString();
  server = StartServingGpsfake(port, "rst39.log", 0.05);
  ASSERT_NE(server, nullptr) << "gpsfake's gpsd never reported a fix";
  EXPECT_TRUE(WaitFor([&] { return showing(25.5); }, milliseconds(60000)))
      << "gpsd came back but the heading did not; " << feed.state().problem.toStdString();
}

// A log of this project's own (logs/autopilot-steering.log) through gpsd:
// its GPHDT 43.3 true comes as ATT's heading; its RMC (41.9 true at 6.0
// knots, variation 3.1 W) as TPV's track, speed (3.087 m/s, 6.0 knots to
// within gpsd's millimetre a second) and magvar (-3.1). gpsd 3.22 reads no
// ROT, so the rate of turn is only what the headings say (none: they do
// not change), and no HSC, so there is no steering target.
TEST(GpsdServer, TheCourseSpeedAndVariationComeBesideTheHeading) {
  if (!GpsfakeInstalled()) GTEST_SKIP() << kNoGpsfake;
  const quint16 port = FreeTcpPort();
  const auto opened = OpenGpsdFeed(port, milliseconds(4000), [](const live::LiveHeadingState&) {});
  ASSERT_NE(opened, nullptr);
  const live::LiveHeadingFeed& feed = *opened;
  auto server = StartServingGpsfake(port, "autopilot-steering.log", 0.05);
  ASSERT_NE(server, nullptr) << "gpsfake's gpsd never reported a fix";
  const auto all = [&] {
    const live::LiveHeadingState& state = feed.state();
    return state.valid && state.reference == live::HeadingReference::True && std::fabs(state.degrees - 43.3) < 1e-9 &&
           state.course && state.speed && state.variation;
  };
  ASSERT_TRUE(WaitFor(all, milliseconds(30000))) << feed.state().problem.toStdString();
  const live::LiveHeadingState state = feed.state();
  EXPECT_EQ(state.course->north, live::North::True);
  EXPECT_NEAR(state.course->value, 41.9, 1e-9);
  EXPECT_NEAR(state.speed->value, 6.0, 1e-3);
  EXPECT_NEAR(state.variation->value, -3.1, 1e-9);
  for (const std::string& source : {state.course->source, state.speed->source, state.variation->source})
    EXPECT_EQ(source.substr(source.size() - 4), " TPV") << source;
  EXPECT_FALSE(state.target.has_value());
  if (state.rateOfTurn) {
    EXPECT_EQ(state.rateOfTurn->source.substr(0, 13), "derived from ");
    EXPECT_NEAR(state.rateOfTurn->value, 0, 1e-9);
  }
}

}  // namespace
}  // namespace orvane::test

namespace orvane::test {
namespace {

// Hostile or broken servers on the gpsd port: what each says, and what the
// feed makes of it. A line-bounded reader keeps a huge line from growing
// memory; a server that is not gpsd, or too old, is left and tried later.
TEST(GpsdServer, BrokenServersAreToldApartAndBadLinesSkipped) {
  const QByteArray version = R"({"class":"VERSION","release":"3.22","proto_major":3,"proto_minor":14})" "\n";
  const QByteArray heading = R"({"class":"ATT","device":"/dev/x","heading":42.5})" "\n";
  // A good report made longer than a line may be: it must give nothing.
  const QByteArray padded = R"({"class":"ATT","device":"/dev/x","heading":10.0)" + QByteArray(70000, ' ') + "}\n";
  // The same heading as a line as long as a line may be.
  QByteArray atTheBound = R"({"class":"ATT","device":"/dev/x","heading":42.5)";
  atTheBound += QByteArray(live::kLongestGpsdLine - atTheBound.size() - 1, ' ') + "}\n";
  const struct {
    const char* name;
    QByteArray says;
    const char* problem;  // empty: the heading 42.5 must show
    milliseconds staleAfter = milliseconds(60000);
  } table[] = {
      {"NotGpsd", "SSH-2.0-OpenSSH_9.2\r\n", "does not speak gpsd's protocol; trying again in 2 s"},
      {"TooOld", R"({"class":"VERSION","release":"2.95","proto_major":2,"proto_minor":9})" "\n", "version 3 is needed"},
      {"ProtocolPastAnyNumber", R"({"class":"VERSION","release":"9","proto_major":1e10,"proto_minor":0})" "\n",
       "gpsd 9 names no protocol version Orvane can read"},
      {"ClosesAtOnce", "", "closed the connection"},
      {"HugeLineThenAHeading", version + QByteArray(1 << 20, 'x') + "\n" + padded + heading, ""},
      {"ALineAtTheBound", version + atTheBound, ""},
      {"BrokenJsonThenAHeading",
       version + R"({"class":"ATT","heading":)" "\n" + "\x01\x02\n" + R"({"class":"ATT","heading":"north"})" "\n" + heading,
       ""},
      {"NoFix", version + R"({"class":"TPV","device":"/dev/x","mode":1})" "\n", "has no fix"},
      {"FixButNoHeading", version + R"({"class":"TPV","device":"/dev/x","mode":3,"track":10,"speed":0})" "\n",
       "no heading sensor"},
      {"A2DFixButNoHeading", version + R"({"class":"TPV","device":"/dev/x","mode":2,"track":10,"speed":0})" "\n",
       "no heading sensor"},
      // A course is no heading sensor: once it goes stale, the lost fix says why.
      {"ACourseThenNoFix",
       version + R"({"class":"TPV","device":"/dev/x","mode":3,"track":10,"speed":5})" "\n" +
           R"({"class":"TPV","device":"/dev/x","mode":1})" "\n",
       "has no fix", milliseconds(500)},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    QString problem;
    const auto address = live::ParseGpsdAddress(QStringLiteral("127.0.0.1:%1").arg(server.serverPort()), &problem);
    live::LiveHeadingFeed::Options options;
    options.staleAfter = row.staleAfter;
    bool paddedShown = false;
    live::LiveHeadingFeed feed(*address, options, [&](const live::LiveHeadingState& state) {
      paddedShown = paddedShown || (state.valid && state.degrees == 10.0);
    });
    // Every connection, the program's retries included, hears the same.
    std::vector<std::unique_ptr<QTcpSocket>> connections;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
      connections.emplace_back(server.nextPendingConnection());
      connections.back()->write(row.says);
      if (std::string(row.problem) == "closed the connection") connections.back()->disconnectFromHost();
    });
    ASSERT_TRUE(feed.Open(&problem));
    if (std::string(row.problem).empty()) {
      EXPECT_TRUE(WaitFor([&] { return feed.state().valid && feed.state().degrees == 42.5; }))
          << feed.state().problem.toStdString();
      EXPECT_FALSE(paddedShown) << "a line past the bound gave a heading";
    } else {
      EXPECT_TRUE(WaitFor([&] { return feed.state().problem.contains(QString::fromUtf8(row.problem)); }, milliseconds(8000)))
          << feed.state().problem.toStdString();
    }
  }
}

}  // namespace
}  // namespace orvane::test
