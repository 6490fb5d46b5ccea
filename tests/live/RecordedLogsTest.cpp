// Logs recorded from real instruments (logs/README.md), read as a stream in
// pieces: what a display must show for them, worked out by hand from their
// sentences.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "live/nmea/NmeaReader.h"
#include "live/readings/ReadingSelector.h"
#include "tests/live/ReadingsOf.h"

namespace orvane::test {
namespace {

using live::Reading;

struct LogRead {
  std::vector<Reading> readings;  // every one, in the log's order
  live::NmeaFramer::Counts counts;
  std::optional<Reading> shown;  // the heading, once the whole log is read, at one moment

  // The headings or courses of a reference, in degrees.
  std::vector<double> Of(TestReference reference) const {
    std::vector<double> degrees;
    for (const Reading& reading : readings)
      if (HeadingLike(reading) && ReferenceOf(reading) == reference) degrees.push_back(reading.value);
    return degrees;
  }
  std::vector<Reading> Of(live::Quantity quantity) const { return ReadingsOf(readings, quantity); }
};

// The log fed in pieces of 61 bytes, as a serial line or a socket hands it over.
LogRead ReadLog(const std::string& name) {
  std::ifstream file(std::string(ORVANE_NMEA_LOGS) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  std::stringstream contents;
  contents << file.rdbuf();
  const std::string bytes = contents.str();

  LogRead read;
  live::ReadingSelector selector = live::HeadingChoice(std::chrono::seconds(5));
  const live::ReadingSelector::Clock::time_point now{};
  live::NmeaReader reader("", [&](const Reading& reading) {
    read.readings.push_back(reading);
    selector.Offer(reading, now);
  });
  for (std::size_t at = 0; at < bytes.size(); at += 61) reader.Feed(std::string_view(bytes).substr(at, 61));
  reader.EndOfLine();
  read.counts = reader.counts();
  read.shown = selector.Shown(now);
  return read;
}

void ExpectShown(const LogRead& read, const char* source, TestReference reference, double degrees) {
  ASSERT_TRUE(read.shown.has_value());
  EXPECT_EQ(read.shown->source, source);
  EXPECT_EQ(ReferenceOf(*read.shown), reference);
  EXPECT_NEAR(read.shown->value, degrees, 1e-9);
}

// $SDHDG,229.8,,,1.3,E: a sensor heading of 229.8, no deviation, variation
// 1.3 east: magnetic 229.8, true 231.1. The last, $SDHDG,233.4,,,1.3,E, is
// true 234.7. 1,457 of them, with 148 VTG and 146 RMC courses (all valid).
TEST(RecordedLogs, AChartplottersSensorHeadingWithItsVariation) {
  const LogRead read = ReadLog("bundg_zeus_9.log");
  const std::vector<double> magnetic = read.Of(M), trueHeadings = read.Of(T), courses = read.Of(COG);
  ASSERT_EQ(magnetic.size(), 1457u);
  ASSERT_EQ(trueHeadings.size(), 1457u);
  EXPECT_NEAR(magnetic.front(), 229.8, 1e-9);
  EXPECT_NEAR(trueHeadings.front(), 231.1, 1e-9);
  EXPECT_NEAR(trueHeadings.back(), 234.7, 1e-9);
  ASSERT_EQ(courses.size(), 148u + 146u);
  EXPECT_NEAR(courses.front(), 230.5, 1e-9);  // $GPRMC,094737,A,...,5.6,230.5,...
  EXPECT_EQ(read.counts.sentences, 4999u);
  ExpectShown(read, "SDHDG", T, 234.7);
}

// A gyro's $HEHDT (4.0 and 4.1) among AIS and proprietary lines, which give
// nothing; courses of 2.2 to 3.1 over ground lose to it.
TEST(RecordedLogs, AGyrosTrueHeadingAmongAisAndProprietaryLines) {
  const LogRead read = ReadLog("saab-r4.log");
  const std::vector<double> trueHeadings = read.Of(T);
  ASSERT_EQ(trueHeadings.size(), 12u);
  for (const double heading : trueHeadings) EXPECT_TRUE(heading == 4.0 || heading == 4.1) << heading;
  EXPECT_EQ(read.Of(COG).size(), 24u);
  EXPECT_TRUE(read.Of(M).empty());
  ExpectShown(read, "HEHDT", T, 4.1);
}

// A turning receiver: $GPHDT 25.50, 43.31, 61.49, 74.79, each after an RMC
// course (21.404, 41.865, 60.172, 76.928); its $PASHR lines are proprietary.
TEST(RecordedLogs, ATurningReceiversTrueHeading) {
  const LogRead read = ReadLog("rst39.log");
  EXPECT_EQ(read.Of(T), (std::vector<double>{25.50, 43.31, 61.49, 74.79}));
  EXPECT_EQ(read.Of(COG), (std::vector<double>{21.404, 41.865, 60.172, 76.928}));
  ExpectShown(read, "GPHDT", T, 74.79);
}

TEST(RecordedLogs, AnAutopilotsMagneticHeading) {
  const LogRead read = ReadLog("pypilot.log");
  EXPECT_EQ(read.Of(M), (std::vector<double>{218.634, 218.722, 218.764, 218.681, 218.661, 218.598, 218.652}));
  ExpectShown(read, "APHDM", M, 218.652);
}

// Its 23 GGA sentences carry wrong checksums and are dropped; its 23 RMC
// sentences are good but the receiver stands still (0.0 knots): a course of
// 0.0 over ground is no course, and nothing is shown.
TEST(RecordedLogs, AReceiverWithDamagedSentencesStandingStill) {
  const LogRead read = ReadLog("firefly-II.log");
  EXPECT_EQ(read.counts.badChecksum, 23u);
  EXPECT_EQ(read.counts.sentences, 46u);
  EXPECT_TRUE(HeadingsAndCourses(read.readings).empty());
  EXPECT_FALSE(read.shown.has_value());
}

// RMC lines of up to 91 characters, past the standard's 82, are read whole.
// Courses at speeds below 0.5 knots (33.532 at 0.482, 242.975 at 0.306, the
// four 0.000 at under 0.01) are no courses.
TEST(RecordedLogs, LongRmcLinesOfARealReceiver) {
  const LogRead read = ReadLog("nmea-fuzzy-cases.log");
  EXPECT_EQ(read.counts.overlong, 0u);
  EXPECT_EQ(read.Of(COG), (std::vector<double>{92.308, 89.298, 69.197, 8.248, 281.754, 333.728, 12.921, 26.807}));
  // GPRMC gave the first course and still holds it at the end: GNRMC waits.
  ExpectShown(read, "GPRMC", COG, 333.728);
}

// The other quantities of each log, counted by hand: grep for the sentence,
// then read each one's fields. bundg_zeus_9: 148 VTG with both courses
// (true, T; magnetic, M) and a speed in knots, 146 RMC with a speed and a
// variation (1.4,E), 1,457 HDG with a variation (1.3,E), and 147 APB with
// every field empty but the mode (N): no steering target. saab-r4: 12
// $HEROT,0.0,A, 12 VTG and 12 RMC with a speed of 0.50 and 0.5 knots, no
// magnetic course (VTG's fields 3 and 4 empty) and no variation (RMC's
// empty). rst39: 4 RMC with a speed, variation empty. pypilot: 7 $APROT,
// status A. firefly-II: 23 RMC at 0.0 knots, variation empty.
// nmea-fuzzy-cases: 14 RMC with a speed and a variation. No log has HSC.
TEST(RecordedLogs, EveryQuantityEachLogGives) {
  using live::Quantity;
  const struct {
    const char* log;
    std::size_t magneticCourses, speeds, rates, targets, variations;
  } table[] = {
      {"bundg_zeus_9.log", 148, 148 + 146, 0, 0, 1457 + 146},
      {"saab-r4.log", 0, 12 + 12, 12, 0, 0},
      {"rst39.log", 0, 4, 0, 0, 0},
      {"pypilot.log", 0, 0, 7, 0, 0},
      {"firefly-II.log", 0, 23, 0, 0, 0},
      {"nmea-fuzzy-cases.log", 0, 14, 0, 0, 14},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.log);
    const LogRead read = ReadLog(row.log);
    EXPECT_EQ(read.Of(MCOG).size(), row.magneticCourses);
    EXPECT_EQ(read.Of(Quantity::SpeedOverGround).size(), row.speeds);
    EXPECT_EQ(read.Of(Quantity::RateOfTurn).size(), row.rates);
    EXPECT_EQ(read.Of(Quantity::SteeringTarget).size(), row.targets);
    EXPECT_EQ(read.Of(Quantity::MagneticVariation).size(), row.variations);
  }
}

// The values of one quantity, in the log's order, from the senders named.
std::vector<double> ValuesOf(const std::vector<Reading>& readings, std::string_view source = {}) {
  std::vector<double> values;
  for (const Reading& reading : readings)
    if (source.empty() || reading.source == source) values.push_back(reading.value);
  return values;
}

// bundg_zeus_9's VTG: magnetic courses each 1.4 below the true one beside it
// (first $GPVTG,230.5,T,229.1,M,5.6,N,10.4,K,A, last 233.1,T,231.7,M,5.3);
// its variation 1.3 east from the HDG and 1.4 east from the RMC; speeds
// from 5.6 (the first RMC, then the first VTG) to 5.3 (the last of each).
TEST(RecordedLogs, AChartplottersCoursesBothWaysSpeedAndVariation) {
  const LogRead read = ReadLog("bundg_zeus_9.log");
  const std::vector<double> magnetic = read.Of(MCOG);
  const std::vector<double> vtgCourses = ValuesOf(ReadingsOf(read.readings, live::Quantity::CourseOverGround), "GPVTG");
  ASSERT_EQ(magnetic.size(), 148u);
  ASSERT_EQ(vtgCourses.size(), 148u + 148u);  // each VTG's true course, then its magnetic one
  EXPECT_NEAR(magnetic.front(), 229.1, 1e-9);
  EXPECT_NEAR(magnetic.back(), 231.7, 1e-9);
  for (std::size_t i = 0; i < magnetic.size(); ++i) {
    EXPECT_NEAR(vtgCourses[2 * i + 1], magnetic[i], 1e-9) << i;
    EXPECT_NEAR(vtgCourses[2 * i] - magnetic[i], 1.4, 1e-9) << i;
  }
  const std::vector<Reading> variations = read.Of(live::Quantity::MagneticVariation);
  EXPECT_EQ(ValuesOf(variations, "SDHDG"), std::vector<double>(1457, 1.3));
  EXPECT_EQ(ValuesOf(variations, "GPRMC"), std::vector<double>(146, 1.4));
  const std::vector<double> speeds = ValuesOf(read.Of(live::Quantity::SpeedOverGround));
  ASSERT_EQ(speeds.size(), 294u);
  EXPECT_EQ((std::vector<double>{speeds[0], speeds[1], speeds[292], speeds[293]}),
            (std::vector<double>{5.6, 5.6, 5.3, 5.3}));
  EXPECT_TRUE(read.Of(live::Quantity::SteeringTarget).empty()) << "147 empty APB";
}

// saab-r4 beside its true headings: each second a VTG and an RMC course,
// the same one (3.0, 3.1, 3.1, 2.9, 2.9, 3.0, 2.8, 2.5, 2.5, 2.5, 2.2, 2.5),
// both at 0.5 knots, not too slow for a course; and $HEROT,0.0,A: no turn.
TEST(RecordedLogs, AGyrosRateOfTurnAndTheCoursesBesideItsHeadings) {
  const LogRead read = ReadLog("saab-r4.log");
  std::vector<double> courses;
  for (const double each : {3.0, 3.1, 3.1, 2.9, 2.9, 3.0, 2.8, 2.5, 2.5, 2.5, 2.2, 2.5}) courses.insert(courses.end(), 2, each);
  EXPECT_EQ(read.Of(COG), courses);
  EXPECT_EQ(ValuesOf(read.Of(live::Quantity::SpeedOverGround)), std::vector<double>(24, 0.5));
  const std::vector<Reading> rates = read.Of(live::Quantity::RateOfTurn);
  EXPECT_EQ(ValuesOf(rates, "HEROT"), std::vector<double>(12, 0.0));
  EXPECT_EQ(rates.size(), 12u);
}

// pypilot's $APROT, each after its $APHDM, two of them to port.
TEST(RecordedLogs, AnAutopilotsRateOfTurn) {
  const LogRead read = ReadLog("pypilot.log");
  EXPECT_EQ(ValuesOf(read.Of(live::Quantity::RateOfTurn), "APROT"),
            (std::vector<double>{0.013, 0.019, 0.015, -0.007, -0.008, 0.002, 0.014}));
}

// nmea-fuzzy-cases' RMC: the variation 11.5985 E in the first ten, 11.5982 E
// in the last four; speeds as written, the slow ones too.
TEST(RecordedLogs, LongRmcLinesGiveTheirSpeedAndVariation) {
  const LogRead read = ReadLog("nmea-fuzzy-cases.log");
  std::vector<double> variations(10, 11.5985);
  variations.insert(variations.end(), 4, 11.5982);
  EXPECT_EQ(ValuesOf(read.Of(live::Quantity::MagneticVariation)), variations);
  EXPECT_EQ(ValuesOf(read.Of(live::Quantity::SpeedOverGround)),
            (std::vector<double>{3.252, 3.019, 0.963, 1.895, 1.881, 0.553, 0.482, 0.771, 0.903, 0.306, 0.008, 0.005,
                                 0.004, 0.006}));
}

// The positions of real receivers, worked out by hand from their first
// sentences: degrees plus minutes / 60, south and west negative; GGA and GLL
// dated by the last RMC of their talker, and undated before it. Every RMC,
// GGA and GLL of these logs is a valid fix with a good checksum but
// firefly-II's GGAs (wrong checksums, and no fix quality), so each gives a
// position: bundg_zeus_9 146 RMC + 138 GGA + 147 GLL, firefly-II 23 RMC,
// nmea-fuzzy-cases 14 RMC + 14 GGA, rst39 4 RMC + 40 GGA, saab-r4 12 of each.
TEST(RecordedLogs, PositionsAndTheTimesOfTheirFixes) {
  using namespace std::chrono;
  struct Position {
    std::size_t index;  // among the log's positions
    const char* source;
    double latitude, longitude;
    std::optional<system_clock::time_point> time;
  };
  const struct {
    const char* log;
    std::size_t count;
    std::vector<Position> positions;
  } table[] = {
      {"rst39.log",
       44,
       {// $GPRMC,204132.00,A,4205.733476,N,08802.041110,W,9.415,21.404,190214,,,D:
        // 42 + 5.733476 / 60 = 42.0955579333 N, 88 + 2.041110 / 60 = 88.0340185 W,
        // at 20:41:32.00 on 19 February 2014.
        {0, "GPRMC", 42.0955579333333, -88.0340185, sys_days(2014y / 2 / 19) + 20h + 41min + 32s},
        // $GPGGA,204132.10,4205.733715,N,08802.040978,W,2,...: 42 + 5.733715 / 60 =
        // 42.09556191667, 88 + 2.040978 / 60 = 88.0340163 W, on the RMC's date.
        {1, "GPGGA", 42.0955619166667, -88.0340163, sys_days(2014y / 2 / 19) + 20h + 41min + 32s + 100ms}}},
      {"saab-r4.log",
       36,
       {// $GPGLL,5012.790800,N,00806.879600,W,130711,A,D before any RMC: 50 + 12.7908 / 60 =
        // 50.21318 N, 8 + 6.8796 / 60 = 8.11466 W, and no date yet; the GGA after it alike.
        {0, "GPGLL", 50.21318, -8.11466, std::nullopt},
        {1, "GPGGA", 50.21318, -8.11466, std::nullopt},
        // $GPRMC,130711.00,A,5012.790800,N,00806.879600,W,0.5,3.0,010611,,A: 1 June 2011.
        {2, "GPRMC", 50.21318, -8.11466, sys_days(2011y / 6 / 1) + 13h + 7min + 11s},
        // $GPGLL,5012.791400,N,00806.879600,W,130712,A,D: 50 + 12.7914 / 60 = 50.21319 N, on that date.
        {3, "GPGLL", 50.21319, -8.11466, sys_days(2011y / 6 / 1) + 13h + 7min + 12s}}},
      {"bundg_zeus_9.log",
       146 + 138 + 147,
       {// $GPGGA,094736,5251.0094,N,00518.8172,E,1,...: 52 + 51.0094 / 60 = 52.85015667 N,
        // 5 + 18.8172 / 60 = 5.31362 E, before any RMC.
        {0, "GPGGA", 52.8501566666667, 5.31362, std::nullopt},
        // $GPRMC,094737,A,5251.0093,N,00518.8170,E,5.6,230.5,200818,...: 52.850155 N,
        // 5 + 18.8170 / 60 = 5.31361667 E, at 09:47:37 on 20 August 2018.
        {2, "GPRMC", 52.850155, 5.31361666666667, sys_days(2018y / 8 / 20) + 9h + 47min + 37s}}},
      {"nmea-fuzzy-cases.log",
       28,
       {// Line 21, $GNGGA,132827.20,4134.49941239,N,09345.03495785,W,2,...: the first GN
        // sentence, after GP's RMCs but before GN's own: 41 + 34.49941239 / 60 =
        // 41.57499020650 N, 93 + 45.03495785 / 60 = 93.75058263083 W, without a date.
        {12, "GNGGA", 41.5749902065, -93.7505826308333, std::nullopt},
        // Its $GNRMC,132827.20,A,...,180320,...: 18 March 2020.
        {13, "GNRMC", 41.5749902065, -93.7505826308333, sys_days(2020y / 3 / 18) + 13h + 28min + 27s + 200ms}}},
      {"firefly-II.log", 23, {}},
      {"pypilot.log", 0, {}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.log);
    const LogRead read = ReadLog(row.log);
    const std::vector<Reading> positions = read.Of(live::Quantity::Position);
    ASSERT_EQ(positions.size(), row.count);
    for (const Position& expected : row.positions) {
      const live::Fix& got = positions[expected.index].fix;
      EXPECT_EQ(positions[expected.index].source, expected.source) << expected.index;
      EXPECT_NEAR(got.latitude, expected.latitude, 1e-9) << expected.index;
      EXPECT_NEAR(got.longitude, expected.longitude, 1e-9) << expected.index;
      EXPECT_EQ(got.time, expected.time) << expected.index;
    }
  }
}

}  // namespace
}  // namespace orvane::test
