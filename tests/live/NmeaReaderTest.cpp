// NMEA 0183 in, readings out: each sentence read (good, fields empty or
// wrong, corrections east and west, both VTG layouts, numeric talkers, the
// ends of the angle range), every quantity beside the heading (course and
// speed over ground, rate of turn, steering target, variation), the framing
// of a hostile byte stream, and numbers read the same under a locale with a
// decimal comma, signed where a field may be negative.

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "live/nmea/NmeaNumber.h"
#include "live/nmea/NmeaReader.h"
#include "tests/live/NmeaTestLines.h"
#include "tests/live/ReadingsOf.h"

namespace orvane::test {
namespace {

using live::NmeaReader;
using live::Reading;

struct Expected {
  double degrees;
  TestReference reference;
};

// What a reader makes of the bytes, fed in one piece or byte by byte: its
// headings and courses.
struct Heard {
  std::vector<Reading> readings;
  NmeaReader reader{"", [this](const Reading& reading) {
                      if (HeadingLike(reading)) readings.push_back(reading);
                    }};
};

std::vector<Reading> Read(const std::string& bytes, bool byteByByte = false) {
  Heard heard;
  if (byteByByte)
    for (const char c : bytes) heard.reader.Feed(std::string_view(&c, 1));
  else
    heard.reader.Feed(bytes);
  return heard.readings;
}

void ExpectReadings(const std::vector<Reading>& got, const std::vector<Expected>& expected,
                    const std::string& what) {
  ASSERT_EQ(got.size(), expected.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].value, expected[i].degrees, 1e-9) << what;
    EXPECT_TRUE(got[i].value >= 0 && got[i].value < 360) << what << ": " << got[i].value;
    EXPECT_EQ(ReferenceOf(got[i]), expected[i].reference) << what;
  }
}

struct SentenceCase {
  const char* body;  // between '$' and '*'
  std::vector<Expected> readings;
};

