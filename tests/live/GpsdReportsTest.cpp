// gpsd's JSON lines read into readings: ATT headings and rates of turn, TPV
// courses with their fix and speed, speeds, variations and positions with
// their time, VERSION, and what is not of use or not JSON at all.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "live/gpsd/GpsdReports.h"
#include "tests/live/ReadingsOf.h"

namespace orvane::test {
namespace {

using live::GpsdReport;

struct Expected {
  double degrees;
  TestReference reference;
};

TEST(GpsdReports, HeadingsAndTracksComeFromTheirFieldsOnly) {
  const struct {
    const char* line;
    GpsdReport::Kind kind;
    std::vector<Expected> readings;
    int mode;
  } table[] = {
      {R"({"class":"ATT","device":"/dev/pts/1","heading":25.500})", GpsdReport::Kind::Readings, {{25.5, T}}, -1},
      {R"({"class":"ATT","device":"/dev/pts/1","heading":360})", GpsdReport::Kind::Readings, {{0, T}}, -1},
      {R"({"class":"ATT","device":"d","heading":0})", GpsdReport::Kind::Readings, {{0, T}}, -1},  // north itself
      {R"({"class":"ATT","device":"d","mheading":218.6})", GpsdReport::Kind::Readings, {{218.6, M}}, -1},
      {R"({"class":"ATT","device":"d","heading":25.5,"mheading":21.4})", GpsdReport::Kind::Readings, {{25.5, T}}, -1},
      {R"({"class":"ATT","device":"d","heading":"25.5"})", GpsdReport::Kind::Readings, {}, -1},
      {R"({"class":"ATT","device":"d","heading":null})", GpsdReport::Kind::Readings, {}, -1},
      {R"({"class":"ATT","device":"d","heading":-1})", GpsdReport::Kind::Readings, {}, -1},
      {R"({"class":"ATT","device":"d","heading":361})", GpsdReport::Kind::Readings, {}, -1},
      {R"({"class":"ATT","device":"d","heading":1e400})", GpsdReport::Kind::NotJson, {}, -1},  // past double's range
      {R"({"class":"ATT","device":"d","pitch":2.5})", GpsdReport::Kind::Readings, {}, -1},
      {R"({"class":"TPV","device":"d","mode":3,"track":21.404,"speed":4.84})", GpsdReport::Kind::Readings, {{21.404, COG}}, 3},
      {R"({"class":"TPV","device":"d","mode":2,"track":21.404})", GpsdReport::Kind::Readings, {{21.404, COG}}, 2},
      {R"({"class":"TPV","device":"d","mode":3,"track":0,"speed":4.84})", GpsdReport::Kind::Readings, {{0, COG}}, 3},
      {R"({"class":"TPV","device":"d","mode":3,"track":21.404,"speed":0.2})", GpsdReport::Kind::Fix, {}, 3},
      // Metres a second: 0.3 is 0.58 knots, enough for a course.
      {R"({"class":"TPV","device":"d","mode":3,"track":21.404,"speed":0.3})", GpsdReport::Kind::Readings, {{21.404, COG}}, 3},
      // 0.5 knots to the last digit (0.5 x 1852 / 3600 m/s) is not below 0.5 knots.
      {R"({"class":"TPV","device":"d","mode":3,"track":21.404,"speed":0.25722222222222224})", GpsdReport::Kind::Readings,
       {{21.404, COG}}, 3},
      {R"({"class":"TPV","device":"d","mode":3,"track":21.404,"speed":"fast"})", GpsdReport::Kind::Fix, {}, 3},
      {R"({"class":"TPV","device":"d","mode":1,"track":21.404,"speed":4.8})", GpsdReport::Kind::Fix, {}, 1},
      {R"({"class":"TPV","device":"d","mode":3})", GpsdReport::Kind::Fix, {}, 3},
      {R"({"class":"TPV","device":"d","mode":"3","track":21.4})", GpsdReport::Kind::Fix, {}, -1},
      {R"({"class":"TPV","device":"d","mode":7,"track":21.4})", GpsdReport::Kind::Fix, {}, -1},
      {R"({"class":"SKY","device":"d","satellites":[]})", GpsdReport::Kind::Other, {}, -1},
      {R"({"heading":25.5})", GpsdReport::Kind::Other, {}, -1},
      {R"({"class":"ATT","device":"d","heading":25.5)", GpsdReport::Kind::NotJson, {}, -1},
      {R"([{"class":"ATT","heading":25.5}])", GpsdReport::Kind::NotJson, {}, -1},
      {"", GpsdReport::Kind::NotJson, {}, -1},
      {"\x01\xff garbage", GpsdReport::Kind::NotJson, {}, -1},
  };
  for (const auto& row : table) {
    const GpsdReport report = live::ReadGpsdLine(QByteArrayView(row.line));
    EXPECT_EQ(report.kind, row.kind) << row.line;
    EXPECT_EQ(report.mode, row.mode) << row.line;
    const std::vector<live::Reading> readings = HeadingsAndCourses(report.readings);
    ASSERT_EQ(readings.size(), row.readings.size()) << row.line;
    for (std::size_t i = 0; i < readings.size(); ++i) {
      EXPECT_NEAR(readings[i].value, row.readings[i].degrees, 1e-9) << row.line;
      EXPECT_EQ(ReferenceOf(readings[i]), row.readings[i].reference) << row.line;
    }
  }
  EXPECT_EQ(live::ReadGpsdLine(QByteArrayView(R"({"class":"ATT","device":"/dev/pts/1","heading":25.5})")).readings[0].source,
            "gpsd /dev/pts/1 ATT");
}

// Each field gives its quantity in the program's unit, in range or not at
// all: ATT's rot (degrees a minute), TPV's magtrack (degrees magnetic),
// speed (metres a second, read as knots) and magvar (degrees, east
// positive). Speeds in knots are the metres a second over 1852 / 3600.
TEST(GpsdReports, EveryFieldGivesItsQuantityInRange) {
  using live::North;
  using live::Quantity;
  constexpr double kKnot = 1852.0 / 3600.0;  // metres a second
  const struct {
    const char* line;
    std::vector<Said> readings;
  } table[] = {
      // The rate of turn beside the heading, or alone; to port is negative.
      {R"({"class":"ATT","device":"d","heading":25.5,"rot":-12.5})",
       {{Quantity::Heading, 25.5}, {Quantity::RateOfTurn, -12.5}}},
      {R"({"class":"ATT","device":"d","rot":3600})", {{Quantity::RateOfTurn, 3600}}},
      {R"({"class":"ATT","device":"d","rot":-3600})", {{Quantity::RateOfTurn, -3600}}},
      {R"({"class":"ATT","device":"d","rot":0})", {{Quantity::RateOfTurn, 0}}},
      {R"({"class":"ATT","device":"d","rot":3600.5})", {}},
      {R"({"class":"ATT","device":"d","rot":-1e300})", {}},
      {R"({"class":"ATT","device":"d","rot":"-12.5"})", {}},
      {R"({"class":"ATT","device":"d","rot":null})", {}},
      {R"({"class":"ATT","device":"d","rot":[1]})", {}},
      // Under way, with the speed: 4.843 m/s is 9.414 knots. The magnetic
      // course only without a true one (gpsd 3.22 works it out wrongly).
      {R"({"class":"TPV","device":"d","mode":3,"track":21.404,"magtrack":17.620,"speed":4.843})",
       {{Quantity::CourseOverGround, 21.404}, {Quantity::SpeedOverGround, 4.843 / kKnot}}},
      {R"({"class":"TPV","device":"d","mode":3,"magtrack":24.504,"speed":4.843})",
       {{Quantity::CourseOverGround, 24.504, North::Magnetic}, {Quantity::SpeedOverGround, 4.843 / kKnot}}},
      {R"({"class":"TPV","device":"d","mode":3,"track":"21.4","magtrack":24.504,"speed":4.843})",
       {{Quantity::CourseOverGround, 24.504, North::Magnetic}, {Quantity::SpeedOverGround, 4.843 / kKnot}}},
      {R"({"class":"TPV","device":"d","mode":2,"magtrack":360})", {{Quantity::CourseOverGround, 0, North::Magnetic}}},
      {R"({"class":"TPV","device":"d","mode":3,"magtrack":-0.5,"speed":5})", {{Quantity::SpeedOverGround, 5 / kKnot}}},
      {R"({"class":"TPV","device":"d","mode":3,"magtrack":"24.5","speed":5})", {{Quantity::SpeedOverGround, 5 / kKnot}}},
      // Slow: no course either way, the speed all the same (0.2 m/s is 0.39 knots).
      {R"({"class":"TPV","device":"d","mode":3,"track":21.4,"magtrack":24.5,"speed":0.2})",
       {{Quantity::SpeedOverGround, 0.2 / kKnot}}},
      {R"({"class":"TPV","device":"d","mode":3,"track":21.4,"speed":0})", {{Quantity::SpeedOverGround, 0}}},
      // A speed that is no number, or negative, is none, and no course either.
      {R"({"class":"TPV","device":"d","mode":3,"track":21.4,"magtrack":24.5,"speed":"fast"})", {}},
      {R"({"class":"TPV","device":"d","mode":3,"track":21.4,"speed":-1})", {}},
      {R"({"class":"TPV","device":"d","mode":3,"track":21.4,"speed":null})", {}},
      // 2000 knots is 1028.89 m/s: 1029 m/s is past any craft's speed, yet fast enough for a course.
      {R"({"class":"TPV","device":"d","mode":3,"speed":1028.8888888888889})", {{Quantity::SpeedOverGround, 2000}}},
      {R"({"class":"TPV","device":"d","mode":3,"track":21.4,"speed":1029})", {{Quantity::CourseOverGround, 21.4}}},
      // The variation: an RMC's 3.1 W is gpsd's -3.1.
      {R"({"class":"TPV","device":"d","mode":3,"magvar":-3.1})", {{Quantity::MagneticVariation, -3.1}}},
      {R"({"class":"TPV","device":"d","mode":2,"magvar":180})", {{Quantity::MagneticVariation, 180}}},
      {R"({"class":"TPV","device":"d","mode":2,"magvar":-180})", {{Quantity::MagneticVariation, -180}}},
      {R"({"class":"TPV","device":"d","mode":3,"magvar":180.5})", {}},
      {R"({"class":"TPV","device":"d","mode":3,"magvar":"-3.1"})", {}},
      {R"({"class":"TPV","device":"d","mode":3,"magvar":{"deg":-3.1}})", {}},
      // Without a fix, nothing of it.
      {R"({"class":"TPV","device":"d","mode":1,"track":21.4,"magtrack":24.5,"speed":4.8,"magvar":-3.1})", {}},
      {R"({"class":"TPV","device":"d","track":21.4,"magtrack":24.5,"speed":4.8,"magvar":-3.1})", {}},
      // Fields of another report's class are not read.
      {R"({"class":"ATT","device":"d","speed":4.8,"magvar":-3.1,"magtrack":24.5})", {}},
      {R"({"class":"TPV","device":"d","mode":3,"rot":-12.5})", {}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.line);
    ExpectSaid(live::ReadGpsdLine(QByteArrayView(row.line)).readings, row.readings);
  }
  // Named by the device and the report's class.
  const GpsdReport att = live::ReadGpsdLine(QByteArrayView(R"({"class":"ATT","device":"/dev/ttyUSB0","rot":1})"));
  ASSERT_EQ(att.readings.size(), 1u);
  EXPECT_EQ(att.readings[0].source, "gpsd /dev/ttyUSB0 ATT");
  const GpsdReport tpv = live::ReadGpsdLine(
      QByteArrayView(R"({"class":"TPV","device":"/dev/ttyUSB0","mode":3,"magtrack":1,"speed":1,"magvar":1})"));
  ASSERT_EQ(tpv.readings.size(), 3u);
  for (const live::Reading& reading : tpv.readings) EXPECT_EQ(reading.source, "gpsd /dev/ttyUSB0 TPV");
}

// A 2D or 3D fix's lat and lon, in range, give a position; its time, when
// it is an ISO 8601 time with its zone, the fix's time.
TEST(GpsdReports, AFixGivesItsPositionAndTime) {
  using namespace std::chrono;
  struct Expected {
    double latitude, longitude;
    std::optional<system_clock::time_point> time;
  };
  // 10:34:48.283 on 8 June 2005.
  const system_clock::time_point june8 = sys_days(2005y / 6 / 8) + 10h + 34min + 48s + 283ms;
  const std::optional<Expected> none;
  const struct {
    const char* line;
    std::optional<Expected> position;
  } table[] = {
      {R"({"class":"TPV","device":"/dev/pts/1","mode":3,"time":"2005-06-08T10:34:48.283Z","lat":46.498293369,"lon":7.567411672,"alt":1343.127})",
       Expected{46.498293369, 7.567411672, june8}},
      {R"({"class":"TPV","device":"d","mode":2,"time":"2005-06-08T10:34:48.283Z","lat":-33.86,"lon":-151.21})",
       Expected{-33.86, -151.21, june8}},
      {R"({"class":"TPV","device":"d","mode":3,"time":"2005-06-08T10:34:48.283Z","lat":90,"lon":180})", Expected{90, 180, june8}},
      {R"({"class":"TPV","device":"d","mode":3,"time":"2005-06-08T10:34:48.283Z","lat":-90,"lon":-180})", Expected{-90, -180, june8}},
      {R"({"class":"TPV","device":"d","mode":3,"time":"2005-06-08T10:34:48.283Z","lat":0,"lon":0})", Expected{0, 0, june8}},
      // No fix, or none said: no position, whatever the fields.
      {R"({"class":"TPV","device":"d","mode":1,"time":"2005-06-08T10:34:48.283Z","lat":46.5,"lon":7.5})", none},
      {R"({"class":"TPV","device":"d","mode":0,"lat":46.5,"lon":7.5})", none},
      {R"({"class":"TPV","device":"d","lat":46.5,"lon":7.5})", none},
      {R"({"class":"SKY","device":"d","mode":3,"lat":46.5,"lon":7.5})", none},
      // Out of range, of the wrong type, missing.
      {R"({"class":"TPV","device":"d","mode":3,"lat":90.0001,"lon":7.5})", none},
      {R"({"class":"TPV","device":"d","mode":3,"lat":46.5,"lon":-180.5})", none},
      {R"({"class":"TPV","device":"d","mode":3,"lat":"46.5","lon":7.5})", none},
      {R"({"class":"TPV","device":"d","mode":3,"lat":null,"lon":7.5})", none},
      {R"({"class":"TPV","device":"d","mode":3,"lat":46.5})", none},
      {R"({"class":"TPV","device":"d","mode":3,"lat":[46.5],"lon":7.5})", none},
      // A time that is missing, names no zone, is no time or out of range: none.
      {R"({"class":"TPV","device":"d","mode":3,"lat":46.5,"lon":7.5})", Expected{46.5, 7.5, std::nullopt}},
      {R"({"class":"TPV","device":"d","mode":3,"time":"2005-06-08T10:34:48.283","lat":46.5,"lon":7.5})",
       Expected{46.5, 7.5, std::nullopt}},
      {R"({"class":"TPV","device":"d","mode":3,"time":"2005-06-08","lat":46.5,"lon":7.5})", Expected{46.5, 7.5, std::nullopt}},
      {R"({"class":"TPV","device":"d","mode":3,"time":"yesterday","lat":46.5,"lon":7.5})", Expected{46.5, 7.5, std::nullopt}},
      {R"({"class":"TPV","device":"d","mode":3,"time":1118226888.283,"lat":46.5,"lon":7.5})", Expected{46.5, 7.5, std::nullopt}},
      {R"({"class":"TPV","device":"d","mode":3,"time":"2016-12-31T23:59:60Z","lat":46.5,"lon":7.5})",
       Expected{46.5, 7.5, std::nullopt}},
      {R"({"class":"TPV","device":"d","mode":3,"time":"1969-12-31T23:59:59.999Z","lat":46.5,"lon":7.5})",
       Expected{46.5, 7.5, std::nullopt}},
      {R"({"class":"TPV","device":"d","mode":3,"time":"2200-01-01T00:00:00Z","lat":46.5,"lon":7.5})",
       Expected{46.5, 7.5, std::nullopt}},
      {R"({"class":"TPV","device":"d","mode":3,"time":"9999-12-31T23:59:59.999Z","lat":46.5,"lon":7.5})",
       Expected{46.5, 7.5, std::nullopt}},
      // The ends of the years taken, an offset, and more digits than milliseconds.
      {R"({"class":"TPV","device":"d","mode":3,"time":"1970-01-01T00:00:00Z","lat":46.5,"lon":7.5})",
       Expected{46.5, 7.5, system_clock::time_point()}},
      {R"({"class":"TPV","device":"d","mode":3,"time":"2199-12-31T23:59:59.999Z","lat":46.5,"lon":7.5})",
       Expected{46.5, 7.5, sys_days(2199y / 12 / 31) + 23h + 59min + 59s + 999ms}},
      {R"({"class":"TPV","device":"d","mode":3,"time":"2005-06-08T12:34:48.283+02:00","lat":46.5,"lon":7.5})",
       Expected{46.5, 7.5, june8}},
      {R"({"class":"TPV","device":"d","mode":3,"time":"2005-06-08T10:34:48.2834Z","lat":46.5,"lon":7.5})",
       Expected{46.5, 7.5, june8}},
  };
  for (const auto& row : table) {
    const GpsdReport report = live::ReadGpsdLine(QByteArrayView(row.line));
    const std::optional<live::Reading> position = PositionIn(report.readings);
    ASSERT_EQ(position.has_value(), row.position.has_value()) << row.line;
    if (!row.position) continue;
    EXPECT_EQ(position->fix.latitude, row.position->latitude) << row.line;
    EXPECT_EQ(position->fix.longitude, row.position->longitude) << row.line;
    EXPECT_EQ(position->fix.time, row.position->time) << row.line;
  }
  const GpsdReport report = live::ReadGpsdLine(
      QByteArrayView(R"({"class":"TPV","device":"/dev/pts/1","mode":3,"lat":46.5,"lon":7.5,"track":21.4,"speed":4.8})"));
  const std::optional<live::Reading> position = PositionIn(report.readings);
  ASSERT_TRUE(position.has_value());
  EXPECT_EQ(position->source, "gpsd /dev/pts/1 TPV");
  EXPECT_EQ(HeadingsAndCourses(report.readings).size(), 1u) << "the track is read beside it";
}

// A protocol number is read only when it is a whole number in range, so a
// bogus server's 1e10 is no number at all rather than an undefined cast.
TEST(GpsdReports, VersionGivesTheProtocolWhenItIsAWholeNumberInRange) {
  const struct {
    const char* line;
    int major, minor;
  } table[] = {
      {R"({"class":"VERSION","release":"3.22","rev":"3.22","proto_major":3,"proto_minor":14})", 3, 14},
      {R"({"class":"VERSION","release":"x","proto_major":1e10,"proto_minor":1e10})", -1, 0},
      {R"({"class":"VERSION","release":"x","proto_major":-2147483649,"proto_minor":-1})", -1, 0},
      {R"({"class":"VERSION","release":"x","proto_major":3.5,"proto_minor":"14"})", -1, 0},
      {R"({"class":"VERSION","release":"x","proto_major":"3"})", -1, 0},
      {R"({"class":"VERSION","release":"x"})", -1, 0},
      {R"({"class":"VERSION","release":"x","proto_major":1000,"proto_minor":0})", 1000, 0},
      {R"({"class":"VERSION","release":"x","proto_major":1001,"proto_minor":1001})", -1, 0},
  };
  for (const auto& row : table) {
    const GpsdReport report = live::ReadGpsdLine(QByteArrayView(row.line));
    EXPECT_EQ(report.kind, GpsdReport::Kind::Version) << row.line;
    EXPECT_EQ(report.protoMajor, row.major) << row.line;
    EXPECT_EQ(report.protoMinor, row.minor) << row.line;
  }
  EXPECT_EQ(live::ReadGpsdLine(QByteArrayView(R"({"class":"VERSION","release":"3.22","proto_major":3})")).release,
            QStringLiteral("3.22"));
}

// The server chooses its device's name and its release: both are cut short
// before they reach a reading's source or a message.
TEST(GpsdReports, TheServersNamesAreBounded) {
  const std::string longName(100000, 'd');
  const GpsdReport heading = live::ReadGpsdLine(
      QByteArray::fromStdString(R"({"class":"ATT","device":")" + longName + R"(","heading":25.5})"));
  ASSERT_EQ(heading.readings.size(), 1u);
  EXPECT_EQ(heading.readings[0].source, "gpsd " + longName.substr(0, live::kLongestGpsdName) + " ATT");
  const GpsdReport version = live::ReadGpsdLine(
      QByteArray::fromStdString(R"({"class":"VERSION","proto_major":3,"release":")" + longName + R"("})"));
  EXPECT_EQ(version.release.size(), live::kLongestGpsdName);
}

}  // namespace
}  // namespace orvane::test
