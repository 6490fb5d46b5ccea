// NMEA 0183 in, positions out: RMC, GGA and GLL with their fields worked
// out by hand (hemispheres, the ends of the ranges, bad fields, void fixes),
// the fix's time on the RMC's own date, and GGA and GLL dated by the last
// RMC of their talker, across midnight either way.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "live/nmea/NmeaReader.h"
#include "tests/live/NmeaTestLines.h"

namespace orvane::test {
namespace {

using namespace std::chrono;  // the calendar's literals: 1994y / March / 23
using live::Reading;
using Time = system_clock::time_point;

Time Utc(year_month_day day, system_clock::duration sinceMidnight) { return sys_days(day) + sinceMidnight; }

struct Expected {
  double latitude, longitude;
  std::optional<Time> time;
};

// What a reader makes of sentences in order: the positions of each.
struct Heard {
  std::vector<Reading> positions;
  live::NmeaReader reader{"", [this](const Reading& reading) {
                            if (reading.quantity == live::Quantity::Position) positions.push_back(reading);
                          }};
  // The position the sentence gives, if any.
  std::optional<Reading> Read(const std::string& body) {
    const std::size_t before = positions.size();
    reader.Feed(Checksummed(body) + "\r\n");
    if (positions.size() == before) return std::nullopt;
    EXPECT_EQ(positions.size(), before + 1) << body;
    return positions.back();
  }
};

void ExpectPosition(const std::optional<Reading>& got, const std::optional<Expected>& expected,
                    const std::string& what) {
  ASSERT_EQ(got.has_value(), expected.has_value()) << what;
  if (!got) return;
  EXPECT_NEAR(got->fix.latitude, expected->latitude, 1e-12) << what;
  EXPECT_NEAR(got->fix.longitude, expected->longitude, 1e-12) << what;
  EXPECT_EQ(got->fix.time, expected->time) << what;
}

const std::optional<Expected> kNothing;

// One sentence each, to a reader of its own: no date has been seen.
TEST(NmeaPositions, EachSentenceGivesWhatItsFieldsSay) {
  const Time march23 = Utc(1994y / March / 23, 12h + 35min + 19s);
  const struct {
    const char* body;
    std::optional<Expected> position;
  } table[] = {
      // 48 deg 07.038' N = 48 + 7.038 / 60 = 48.1173; 11 deg 31.000' E = 11 + 31 / 60.
      {"GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", Expected{48.1173, 11 + 31.0 / 60, march23}},
      {"GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A", Expected{48.1173, 11 + 31.0 / 60, march23}},
      // With the navigational status of newer receivers after the mode.
      {"GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,D,S", Expected{48.1173, 11 + 31.0 / 60, march23}},
      // South and west are negative: 33 + 51.6 / 60 = 33.86, 151 + 12.6 / 60 = 151.21.
      {"GPRMC,000000,A,3351.6000,S,15112.6000,W,,,010100,,", Expected{-33.86, -151.21, Utc(2000y / 1 / 1, 0s)}},
      // The ends of the ranges, and the equator on the prime meridian.
      {"GPRMC,000000,A,9000.0000,N,18000.0000,E,,,010100,,", Expected{90, 180, Utc(2000y / 1 / 1, 0s)}},
      {"GPRMC,000000,A,9000.0000,S,18000.0000,W,,,010100,,", Expected{-90, -180, Utc(2000y / 1 / 1, 0s)}},
      {"GPRMC,000000,A,0000.0000,N,00000.0000,E,,,010100,,", Expected{0, 0, Utc(2000y / 1 / 1, 0s)}},
      {"GPRMC,000000,A,0000.0000,S,00000.0000,W,,,010100,,", Expected{0, 0, Utc(2000y / 1 / 1, 0s)}},
      {"GPRMC,000000,A,8959.9999,N,17959.9999,W,,,010100,,",
       Expected{89 + 59.9999 / 60, -(179 + 59.9999 / 60), Utc(2000y / 1 / 1, 0s)}},
      // Whole minutes without decimals; a point with none after it.
      {"GPRMC,000000,A,4807,N,01131,E,,,010100,,", Expected{48 + 7.0 / 60, 11 + 31.0 / 60, Utc(2000y / 1 / 1, 0s)}},
      {"GPRMC,000000,A,4807.,N,01131.,E,,,010100,,", Expected{48 + 7.0 / 60, 11 + 31.0 / 60, Utc(2000y / 1 / 1, 0s)}},
      // Past the ends, minutes of 60, the wrong number of digits, no hemisphere.
      {"GPRMC,000000,A,9000.0001,N,01131.000,E,,,010100,,", kNothing},
      {"GPRMC,000000,A,4807.038,N,18000.0001,W,,,010100,,", kNothing},
      {"GPRMC,000000,A,4860.000,N,01131.000,E,,,010100,,", kNothing},
      {"GPRMC,000000,A,4807.038,N,01160.000,E,,,010100,,", kNothing},
      {"GPRMC,000000,A,9100.000,N,01131.000,E,,,010100,,", kNothing},
      {"GPRMC,000000,A,480.7038,N,01131.000,E,,,010100,,", kNothing},
      {"GPRMC,000000,A,04807.038,N,01131.000,E,,,010100,,", kNothing},
      {"GPRMC,000000,A,4807.038,N,1131.000,E,,,010100,,", kNothing},
      {"GPRMC,000000,A,48.07038,N,01131.000,E,,,010100,,", kNothing},
      {"GPRMC,000000,A,4807.038,,01131.000,E,,,010100,,", kNothing},
      {"GPRMC,000000,A,4807.038,E,01131.000,N,,,010100,,", kNothing},
      {"GPRMC,000000,A,4807.038,N,01131.000,e,,,010100,,", kNothing},
      {"GPRMC,000000,A,-4807.038,N,01131.000,E,,,010100,,", kNothing},
      {"GPRMC,000000,A,4807.0x8,N,01131.000,E,,,010100,,", kNothing},
      {"GPRMC,000000,A,4807.0.8,N,01131.000,E,,,010100,,", kNothing},
      {"GPRMC,000000,A,4807.038,N,0113 .000,E,,,010100,,", kNothing},
      {"GPRMC,000000,A,,N,01131.000,E,,,010100,,", kNothing},
      {"GPRMC,000000,A,4807.038,N,,E,,,010100,,", kNothing},
      {"GPRMC,000000,A,4807.038,N", kNothing},
      // A void fix, an unknown status, a mode that says not valid.
      {"GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", kNothing},
      {"GPRMC,123519,,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", kNothing},
      {"GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,N", kNothing},
      // The time: decimals to the millisecond, a leap second, the calendar.
      {"GPRMC,123519.283,A,4807.038,N,01131.000,E,,,230394,,", Expected{48.1173, 11 + 31.0 / 60, march23 + 283ms}},
      {"GPRMC,123519.5,A,4807.038,N,01131.000,E,,,230394,,", Expected{48.1173, 11 + 31.0 / 60, march23 + 500ms}},
      {"GPRMC,235960,A,4807.038,N,01131.000,E,,,311216,,", Expected{48.1173, 11 + 31.0 / 60, Utc(2017y / 1 / 1, 0s)}},
      {"GPRMC,120000,A,4807.038,N,01131.000,E,,,290224,,", Expected{48.1173, 11 + 31.0 / 60, Utc(2024y / 2 / 29, 12h)}},
      // Two-digit years: 80 to 99 are 1980 to 1999, 00 to 79 2000 to 2079.
      {"GPRMC,120000,A,4807.038,N,01131.000,E,,,060180,,", Expected{48.1173, 11 + 31.0 / 60, Utc(1980y / 1 / 6, 12h)}},
      {"GPRMC,120000,A,4807.038,N,01131.000,E,,,311299,,", Expected{48.1173, 11 + 31.0 / 60, Utc(1999y / 12 / 31, 12h)}},
      {"GPRMC,120000,A,4807.038,N,01131.000,E,,,311279,,", Expected{48.1173, 11 + 31.0 / 60, Utc(2079y / 12 / 31, 12h)}},
      // A time or date that is no time leaves the position without one.
      {"GPRMC,120000,A,4807.038,N,01131.000,E,,,290223,,", Expected{48.1173, 11 + 31.0 / 60, std::nullopt}},
      {"GPRMC,120000,A,4807.038,N,01131.000,E,,,310424,,", Expected{48.1173, 11 + 31.0 / 60, std::nullopt}},
      {"GPRMC,120000,A,4807.038,N,01131.000,E,,,001224,,", Expected{48.1173, 11 + 31.0 / 60, std::nullopt}},
      {"GPRMC,120000,A,4807.038,N,01131.000,E,,,011324,,", Expected{48.1173, 11 + 31.0 / 60, std::nullopt}},
      {"GPRMC,120000,A,4807.038,N,01131.000,E,,,,,", Expected{48.1173, 11 + 31.0 / 60, std::nullopt}},
      {"GPRMC,120000,A,4807.038,N,01131.000,E,,,23031994,,", Expected{48.1173, 11 + 31.0 / 60, std::nullopt}},
      {"GPRMC,,A,4807.038,N,01131.000,E,,,230394,,", Expected{48.1173, 11 + 31.0 / 60, std::nullopt}},
      {"GPRMC,240000,A,4807.038,N,01131.000,E,,,230394,,", Expected{48.1173, 11 + 31.0 / 60, std::nullopt}},
      {"GPRMC,126000,A,4807.038,N,01131.000,E,,,230394,,", Expected{48.1173, 11 + 31.0 / 60, std::nullopt}},
      {"GPRMC,235961,A,4807.038,N,01131.000,E,,,230394,,", Expected{48.1173, 11 + 31.0 / 60, std::nullopt}},
      {"GPRMC,1235,A,4807.038,N,01131.000,E,,,230394,,", Expected{48.1173, 11 + 31.0 / 60, std::nullopt}},
      {"GPRMC,12351.9,A,4807.038,N,01131.000,E,,,230394,,", Expected{48.1173, 11 + 31.0 / 60, std::nullopt}},
      {"GPRMC,12:35:19,A,4807.038,N,01131.000,E,,,230394,,", Expected{48.1173, 11 + 31.0 / 60, std::nullopt}},
      {"GPRMC,123519.2.5,A,4807.038,N,01131.000,E,,,230394,,", Expected{48.1173, 11 + 31.0 / 60, std::nullopt}},
      // GGA: a position without a date, so without a time; quality 0 or none is no fix.
      // 49 deg 16.45' N = 49 + 16.45 / 60; 123 deg 11.12' W = -(123 + 11.12 / 60).
      {"GPGGA,225444,4916.45,N,12311.12,W,1,08,0.9,545.4,M,46.9,M,,", Expected{49 + 16.45 / 60, -(123 + 11.12 / 60), std::nullopt}},
      {"GPGGA,225444,4916.45,N,12311.12,W,6,00,,,M,,M,,", Expected{49 + 16.45 / 60, -(123 + 11.12 / 60), std::nullopt}},
      {"GPGGA,225444,4916.45,N,12311.12,W,0,00,,,M,,M,,", kNothing},
      {"GPGGA,225444,4916.45,N,12311.12,W,,08,0.9,545.4,M,46.9,M,,", kNothing},
      {"GPGGA,225444,4916.45,N,12311.12,W,10,08,0.9,545.4,M,46.9,M,,", kNothing},
      {"GPGGA,225444,4916.45,N,12311.12,W,x,08,0.9,545.4,M,46.9,M,,", kNothing},
      {"GPGGA,225444,4916.45,S,12311.12,X,1,08,0.9,545.4,M,46.9,M,,", kNothing},
      {"GPGGA,,,,,,0,00,,,M,,M,,", kNothing},
      // GLL: valid with status A, whatever its mode but N.
      {"GPGLL,4916.45,N,12311.12,W,225444,A", Expected{49 + 16.45 / 60, -(123 + 11.12 / 60), std::nullopt}},
      {"GPGLL,4916.45,N,12311.12,W,225444,A,D", Expected{49 + 16.45 / 60, -(123 + 11.12 / 60), std::nullopt}},
      {"GPGLL,4916.45,S,12311.12,E,,A,A", Expected{-(49 + 16.45 / 60), 123 + 11.12 / 60, std::nullopt}},
      {"GPGLL,4916.45,N,12311.12,W,225444,A,N", kNothing},
      {"GPGLL,4916.45,N,12311.12,W,225444,V,A", kNothing},
      {"GPGLL,4916.45,N,12311.12,W,225444", kNothing},  // no status: it cannot say it is valid
      {"GPGLL,,,,,225444,V,N", kNothing},
      // Talkers do not matter; proprietary and odd addresses carry nothing.
      {"GNGLL,4916.45,N,12311.12,W,225444,A", Expected{49 + 16.45 / 60, -(123 + 11.12 / 60), std::nullopt}},
      {"PGGLL,4916.45,N,12311.12,W,225444,A", kNothing},
      {"GPGLLX,4916.45,N,12311.12,W,225444,A", kNothing},
      {"gpGLL,4916.45,N,12311.12,W,225444,A", kNothing},
      {"GPXXX,4916.45,N,12311.12,W,225444,A", kNothing},
  };
  for (const auto& row : table) {
    Heard heard;
    ExpectPosition(heard.Read(row.body), row.position, row.body);
  }
}

// Sentences in order to one reader: the last one's position. A GGA or GLL
// takes the date of its talker's last valid RMC, on the day that puts its
// time within half a day of that RMC's time.
TEST(NmeaPositions, GgaAndGllTakeTheDateOfTheirTalkersLastRmc) {
  constexpr double kLatitude = 49 + 16.45 / 60, kLongitude = -(123 + 11.12 / 60);
  const auto at = [&](Time time) { return Expected{kLatitude, kLongitude, time}; };
  const struct {
    const char* name;
    std::vector<const char*> bodies;
    std::optional<Expected> position;  // the last sentence's
  } table[] = {
      {"GgaOnTheRmcsDate",
       {"GPRMC,225444,A,4916.45,N,12311.12,W,,,191194,,", "GPGGA,225445.50,4916.45,N,12311.12,W,1,08,0.9,545.4,M,46.9,M,,"},
       at(Utc(1994y / 11 / 19, 22h + 54min + 45s + 500ms))},
      {"GllOnTheRmcsDate",
       {"GPRMC,225444,A,4916.45,N,12311.12,W,,,191194,,", "GPGLL,4916.45,N,12311.12,W,225446,A"},
       at(Utc(1994y / 11 / 19, 22h + 54min + 46s))},
      // A GGA a moment older than the RMC before it is still on that day.
      {"ASentenceOfTheSecondBefore",
       {"GPRMC,225444,A,4916.45,N,12311.12,W,,,191194,,", "GPGGA,225443,4916.45,N,12311.12,W,1,08,0.9,545.4,M,46.9,M,,"},
       at(Utc(1994y / 11 / 19, 22h + 54min + 43s))},
      // Past midnight UTC after an RMC of the day before: the next day, here the next year.
      {"AfterMidnightFollowingAnRmcOfTheDayBefore",
       {"GPRMC,235959.50,A,4916.45,N,12311.12,W,,,311299,,", "GPGGA,000000.50,4916.45,N,12311.12,W,1,08,0.9,545.4,M,46.9,M,,"},
       at(Utc(2000y / 1 / 1, 500ms))},
      {"AfterMidnightFollowingTheLeapDay",
       {"GPRMC,235959,A,4916.45,N,12311.12,W,,,290224,,", "GPGLL,4916.45,N,12311.12,W,000001,A"},
       at(Utc(2024y / 3 / 1, 1s))},
      // A late sentence from before midnight after an RMC of the new day: the day before.
      {"BeforeMidnightFollowingAnRmcOfTheNewDay",
       {"GPRMC,000001,A,4916.45,N,12311.12,W,,,010124,,", "GPGGA,235959,4916.45,N,12311.12,W,1,08,0.9,545.4,M,46.9,M,,"},
       at(Utc(2023y / 12 / 31, 23h + 59min + 59s))},
      // Half a day on: 12 h before the RMC is the next day, 11:59:59 h the same.
      {"TwelveHoursBeforeTheRmcIsTheNextDay",
       {"GPRMC,120000,A,4916.45,N,12311.12,W,,,150624,,", "GPGGA,000000,4916.45,N,12311.12,W,1,08,0.9,545.4,M,46.9,M,,"},
       at(Utc(2024y / 6 / 16, 0s))},
      {"JustUnderTwelveHoursBeforeIsTheSameDay",
       {"GPRMC,115959,A,4916.45,N,12311.12,W,,,150624,,", "GPGGA,000000,4916.45,N,12311.12,W,1,08,0.9,545.4,M,46.9,M,,"},
       at(Utc(2024y / 6 / 15, 0s))},
      {"JustUnderTwelveHoursAfterIsTheSameDay",
       {"GPRMC,000000,A,4916.45,N,12311.12,W,,,150624,,", "GPGGA,115959,4916.45,N,12311.12,W,1,08,0.9,545.4,M,46.9,M,,"},
       at(Utc(2024y / 6 / 15, 11h + 59min + 59s))},
      {"MoreThanTwelveHoursAfterIsTheDayBefore",
       {"GPRMC,000000,A,4916.45,N,12311.12,W,,,150624,,", "GPGGA,120001,4916.45,N,12311.12,W,1,08,0.9,545.4,M,46.9,M,,"},
       at(Utc(2024y / 6 / 14, 12h + 1s))},
      // The last RMC counts, not the first.
      {"TheLatestRmc",
       {"GPRMC,225444,A,4916.45,N,12311.12,W,,,191194,,", "GPRMC,101010,A,4916.45,N,12311.12,W,,,050525,,",
        "GPGLL,4916.45,N,12311.12,W,101011,A"},
       at(Utc(2025y / 5 / 5, 10h + 10min + 11s))},
      // Another talker's date is not this one's.
      {"AnotherTalkersRmc",
       {"GNRMC,225444,A,4916.45,N,12311.12,W,,,191194,,", "GPGGA,225445,4916.45,N,12311.12,W,1,08,0.9,545.4,M,46.9,M,,"},
       Expected{kLatitude, kLongitude, std::nullopt}},
      // A void RMC's date may be a guess; an RMC without a date or time gives none.
      {"AVoidRmc",
       {"GPRMC,225444,V,,,,,,,191194,,", "GPGGA,225445,4916.45,N,12311.12,W,1,08,0.9,545.4,M,46.9,M,,"},
       Expected{kLatitude, kLongitude, std::nullopt}},
      {"AnRmcWithoutADateKeepsTheDateBefore",
       {"GPRMC,225444,A,4916.45,N,12311.12,W,,,191194,,", "GPRMC,225445,A,4916.45,N,12311.12,W,,,,,",
        "GPGGA,225446,4916.45,N,12311.12,W,1,08,0.9,545.4,M,46.9,M,,"},
       at(Utc(1994y / 11 / 19, 22h + 54min + 46s))},
      // An RMC whose position is bad still dates what follows.
      {"AnRmcWithABadPositionStillDates",
       {"GPRMC,225444,A,,,,,,,191194,,", "GPGLL,4916.45,N,12311.12,W,225445,A"},
       at(Utc(1994y / 11 / 19, 22h + 54min + 45s))},
      // A GGA whose own time is bad has none, whatever the date.
      {"AGgaWithoutATime",
       {"GPRMC,225444,A,4916.45,N,12311.12,W,,,191194,,", "GPGGA,,4916.45,N,12311.12,W,1,08,0.9,545.4,M,46.9,M,,"},
       Expected{kLatitude, kLongitude, std::nullopt}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    Heard heard;
    std::optional<Reading> last;
    for (const char* body : row.bodies) last = heard.Read(body);
    ExpectPosition(last, row.position, row.name);
  }
}

// Dates are kept for eight talkers: a ninth forgets the one whose RMC came
// longest ago, so memory stays bounded whatever talkers a stream invents.
TEST(NmeaPositions, TheDatesOfEightTalkersAreKept) {
  Heard heard;
  const char* const talkers[] = {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"};
  for (const char* talker : talkers) heard.Read(std::string(talker) + "RMC,225444,A,4916.45,N,12311.12,W,,,191194,,");
  const auto timeOf = [&](const char* talker) {
    return heard.Read(std::string(talker) + "GLL,4916.45,N,12311.12,W,225445,A").value().fix.time;
  };
  EXPECT_EQ(timeOf("A0"), std::nullopt) << "the first talker is forgotten";
  for (int i = 1; i < 9; ++i) EXPECT_EQ(timeOf(talkers[i]), Utc(1994y / 11 / 19, 22h + 54min + 45s)) << talkers[i];
}

TEST(NmeaPositions, PositionsNameTheirSourceAndHeadingsStayAsTheyWere) {
  std::vector<Reading> positions, others;
  live::NmeaReader reader("udp 127.0.0.1 ", [&](const Reading& reading) {
    (reading.quantity == live::Quantity::Position ? positions : others).push_back(reading);
  });
  reader.Feed(Checksummed("GPRMC,094737,A,5251.0093,N,00518.8170,E,5.6,230.5,200818,1.4,E,A") + "\r\n" +
              Checksummed("GPGGA,094738,5251.0085,N,00518.8151,E,1,12,0.60,-4,M,46.8,M,,") + "\r\n");
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_EQ(positions[0].source, "udp 127.0.0.1 GPRMC");
  EXPECT_EQ(positions[1].source, "udp 127.0.0.1 GPGGA");
  // Beside the RMC's position its course, speed and variation, named alike.
  const Reading expected[] = {live::CourseOf(230.5, live::North::True, "udp 127.0.0.1 GPRMC"),
                              live::SpeedOf(5.6, "udp 127.0.0.1 GPRMC"), live::VariationOf(1.4, "udp 127.0.0.1 GPRMC")};
  ASSERT_EQ(others.size(), std::size(expected));
  for (std::size_t i = 0; i < others.size(); ++i) EXPECT_EQ(others[i], expected[i]) << i;
}

}  // namespace
}  // namespace orvane::test