TEST(NmeaSentences, EachSentenceGivesWhatItsFieldsSay) {
  const SentenceCase table[] = {
      // True heading.
      {"HEHDT,274.07,T", {{274.07, T}}},
      {"HEHDT,274.07,", {{274.07, T}}},
      {"HEHDT,274.07,M", {}},
      {"HEHDT,,T", {}},
      {"INTHS,123.4,A", {{123.4, T}}},
      {"INTHS,123.4,E", {{123.4, T}}},
      {"INTHS,123.4,M", {{123.4, T}}},
      {"INTHS,123.4,S", {{123.4, T}}},
      {"INTHS,123.4,V", {}},
      {"INTHS,123.4,", {}},
      // Magnetic heading, and the sensor heading with its corrections.
      {"APHDM,218.634,M", {{218.634, M}}},
      {"APHDM,218.634,T", {}},
      {"SDHDG,229.8,,,1.3,E", {{229.8, M}, {231.1, T}}},
      {"HCHDG,100.0,2.0,W,10.0,W", {{98.0, M}, {88.0, T}}},
      {"HCHDG,100.0,2.5,E,3.0,E", {{102.5, M}, {105.5, T}}},
      {"HCHDG,10.0,,,15.0,W", {{10.0, M}, {355.0, T}}},
      {"HCHDG,355.0,10.0,E,,", {{5.0, M}}},
      {"HCHDG,100.0,,,1.0,", {{100.0, M}}},
      {"HCHDG,100.0,,,181,E", {{100.0, M}}},
      // Corrections up to 180 either way: 100 - 180 is 280 magnetic, + 180 is 100 true.
      {"HCHDG,100.0,180,W,180,E", {{280.0, M}, {100.0, T}}},
      {"HCHDG,100.0,180.1,E,1.0,E", {}},
      // 0.3 - 0.1 is 0.2 magnetic, - 0.2 is north itself: 0, never 360.
      {"HCHDG,0.3,0.1,W,0.2,W", {{0.2, M}, {0.0, T}}},
      {"HCHDG,100.0,2.0,,,", {}},
      {"HCHDG,100.0,2.0,N,1.0,E", {}},
      {"HCHDG,,,,1.3,E", {}},
      {"HCHDG", {}},
      // Course over ground: both VTG layouts, RMC.
      {"GPVTG,230.5,T,229.1,M,5.6,N,10.4,K,A", {{230.5, COG}, {229.1, MCOG}}},
      {"GPVTG,230.5,T,229.1,M,5.6,N,10.4,K", {{230.5, COG}, {229.1, MCOG}}},
      {"GPVTG,230.5,T,229.1,M,5.6,N,10.4,K,N", {}},
      {"GPVTG,,T,,M,0.0,N,0.0,K,A", {}},
      {"GPVTG,054.7,034.4,005.5,010.2", {{54.7, COG}, {34.4, MCOG}}},
      {"GPRMC,094737,A,5251.0093,N,00518.8170,E,5.6,230.5,200818,1.4,E,A", {{230.5, COG}}},
      {"GPRMC,005947.00,A,3715.6616,N,12157.6709,W,0.0,0.0,080710,,", {}},  // standing still: no course
      {"GPRMC,005947.00,A,3715.6616,N,12157.6709,W,0.49,12.0,080710,,", {}},
      {"GPRMC,005947.00,A,3715.6616,N,12157.6709,W,0.5,12.0,080710,,", {{12.0, COG}}},
      {"GPRMC,005947.00,A,3715.6616,N,12157.6709,W,,12.0,080710,,", {{12.0, COG}}},
      {"GPRMC,005947.00,A,3715.6616,N,12157.6709,W,x,12.0,080710,,", {}},
      {"GPVTG,230.5,T,229.1,M,0.2,N,0.4,K,A", {}},
      {"GPVTG,054.7,034.4,000.3,000.6", {}},
      {"GPRMC,094737,V,5251.0093,N,00518.8170,E,5.6,230.5,200818,1.4,E,A", {}},
      {"GPRMC,094737,A,5251.0093,N,00518.8170,E,5.6,230.5,200818,1.4,E,N", {}},
      {"GPRMC,094737,A,5251.0093,N,00518.8170,E,5.6,,200818,1.4,E,A", {}},
      // Talkers do not matter; proprietary and odd addresses carry nothing.
      {"24HDT,90.0,T", {{90.0, T}}},
      {"IIHDT,90.0,T", {{90.0, T}}},
      {"Z9HDT,90.0,T", {{90.0, T}}},  // the last letter and digit
      {"PFHDT,90.0,T", {}},
      {"PFEC,GPatt,90.0", {}},
      {"GPHDTX,90.0,T", {}},
      {"HDT,90.0,T", {}},
      {"gpHDT,90.0,T", {}},
      {"GPXDR,A,0.135,D,PTCH", {}},
      // The ends of the range, and what is not a number.
      {"GPHDT,359.9,T", {{359.9, T}}},
      {"GPHDT,0,T", {{0.0, T}}},
      {"GPHDT,360,T", {{0.0, T}}},
      {"GPHDT,360.0,T", {{0.0, T}}},
      {"GPHDT,360.1,T", {}},
      {"GPHDT,.5,T", {{0.5, T}}},
      {"GPHDT,22.,T", {{22.0, T}}},
      {"GPHDT,0000000000000000000229.8,T", {{229.8, T}}},
      {"GPHDT,-5,T", {}},
      {"GPHDT,+5,T", {}},
      {"GPHDT,229,8,T", {}},
      {"GPHDT, 22.5,T", {}},
      {"GPHDT,0x1p3,T", {}},
      {"GPHDT,1e2,T", {}},
      {"GPHDT,nan,T", {}},
      {"GPHDT,inf,T", {}},
      {"GPHDT,.,T", {}},
      {"GPHDT,1.2.3,T", {}},
  };
  for (const SentenceCase& row : table) ExpectReadings(Read(Checksummed(row.body) + "\r\n"), row.readings, row.body);
}

