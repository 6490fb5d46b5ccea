// Logs recorded from real instruments (logs/README.md), read as a stream in
// pieces: what a display must show for them, worked out by hand from their
// sentences.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "live/HeadingSelector.h"
#include "live/NmeaReader.h"

namespace orvane::test {
namespace {

using live::HeadingReading;
using live::HeadingReference;
constexpr HeadingReference T = HeadingReference::True, M = HeadingReference::Magnetic,
                           COG = HeadingReference::CourseOverGround;

struct LogRead {
  std::vector<HeadingReading> readings;
  live::NmeaFramer::Counts counts;
  std::optional<HeadingReading> shown;  // once the whole log is read, at one moment

  std::vector<double> Of(HeadingReference reference) const {
    std::vector<double> degrees;
    for (const HeadingReading& reading : readings)
      if (reading.reference == reference) degrees.push_back(reading.degrees);
    return degrees;
  }
};

// The log fed in pieces of 61 bytes, as a serial line or a socket hands it over.
LogRead ReadLog(const std::string& name) {
  std::ifstream file(std::string(ORVANE_NMEA_LOGS) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  std::stringstream contents;
  contents << file.rdbuf();
  const std::string bytes = contents.str();

  LogRead read;
  live::HeadingSelector selector(std::chrono::seconds(5));
  const live::HeadingSelector::Clock::time_point now{};
  live::NmeaReader reader("", [&](const HeadingReading& reading) {
    read.readings.push_back(reading);
    selector.Offer(reading, now);
  });
  for (std::size_t at = 0; at < bytes.size(); at += 61) reader.Feed(std::string_view(bytes).substr(at, 61));
  reader.EndOfLine();
  read.counts = reader.counts();
  read.shown = selector.Shown(now);
  return read;
}

void ExpectShown(const LogRead& read, const char* source, HeadingReference reference, double degrees) {
  ASSERT_TRUE(read.shown.has_value());
  EXPECT_EQ(read.shown->source, source);
  EXPECT_EQ(read.shown->reference, reference);
  EXPECT_NEAR(read.shown->degrees, degrees, 1e-9);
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
// nothing; courses of 2.5 to 3.1 over ground lose to it.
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
  EXPECT_TRUE(read.readings.empty());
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

}  // namespace
}  // namespace orvane::test