// Every reading but positions (NmeaPositionsTest.cpp), of any quantity.
struct Said {
  live::Quantity quantity;
  double value;
  live::North north = live::North::True;
};

struct QuantityCase {
  const char* body;  // between '$' and '*'
  std::vector<Said> readings;
};

void ExpectQuantities(std::span<const QuantityCase> table) {
  for (const QuantityCase& row : table) {
    std::vector<Reading> got;
    NmeaReader reader("", [&](const Reading& reading) {
      if (reading.quantity != live::Quantity::Position) got.push_back(reading);
    });
    reader.Feed(Checksummed(row.body) + "\r\n");
    ASSERT_EQ(got.size(), row.readings.size()) << row.body;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].quantity, row.readings[i].quantity) << row.body << " #" << i;
      EXPECT_NEAR(got[i].value, row.readings[i].value, 1e-9) << row.body << " #" << i;
      EXPECT_EQ(got[i].north, row.readings[i].north) << row.body << " #" << i;
      EXPECT_EQ(got[i].source, std::string(row.body).substr(0, 5)) << row.body;
    }
  }
}

using live::North;
using enum live::Quantity;

TEST(NmeaSentences, CoursesAndSpeedsOverGround) {
  const QuantityCase table[] = {
      // Both courses and the speed, the unit letters checked, either course alone.
      {"GPVTG,230.5,T,229.1,M,5.6,N,10.4,K,A",
       {{CourseOverGround, 230.5}, {CourseOverGround, 229.1, North::Magnetic}, {SpeedOverGround, 5.6}}},
      {"GPVTG,,T,229.1,M,5.6,N,10.4,K,A", {{CourseOverGround, 229.1, North::Magnetic}, {SpeedOverGround, 5.6}}},
      {"GPVTG,230.5,T,,M,5.6,N,10.4,K,A", {{CourseOverGround, 230.5}, {SpeedOverGround, 5.6}}},
      {"GPVTG,230.5,,229.1,,5.6,,10.4,,A",
       {{CourseOverGround, 230.5}, {CourseOverGround, 229.1, North::Magnetic}, {SpeedOverGround, 5.6}}},
      {"GPVTG,230.5,M,229.1,T,5.6,N,10.4,K,A", {{SpeedOverGround, 5.6}}},  // letters swapped: no course
      {"GPVTG,3.0,T,,,0.50,N,,,D", {{CourseOverGround, 3.0}, {SpeedOverGround, 0.5}}},  // saab-r4's, at the bound
      // Only km/h: 10.4 / 1.852 = 5.6156 knots; 0.9 / 1.852 = 0.486, too slow for a course.
      {"GPVTG,230.5,T,229.1,M,,N,10.4,K,A",
       {{CourseOverGround, 230.5}, {CourseOverGround, 229.1, North::Magnetic}, {SpeedOverGround, 10.4 / 1.852}}},
      {"GPVTG,230.5,T,229.1,M,,N,0.9,K,A", {{SpeedOverGround, 0.9 / 1.852}}},
      // Slow: the speed without the courses; standing still is a speed of 0.
      {"GPVTG,230.5,T,229.1,M,0.2,N,0.4,K,A", {{SpeedOverGround, 0.2}}},
      {"GPVTG,,T,,M,0.0,N,0.0,K,A", {{SpeedOverGround, 0.0}}},
      // A speed that is wrong spoils the courses beside it, and km/h does not stand in for it.
      {"GPVTG,230.5,T,229.1,M,-5.6,N,10.4,K,A", {}},
      {"GPVTG,230.5,T,229.1,M,5.6,X,10.4,K,A", {}},
      {"GPVTG,230.5,T,229.1,M,,N,10.4,X,A", {}},
      {"GPVTG,230.5,T,229.1,M,5.6,N,10.4,K,N", {}},
      {"GPVTG,,T,,M,,N,,K,N", {}},
      // Past 2000 knots a speed is no craft's: neither it nor the courses beside it.
      {"GPVTG,054.7,T,034.4,M,2000.0,N,,K", {{CourseOverGround, 54.7}, {CourseOverGround, 34.4, North::Magnetic},
                                             {SpeedOverGround, 2000}}},
      {"GPVTG,054.7,T,034.4,M,2000.1,N,,K", {}},
      {"GPVTG,054.7,T,034.4,M,,N,999999999999999999999999999999999999999999999999999999999999999,K", {}},
      {"GPRMC,225446,A,4916.45,N,12311.12,W,5000.0,054.7,191194,,", {}},
      // The older layout, without letters.
      {"GPVTG,054.7,034.4,005.5,010.2",
       {{CourseOverGround, 54.7}, {CourseOverGround, 34.4, North::Magnetic}, {SpeedOverGround, 5.5}}},
      {"GPVTG,054.7,034.4,,010.2",
       {{CourseOverGround, 54.7}, {CourseOverGround, 34.4, North::Magnetic}, {SpeedOverGround, 10.2 / 1.852}}},
      {"GPVTG,054.7,034.4,,", {{CourseOverGround, 54.7}, {CourseOverGround, 34.4, North::Magnetic}}},
      {"GPVTG,054.7,034.4,000.3,000.6", {{SpeedOverGround, 0.3}}},
      // RMC: its course is true; void or mode N gives nothing at all.
      {"GPRMC,094737,A,5251.0093,N,00518.8170,E,5.6,230.5,200818,,,A",
       {{CourseOverGround, 230.5}, {SpeedOverGround, 5.6}}},
      {"GPRMC,005947.00,A,3715.6616,N,12157.6709,W,0.0,0.0,080710,,", {{SpeedOverGround, 0.0}}},
      {"GPRMC,005947.00,A,3715.6616,N,12157.6709,W,,12.0,080710,,", {{CourseOverGround, 12.0}}},
      {"GPRMC,094737,V,5251.0093,N,00518.8170,E,5.6,230.5,200818,,,A", {}},
      {"GPRMC,094737,A,5251.0093,N,00518.8170,E,5.6,230.5,200818,,,N", {}},
  };
  ExpectQuantities(table);
}

TEST(NmeaSentences, RatesOfTurnAreSignedAndValidOnlyWithStatusA) {
  const QuantityCase table[] = {
      {"HEROT,0.0,A", {{RateOfTurn, 0.0}}},
      {"TIROT,12.5,A", {{RateOfTurn, 12.5}}},
      {"TIROT,-12.5,A", {{RateOfTurn, -12.5}}},  // to port
      {"TIROT,+3.0,A", {{RateOfTurn, 3.0}}},
      {"TIROT,-.5,A", {{RateOfTurn, -0.5}}},
      {"APROT,-0.007,A", {{RateOfTurn, -0.007}}},  // pypilot's
      // Not valid: the status other than A, or missing.
      {"TIROT,12.5,V", {}},
      {"TIROT,12.5,", {}},
      {"TIROT,12.5", {}},
      {"TIROT,12.5,a", {}},
      {"TIROT,12.5,AA", {}},
      // Not a number: empty, a sign alone or twice, spaces, exponents, words.
      {"TIROT,,A", {}},
      {"TIROT,-,A", {}},
      {"TIROT,+,A", {}},
      {"TIROT,--5,A", {}},
      {"TIROT,+-5,A", {}},
      {"TIROT,- 5,A", {}},
      {"TIROT, -5,A", {}},
      {"TIROT,5-,A", {}},
      {"TIROT,-1e2,A", {}},
      {"TIROT,-nan,A", {}},
      {"TIROT,-inf,A", {}},
      {"TIROT,-0x10,A", {}},
      {"TIROT,-1,5,A", {}},
      // Up to 3600 degrees a minute (a whole turn in 6 s) either way, no further.
      {"TIROT,3600,A", {{RateOfTurn, 3600}}},
      {"TIROT,-3600.0,A", {{RateOfTurn, -3600}}},
      {"TIROT,3600.1,A", {}},
      {"TIROT,-3600.1,A", {}},
      {"TIROT,99999999999999999999999999,A", {}},
  };
  ExpectQuantities(table);
}

TEST(NmeaSentences, SteeringTargetsFromHscAndApb) {
  const QuantityCase table[] = {
      // HSC: true and magnetic, each on its own.
      {"APHSC,040.1,T,039.1,M", {{SteeringTarget, 40.1}, {SteeringTarget, 39.1, North::Magnetic}}},
      {"APHSC,040.1,T,,M", {{SteeringTarget, 40.1}}},
      {"APHSC,,T,039.1,M", {{SteeringTarget, 39.1, North::Magnetic}}},
      {"APHSC,040.1,,039.1,", {{SteeringTarget, 40.1}, {SteeringTarget, 39.1, North::Magnetic}}},
      {"APHSC,,T,,M", {}},
      {"APHSC,040.1,M,039.1,T", {}},  // letters swapped
      {"APHSC,361,T,039.1,M", {{SteeringTarget, 39.1, North::Magnetic}}},
      {"APHSC,360,T,-39.1,M", {{SteeringTarget, 0.0}}},
      {"APHSC,040.1,T,039.1,M,A", {{SteeringTarget, 40.1}, {SteeringTarget, 39.1, North::Magnetic}}},
      {"APHSC,040.1,T,039.1,M,V", {}},
      // APB: the heading to steer (13), not the bearings (8, 11), as its 14 says.
      {"ECAPB,A,A,0.10,R,N,V,V,011,M,DEST,012,M,013,M,A", {{SteeringTarget, 13, North::Magnetic}}},
      {"ECAPB,A,A,0.10,L,N,V,V,190.5,T,DEST,191.0,T,192.4,T,D", {{SteeringTarget, 192.4}}},
      {"ECAPB,A,A,0.10,L,N,V,V,190.5,T,DEST,191.0,T,192.4,T", {{SteeringTarget, 192.4}}},  // before modes
      // bundg_zeus_9's, every field empty but the mode: nothing.
      {"GPAPB,,,,,,,,,,,,,,,N", {}},
      // A warning in either status, or statuses not given.
      {"ECAPB,V,A,0.10,R,N,V,V,011,M,DEST,012,M,013,M,A", {}},
      {"ECAPB,A,V,0.10,R,N,V,V,011,M,DEST,012,M,013,M,A", {}},
      {"ECAPB,,,0.10,R,N,V,V,011,M,DEST,012,M,013,M,A", {}},
      {"ECAPB,A,A,0.10,R,N,V,V,011,M,DEST,012,M,013,M,N", {}},
      // The heading's north missing or another, the heading empty or wrong.
      {"ECAPB,A,A,0.10,R,N,V,V,011,M,DEST,012,M,013,,A", {}},
      {"ECAPB,A,A,0.10,R,N,V,V,011,M,DEST,012,M,013,X,A", {}},
      {"ECAPB,A,A,0.10,R,N,V,V,011,M,DEST,012,M,,M,A", {}},
      {"ECAPB,A,A,0.10,R,N,V,V,011,M,DEST,012,M,400,M,A", {}},
  };
  ExpectQuantities(table);
}

TEST(NmeaSentences, MagneticVariationFromRmcAndHdg) {
  const QuantityCase table[] = {
      // RMC, east positive.
      {"GPRMC,094737,A,5251.0093,N,00518.8170,E,5.6,230.5,200818,1.4,E,A",
       {{CourseOverGround, 230.5}, {SpeedOverGround, 5.6}, {MagneticVariation, 1.4}}},
      {"GPRMC,094737,A,5251.0093,N,00518.8170,E,,,200818,1.4,W,A", {{MagneticVariation, -1.4}}},
      {"GPRMC,094737,A,5251.0093,N,00518.8170,E,,,200818,180,W,A", {{MagneticVariation, -180}}},
      {"GPRMC,094737,A,5251.0093,N,00518.8170,E,,,200818,180.1,E,A", {}},
      {"GPRMC,094737,A,5251.0093,N,00518.8170,E,,,200818,1.4,,A", {}},
      {"GPRMC,094737,A,5251.0093,N,00518.8170,E,,,200818,,E,A", {}},
      {"GPRMC,094737,A,5251.0093,N,00518.8170,E,,,200818,1.4,N,A", {}},
      {"GPRMC,094737,A,5251.0093,N,00518.8170,E,,,200818,-1.4,E,A", {}},
      {"GPRMC,094737,V,5251.0093,N,00518.8170,E,,,200818,1.4,E,A", {}},
      {"GPRMC,094737,A,5251.0093,N,00518.8170,E,,,200818,1.4,E,N", {}},
      // HDG: the variation beside the headings it makes true, and on its own fields alone.
      {"SDHDG,229.8,,,1.3,E",
       {{Heading, 229.8, North::Magnetic}, {Heading, 231.1}, {MagneticVariation, 1.3}}},
      {"HCHDG,100.0,2.0,W,10.0,W", {{Heading, 98.0, North::Magnetic}, {Heading, 88.0}, {MagneticVariation, -10.0}}},
      {"HCHDG,,,,1.3,E", {{MagneticVariation, 1.3}}},
      {"HCHDG,100.0,2.0,N,1.3,E", {{MagneticVariation, 1.3}}},
      {"HCHDG,100.0,,,180,W", {{Heading, 100.0, North::Magnetic}, {Heading, 280.0}, {MagneticVariation, -180}}},
      {"HCHDG,100.0,,,181,E", {{Heading, 100.0, North::Magnetic}}},
      {"HCHDG,100.0,,,1.0,", {{Heading, 100.0, North::Magnetic}}},
      {"HCHDG,100.0,,,,E", {{Heading, 100.0, North::Magnetic}}},
  };
  ExpectQuantities(table);
}

TEST(NmeaSentences, ReadingsNameTheirSourceByAddressBehindTheStreamsName) {
  std::vector<Reading> readings;
  NmeaReader reader("udp 127.0.0.1 ", [&](const Reading& reading) {
    if (HeadingLike(reading)) readings.push_back(reading);
  });
  reader.Feed(Checksummed("SDHDG,229.8,,,1.3,E") + "\n");
  ASSERT_EQ(readings.size(), 2u);
  EXPECT_EQ(readings[0].source, "udp 127.0.0.1 SDHDG");
  EXPECT_EQ(readings[1].source, "udp 127.0.0.1 SDHDG");
}

TEST(NmeaFraming, SentencesArriveInPiecesWithEitherLineEnd) {
  const std::string stream = Checksummed("HEHDT,1.0,T") + "\r\n" + Checksummed("HEHDT,2.0,T") + "\n" +
                             Checksummed("HEHDT,3.0,T") + "\r" + Checksummed("HEHDT,4.0,T") + "\r\n";
  for (const bool byteByByte : {false, true})
    ExpectReadings(Read(stream, byteByByte), {{1, T}, {2, T}, {3, T}, {4, T}}, byteByByte ? "bytes" : "whole");
}

struct FramingCase {
  const char* name;
  std::string bytes;
  std::vector<Expected> readings;
  live::NmeaFramer::Counts counts;
};

TEST(NmeaFraming, DamagedInputIsDroppedAndCountedAndTheNextSentenceRead) {
  const std::string good = Checksummed("HEHDT,9.0,T") + "\r\n";
  const auto lowerCase = [](std::string sentence) {
    for (std::size_t i = sentence.find('*'); i < sentence.size(); ++i)
      sentence[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(sentence[i])));
    return sentence;
  };
  const FramingCase table[] = {
      {"WrongChecksum", "$HEHDT,5.0,T*00\r\n" + good, {{9, T}}, {.sentences = 1, .badChecksum = 1}},
      // Checksums with the first and the last letter: "*2A" becomes "*2a", "*1F" "*1f".
      {"LowerCaseHex", lowerCase(Checksummed("HEHDT,5.0,T")) + "\r\n" + lowerCase(Checksummed("HEHDT,11.0,T")) + "\r\n" + good,
       {{5, T}, {11, T}, {9, T}}, {.sentences = 3}},
      {"NoChecksum", "$HEHDT,5.0,T\r\n" + good, {{9, T}}, {.sentences = 1, .withoutChecksum = 1}},
      {"OneDigit", "$HEHDT,5.0,T*2\r\n" + good, {{9, T}}, {.sentences = 1, .badChecksum = 1}},
      {"MoreAfterTheChecksum", Checksummed("HEHDT,5.0,T") + "0\r\n" + good, {{9, T}},
       {.sentences = 1, .badChecksum = 1}},
      {"NulInside", std::string("$HEHDT,5.\0\0,T*2B\r\n", 18) + good, {{9, T}}, {.sentences = 1, .garbled = 1}},
      {"BinaryGarbageBetween", std::string("\x01\xff\x80\0garbage", 11) + good, {{9, T}}, {.sentences = 1}},
      {"CutShortByTheNextSentence", "$HEHDT,5." + good, {{9, T}}, {.sentences = 1, .cutShort = 1}},
      {"Overlong", "$GPXXX," + std::string(200, '1') + "\r\n" + good, {{9, T}}, {.sentences = 1, .overlong = 1}},
      // 120 bytes from '$' to the last checksum digit are taken, 121 are not.
      {"AtTheBound", Checksummed("HEHDT,5.0" + std::string(120 - 15, '0') + ",T") + "\r\n" + good, {{5, T}, {9, T}},
       {.sentences = 2}},
      {"PastTheBound", Checksummed("HEHDT,5.0" + std::string(121 - 15, '0') + ",T") + "\r\n" + good, {{9, T}},
       {.sentences = 1, .overlong = 1}},
      {"HighByteInside", "$HEHDT,5.0,\xC3\xA9T*00\r\n" + good, {{9, T}}, {.sentences = 1, .garbled = 1}},
      {"EncapsulatedSkipped", "!AIVDO,1,1,,B,13`kvwO005wJnb0Lfo:@7P8F05`L,0*5B\r\n" + good, {{9, T}},
       {.sentences = 1}},
      // '!', and the ends of printable ASCII (' ' and '~'), inside a sentence are text like any other.
      {"PunctuationInside", Checksummed("HEHDT,5.0,T,! ~") + "\r\n" + good, {{5, T}, {9, T}}, {.sentences = 2}},
      {"StarInTheBody", "$HEHDT,5*0,T*00\r\n" + good, {{9, T}}, {.sentences = 1, .badChecksum = 1}},
      {"StarInTheBodyWithItsChecksum", Checksummed("HEHDT,5*0,T") + "\r\n" + good, {{9, T}},
       {.sentences = 1, .badChecksum = 1}},
  };
  for (const FramingCase& row : table) {
    Heard heard;
    heard.reader.Feed(row.bytes);
    ExpectReadings(heard.readings, row.readings, row.name);
    const live::NmeaFramer::Counts& counts = heard.reader.counts();
    EXPECT_EQ(counts.sentences, row.counts.sentences) << row.name;
    EXPECT_EQ(counts.badChecksum, row.counts.badChecksum) << row.name;
    EXPECT_EQ(counts.withoutChecksum, row.counts.withoutChecksum) << row.name;
    EXPECT_EQ(counts.garbled, row.counts.garbled) << row.name;
    EXPECT_EQ(counts.cutShort, row.counts.cutShort) << row.name;
    EXPECT_EQ(counts.overlong, row.counts.overlong) << row.name;
  }
}

TEST(NmeaFraming, AStreamWithoutLineEndsHoldsNoMoreThanOneSentence) {
  Heard heard;
  heard.reader.Feed("$GPXXX,");
  const std::string endless(1 << 20, '7');
  for (int i = 0; i < 16; ++i) heard.reader.Feed(endless);  // 16 MiB without a line end
  heard.reader.Feed(Checksummed("HEHDT,9.0,T") + "\r\n");
  ExpectReadings(heard.readings, {{9, T}}, "after 16 MiB of one line");
  EXPECT_EQ(heard.reader.counts().overlong, 1u);
}

TEST(NmeaFraming, TheEndOfADatagramEndsItsLastSentence) {
  Heard heard;
  heard.reader.Feed(Checksummed("HEHDT,7.0,T"));
  EXPECT_TRUE(heard.readings.empty());
  heard.reader.EndOfLine();
  ExpectReadings(heard.readings, {{7, T}}, "ended by its datagram");
}

// The program may run under a locale that writes 229,8: C's own number
// reading then stops at the '.', NMEA's must not.
TEST(NmeaNumbers, ReadTheSameUnderALocaleWithADecimalComma) {
  const char* const previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous != nullptr ? previous : "C";
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the test's German locale (LOCPATH) is missing";
  EXPECT_EQ(std::strtod("229.8", nullptr), 229.0) << "the locale writes numbers with a comma";
  EXPECT_EQ(live::ParseNmeaNumber("229.8"), 229.8);
  EXPECT_EQ(live::ParseNmeaNumber("229,8"), std::nullopt);
  ExpectReadings(Read(Checksummed("SDHDG,229.8,,,1.3,E") + "\r\n"), {{229.8, M}, {231.1, T}}, "German locale");
  std::setlocale(LC_ALL, saved.c_str());
}

// A rate of turn is negative to port: one sign before the digits, and
// nothing else that a C library would also take.
TEST(NmeaNumbers, ASignedNumberTakesOneLeadingSignAndNothingElse) {
  const struct {
    const char* field;
    std::optional<double> value;
  } table[] = {
      {"12.5", 12.5},   {"-12.5", -12.5}, {"+12.5", 12.5}, {"-.5", -0.5},      {"-5.", -5.0},
      {"-0.007", -0.007}, {"+0", 0.0},   {"", std::nullopt}, {"-", std::nullopt}, {"+", std::nullopt},
      {"-.", std::nullopt}, {"--1", std::nullopt}, {"+-1", std::nullopt}, {"-+1", std::nullopt},
      {" -1", std::nullopt}, {"- 1", std::nullopt}, {"-1 ", std::nullopt}, {"1-", std::nullopt},
      {"-1e2", std::nullopt}, {"-1E2", std::nullopt}, {"-nan", std::nullopt}, {"-inf", std::nullopt},
      {"nan", std::nullopt}, {"-0x1p3", std::nullopt}, {"-1,5", std::nullopt}, {"-1.2.3", std::nullopt},
      {"\xE2\x88\x92" "1", std::nullopt},  // a typographic minus
  };
  for (const auto& row : table) EXPECT_EQ(live::ParseNmeaSignedNumber(row.field), row.value) << '"' << row.field << '"';
  // Minus zero is zero: a display would show "-0".
  const std::optional<double> minusZero = live::ParseNmeaSignedNumber("-0.0");
  ASSERT_TRUE(minusZero.has_value());
  EXPECT_FALSE(std::signbit(*minusZero));
  // The unsigned reading still takes no sign.
  EXPECT_EQ(live::ParseNmeaNumber("-1"), std::nullopt);
  EXPECT_EQ(live::ParseNmeaNumber("+1"), std::nullopt);
}

}  // namespace
}  // namespace orvane::test
