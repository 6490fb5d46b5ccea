// Signal K stream messages read into readings: the hello, then deltas whose
// paths give headings, courses, steering targets, the variation, the rate of
// turn and the speed by their meta's unit; nulls, wrong types, values out of
// range, other vessels and slow courses give nothing; and
// navigation.position, in degrees at the update's timestamp.

#include <gtest/gtest.h>

#include <chrono>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "live/signalk/SignalkDeltas.h"
#include "tests/live/ReadingsOf.h"

namespace orvane::test {
namespace {

using live::SignalkMessage;

constexpr char kHello[] =
    R"({"name":"signalk-server","version":"2.23.0","self":"vessels.urn:mrn:signalk:uuid:a1","roles":["master","main"]})";

struct Expected {
  double degrees;
  TestReference reference;
};

TEST(SignalkDeltas, HeadingPathsGiveDegreesByTheirUnit) {
  const struct {
    const char* name;
    std::vector<const char*> messages;  // after the hello; the last one's readings are checked
    std::vector<Expected> readings;
    const char* refusal;  // the last message's, empty for none
  } table[] = {
      {"RadiansWithoutMeta",
       {R"({"context":"vessels.urn:mrn:signalk:uuid:a1","updates":[{"values":[{"path":"navigation.headingTrue","value":1.5707963267948966}]}]})"},
       {{90, T}}, ""},
      {"TheFullTurnIsNorth", {R"({"updates":[{"values":[{"path":"navigation.headingTrue","value":6.283185307179586}]}]})"}, {{0, T}}, ""},
      // The double after 2 pi: 360.00000000000006 degrees, a whole turn rounded.
      {"AHairPastTheFullTurnIsNorth",
       {R"({"updates":[{"values":[{"path":"navigation.headingTrue","value":6.283185307179587}]}]})"}, {{0, T}}, ""},
      {"MetaInDegrees",
       {R"({"updates":[{"meta":[{"path":"navigation.headingMagnetic","value":{"units":"deg"}}]}]})",
        R"({"updates":[{"values":[{"path":"navigation.headingMagnetic","value":218.6}]}]})"},
       {{218.6, M}}, ""},
      {"MetaWithoutUnitsKeepsRadians",
       {R"({"updates":[{"meta":[{"path":"navigation.headingTrue","value":{"description":"heading"}}]}]})",
        R"({"updates":[{"values":[{"path":"navigation.headingTrue","value":3.141592653589793}]}]})"},
       {{180, T}}, ""},
      {"AnUnknownUnit",
       {R"({"updates":[{"meta":[{"path":"navigation.headingTrue","value":{"units":"grad"}}],"values":[{"path":"navigation.headingTrue","value":100}]}]})"},
       {}, "navigation.headingTrue is in \"grad\", not radians"},
      {"AString", {R"({"updates":[{"values":[{"path":"navigation.headingTrue","value":"1.5"}]}]})"}, {}, "is not a number"},
      {"AnObject", {R"({"updates":[{"values":[{"path":"navigation.headingTrue","value":{"rad":1}}]}]})"}, {}, "is not a number"},
      {"NullIsUnknown", {R"({"updates":[{"values":[{"path":"navigation.headingTrue","value":null}]}]})"}, {}, ""},
      {"Negative", {R"({"updates":[{"values":[{"path":"navigation.headingTrue","value":-0.1}]}]})"}, {}, "outside a turn"},
      {"PastATurn", {R"({"updates":[{"values":[{"path":"navigation.headingTrue","value":7.0}]}]})"}, {}, "outside a turn"},
      {"AnotherVessel",
       {R"({"context":"vessels.urn:mrn:imo:mmsi:230099999","updates":[{"values":[{"path":"navigation.headingTrue","value":1}]}]})"},
       {}, ""},
      {"SelfByItsAlias",
       {R"({"context":"vessels.self","updates":[{"values":[{"path":"navigation.headingTrue","value":1.5707963267948966}]}]})"},
       {{90, T}}, ""},
      {"AContextThatIsNoName", {R"({"context":7,"updates":[{"values":[{"path":"navigation.headingTrue","value":1}]}]})"}, {}, ""},
      {"OtherPathsGiveNoHeading",
       {R"({"updates":[{"values":[{"path":"navigation.position","value":{"latitude":60,"longitude":24}},{"path":"environment.wind.angleApparent","value":1}]}]})"},
       {}, ""},
      {"SeveralInOrder",
       {R"({"updates":[{"values":[{"path":"navigation.headingMagnetic","value":1.5707963267948966}]},{"values":[{"path":"navigation.headingTrue","value":3.141592653589793},{"path":"navigation.courseOverGroundTrue","value":0}]}]})"},
       {{90, M}, {180, T}, {0, COG}}, ""},
      // 0.2 m/s is 0.39 knots: the course beside it is noise, whichever comes first.
      {"ASlowCourse",
       {R"({"updates":[{"values":[{"path":"navigation.courseOverGroundTrue","value":1},{"path":"navigation.speedOverGround","value":0.2}]}]})"},
       {}, ""},
      {"ACourseUnderWay",
       {R"({"updates":[{"values":[{"path":"navigation.speedOverGround","value":0.2}]}]})",
        R"({"updates":[{"values":[{"path":"navigation.speedOverGround","value":3.1},{"path":"navigation.courseOverGroundTrue","value":1.5707963267948966}]}]})"},
       {{90, COG}}, ""},
      // 0.5 knots to the last digit (0.5 x 1852 / 3600 m/s) is not below 0.5 knots.
      {"ACourseAtHalfAKnot",
       {R"({"updates":[{"values":[{"path":"navigation.speedOverGround","value":0.25722222222222224},{"path":"navigation.courseOverGroundTrue","value":1.5707963267948966}]}]})"},
       {{90, COG}}, ""},
      {"ASlowSpeedHidesNoHeading",
       {R"({"updates":[{"values":[{"path":"navigation.speedOverGround","value":0.2},{"path":"navigation.headingTrue","value":1.5707963267948966}]}]})"},
       {{90, T}}, ""},
      {"ABoatAtAnchor",
       {R"({"updates":[{"values":[{"path":"navigation.speedOverGround","value":0},{"path":"navigation.courseOverGroundTrue","value":1}]}]})"},
       {}, ""},
      // Only metres a second are read: a speed in knots is refused, and
      // stops no course; a change of unit forgets the speed known before.
      {"ASpeedInAnotherUnitStopsNoCourse",
       {R"({"updates":[{"meta":[{"path":"navigation.speedOverGround","value":{"units":"kn"}}]}]})",
        R"({"updates":[{"values":[{"path":"navigation.speedOverGround","value":0.2},{"path":"navigation.courseOverGroundTrue","value":1.5707963267948966}]}]})"},
       {{90, COG}}, "navigation.speedOverGround is in \"kn\", not metres a second"},
      {"AChangeOfUnitForgetsTheSlowSpeed",
       {R"({"updates":[{"values":[{"path":"navigation.speedOverGround","value":0.2}]}]})",
        R"({"updates":[{"meta":[{"path":"navigation.speedOverGround","value":{"units":"kn"}}]}]})",
        R"({"updates":[{"values":[{"path":"navigation.courseOverGroundTrue","value":1.5707963267948966}]}]})"},
       {{90, COG}}, ""},
      {"MetresASecondAgain",
       {R"({"updates":[{"meta":[{"path":"navigation.speedOverGround","value":{"units":"kn"}}]}]})",
        R"({"updates":[{"meta":[{"path":"navigation.speedOverGround","value":{"units":"m/s"}}]}]})",
        R"({"updates":[{"values":[{"path":"navigation.speedOverGround","value":0.2},{"path":"navigation.courseOverGroundTrue","value":1}]}]})"},
       {}, ""},
      {"AnUnknownSpeedStopsNoCourse",
       {R"({"updates":[{"values":[{"path":"navigation.speedOverGround","value":0.2}]}]})",
        R"({"updates":[{"values":[{"path":"navigation.speedOverGround","value":null},{"path":"navigation.courseOverGroundTrue","value":1.5707963267948966}]}]})"},
       {{90, COG}}, ""},
      {"UpdatesOfTheWrongShape", {R"({"updates":[7,"x",null,{"values":3},{"values":[5,{"value":1}]}]})"}, {}, ""},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    live::SignalkDeltaReader reader;
    ASSERT_EQ(reader.Read(QByteArrayView(kHello)).kind, SignalkMessage::Kind::Hello);
    SignalkMessage message;
    for (const char* text : row.messages) message = reader.Read(QByteArrayView(text));
    EXPECT_EQ(message.kind, SignalkMessage::Kind::Delta);
    const std::vector<live::Reading> readings = HeadingsAndCourses(message.readings);
    ASSERT_EQ(readings.size(), row.readings.size());
    for (std::size_t i = 0; i < row.readings.size(); ++i) {
      EXPECT_NEAR(readings[i].value, row.readings[i].degrees, 1e-9);
      EXPECT_EQ(ReferenceOf(readings[i]), row.readings[i].reference);
    }
    EXPECT_EQ(message.refused > 0, std::string(row.refusal) != "") << message.refusal.toStdString();
    EXPECT_TRUE(message.refusal.contains(QString::fromUtf8(row.refusal))) << message.refusal.toStdString();
  }
}

// The paths beyond the headings, each in its unit: angles in radians (or
// "deg") as degrees, the rate of turn in radians a second as degrees a
// minute (x 180 / pi x 60), the speed in metres a second as knots (over
// 1852 / 3600).
TEST(SignalkDeltas, EveryPathGivesItsQuantityInItsUnit) {
  using live::North;
  using live::Quantity;
  constexpr double kPerMinute = 180 / std::numbers::pi * 60;  // degrees a minute in a radian a second
  constexpr double kKnot = 1852.0 / 3600.0;                   // metres a second
  const auto delta = [](const char* values) { return std::string(R"({"updates":[{"values":[)") + values + "]}]}"; };
  const auto meta = [](const char* path, const char* unit) {
    return std::string(R"({"updates":[{"meta":[{"path":")") + path + R"(","value":{"units":")" + unit + R"("}}]}]})";
  };
  const struct {
    const char* name;
    std::vector<std::string> messages;  // after the hello; the last one's readings are checked
    std::vector<Said> readings;
    const char* refusal;  // the last message's, empty for none
  } table[] = {
      // The rate of turn: 0.01 rad/s is 34.377 degrees a minute; to port is negative.
      {"ARateOfTurn", {delta(R"({"path":"navigation.rateOfTurn","value":0.01})")}, {{Quantity::RateOfTurn, 0.01 * kPerMinute}}, ""},
      {"ARateToPort", {delta(R"({"path":"navigation.rateOfTurn","value":-0.0206})")},
       {{Quantity::RateOfTurn, -0.0206 * kPerMinute}}, ""},
      {"NoTurn", {delta(R"({"path":"navigation.rateOfTurn","value":0})")}, {{Quantity::RateOfTurn, 0}}, ""},
      // 1 rad/s is 3437.7 degrees a minute; 1.1 rad/s, 3781.5, faster than any turn.
      {"AFastTurn", {delta(R"({"path":"navigation.rateOfTurn","value":-1})")}, {{Quantity::RateOfTurn, -kPerMinute}}, ""},
      {"TooFastATurn", {delta(R"({"path":"navigation.rateOfTurn","value":1.1})")}, {}, "navigation.rateOfTurn is faster than any turn"},
      {"ARateInDegrees", {meta("navigation.rateOfTurn", "deg/s"), delta(R"({"path":"navigation.rateOfTurn","value":1})")}, {},
       "navigation.rateOfTurn is in \"deg/s\", not radians a second"},
      {"ARateThatIsText", {delta(R"({"path":"navigation.rateOfTurn","value":"0.01"})")}, {}, "navigation.rateOfTurn is not a number"},
      {"AnUnknownRate", {delta(R"({"path":"navigation.rateOfTurn","value":null})")}, {}, ""},
      // The variation: 3.1 degrees west is -3.1 x pi / 180 radians.
      {"AVariationWest", {delta(R"({"path":"navigation.magneticVariation","value":-0.05410520681182422})")},
       {{Quantity::MagneticVariation, -3.1}}, ""},
      {"HalfATurnEast", {delta(R"({"path":"navigation.magneticVariation","value":3.141592653589793})")},
       {{Quantity::MagneticVariation, 180}}, ""},
      {"AVariationInDegrees",
       {meta("navigation.magneticVariation", "deg"), delta(R"({"path":"navigation.magneticVariation","value":12.5})")},
       {{Quantity::MagneticVariation, 12.5}}, ""},
      {"PastHalfATurn", {delta(R"({"path":"navigation.magneticVariation","value":-3.2})")}, {},
       "navigation.magneticVariation is outside half a turn either way"},
      {"AVariationInGrad",
       {meta("navigation.magneticVariation", "grad"), delta(R"({"path":"navigation.magneticVariation","value":1})")}, {},
       "navigation.magneticVariation is in \"grad\", not radians"},
      {"AVariationThatIsAnObject", {delta(R"({"path":"navigation.magneticVariation","value":{"rad":0.1}})")}, {},
       "navigation.magneticVariation is not a number"},
      // The speed: 2.5722 m/s is 5 knots; 2000 knots, 1028.89 m/s, the most.
      {"ASpeed", {delta(R"({"path":"navigation.speedOverGround","value":2.5722222222222224})")},
       {{Quantity::SpeedOverGround, 5}}, ""},
      {"AtAnchor", {delta(R"({"path":"navigation.speedOverGround","value":0})")}, {{Quantity::SpeedOverGround, 0}}, ""},
      {"TheFastest", {delta(R"({"path":"navigation.speedOverGround","value":1028.8888888888889})")},
       {{Quantity::SpeedOverGround, 2000}}, ""},
      {"TooFast", {delta(R"({"path":"navigation.speedOverGround","value":1029})")}, {},
       "navigation.speedOverGround is outside 0 to 2000 knots"},
      {"Backwards", {delta(R"({"path":"navigation.speedOverGround","value":-0.1})")}, {},
       "navigation.speedOverGround is outside 0 to 2000 knots"},
      {"ASpeedThatIsText", {delta(R"({"path":"navigation.speedOverGround","value":"5"})")}, {},
       "navigation.speedOverGround is not a number"},
      // The magnetic course, with the true one's slow rule.
      {"AMagneticCourse",
       {delta(R"({"path":"navigation.speedOverGround","value":3.1},{"path":"navigation.courseOverGroundMagnetic","value":1.5707963267948966})")},
       {{Quantity::SpeedOverGround, 3.1 / kKnot}, {Quantity::CourseOverGround, 90, North::Magnetic}}, ""},
      {"ASlowMagneticCourse",
       {delta(R"({"path":"navigation.courseOverGroundMagnetic","value":1},{"path":"navigation.speedOverGround","value":0.2})")},
       {{Quantity::SpeedOverGround, 0.2 / kKnot}}, ""},
      {"AMagneticCourseOutsideATurn", {delta(R"({"path":"navigation.courseOverGroundMagnetic","value":6.3})")}, {},
       "navigation.courseOverGroundMagnetic is outside a turn"},
      // The steering targets; a slow boat still has one.
      {"TargetsBothWays",
       {delta(R"({"path":"navigation.speedOverGround","value":0},{"path":"steering.autopilot.target.headingTrue","value":3.141592653589793},)"
              R"({"path":"steering.autopilot.target.headingMagnetic","value":6.283185307179586})")},
       {{Quantity::SpeedOverGround, 0}, {Quantity::SteeringTarget, 180}, {Quantity::SteeringTarget, 0, North::Magnetic}}, ""},
      {"ATargetInDegrees",
       {meta("steering.autopilot.target.headingMagnetic", "deg"),
        delta(R"({"path":"steering.autopilot.target.headingMagnetic","value":39.11})")},
       {{Quantity::SteeringTarget, 39.11, North::Magnetic}}, ""},
      {"ATargetOutsideATurn", {delta(R"({"path":"steering.autopilot.target.headingTrue","value":-0.5})")}, {},
       "steering.autopilot.target.headingTrue is outside a turn"},
      {"ATargetThatIsText", {delta(R"({"path":"steering.autopilot.target.headingTrue","value":"north"})")}, {},
       "steering.autopilot.target.headingTrue is not a number"},
      {"AnUnknownTarget", {delta(R"({"path":"steering.autopilot.target.headingTrue","value":null})")}, {}, ""},
      // Another unit's meta stays with its own path.
      {"AMetaOfAnotherPath",
       {meta("navigation.headingTrue", "deg"), delta(R"({"path":"steering.autopilot.target.headingTrue","value":1.5707963267948966})")},
       {{Quantity::SteeringTarget, 90}}, ""},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    live::SignalkDeltaReader reader;
    ASSERT_EQ(reader.Read(QByteArrayView(kHello)).kind, SignalkMessage::Kind::Hello);
    SignalkMessage message;
    for (const std::string& text : row.messages)
      message = reader.Read(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    EXPECT_EQ(message.kind, SignalkMessage::Kind::Delta);
    ExpectSaid(message.readings, row.readings);
    EXPECT_EQ(message.refused > 0, std::string(row.refusal) != "") << message.refusal.toStdString();
    EXPECT_TRUE(message.refusal.contains(QString::fromUtf8(row.refusal))) << message.refusal.toStdString();
  }
  // Named by the server's source and the path.
  live::SignalkDeltaReader reader;
  const SignalkMessage named = reader.Read(QByteArrayView(
      R"({"updates":[{"$source":"replay.FT","values":[{"path":"steering.autopilot.target.headingMagnetic","value":1},)"
      R"({"path":"navigation.rateOfTurn","value":0}]}]})"));
  ASSERT_EQ(named.readings.size(), 2u);
  EXPECT_EQ(named.readings[0].source, "signalk replay.FT steering.autopilot.target.headingMagnetic");
  EXPECT_EQ(named.readings[1].source, "signalk replay.FT navigation.rateOfTurn");
}

TEST(SignalkDeltas, NavigationPositionGivesThePositionAtTheUpdatesTime) {
  using namespace std::chrono;
  struct Expected {
    double latitude, longitude;
    std::optional<system_clock::time_point> time;
  };
  const system_clock::time_point june1 = sys_days(2011y / 6 / 1) + 13h + 7min + 11s;
  const auto delta = [](const char* timestamp, const char* value) {
    return std::string(R"({"context":"vessels.self","updates":[{"$source":"replay.GP",)") + timestamp +
           R"("values":[{"path":"navigation.position","value":)" + value + "}]}]}";
  };
  const char* const june1Stamp = R"("timestamp":"2011-06-01T13:07:11.000Z",)";
  const struct {
    std::string text;
    std::vector<Expected> positions;
  } table[] = {
      {delta(june1Stamp, R"({"longitude":-8.11466,"latitude":50.21318})"), {{50.21318, -8.11466, june1}}},
      {delta(june1Stamp, R"({"longitude":-8.11466,"latitude":50.21318,"altitude":12.5})"), {{50.21318, -8.11466, june1}}},
      {delta(june1Stamp, R"({"latitude":-90,"longitude":180})"), {{-90, 180, june1}}},
      {delta(june1Stamp, R"({"latitude":90,"longitude":-180})"), {{90, -180, june1}}},
      {delta(june1Stamp, R"({"latitude":0,"longitude":0})"), {{0, 0, june1}}},
      // A timestamp that is missing or no time leaves the position without one.
      {delta("", R"({"latitude":50.21318,"longitude":-8.11466})"), {{50.21318, -8.11466, std::nullopt}}},
      {delta(R"("timestamp":"2011-06-01 13:07",)", R"({"latitude":50.21318,"longitude":-8.11466})"),
       {{50.21318, -8.11466, std::nullopt}}},
      {delta(R"("timestamp":1306933631,)", R"({"latitude":50.21318,"longitude":-8.11466})"),
       {{50.21318, -8.11466, std::nullopt}}},
      // Anything but two numbers in range is no position.
      {delta(june1Stamp, "null"), {}},
      {delta(june1Stamp, R"("50.21318,-8.11466")"), {}},
      {delta(june1Stamp, "[50.21318,-8.11466]"), {}},
      {delta(june1Stamp, R"({"latitude":"50.21318","longitude":-8.11466})"), {}},
      {delta(june1Stamp, R"({"latitude":50.21318})"), {}},
      {delta(june1Stamp, R"({"latitude":90.5,"longitude":-8.11466})"), {}},
      {delta(june1Stamp, R"({"latitude":50.21318,"longitude":-180.001})"), {}},
      {delta(june1Stamp, R"({"lat":50.21318,"lon":-8.11466})"), {}},
      // Another vessel's position is not ours.
      {R"({"context":"vessels.urn:mrn:imo:mmsi:230099999","updates":[{"values":[{"path":"navigation.position","value":{"latitude":1,"longitude":2}}]}]})",
       {}},
      // Two updates, each with its own time.
      {R"({"updates":[{"timestamp":"2011-06-01T13:07:11Z","values":[{"path":"navigation.position","value":{"latitude":1,"longitude":2}}]},)"
       R"({"timestamp":"2011-06-01T13:07:12Z","values":[{"path":"navigation.position","value":{"latitude":3,"longitude":4}}]}]})",
       {{1, 2, june1}, {3, 4, june1 + 1s}}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    live::SignalkDeltaReader reader;
    ASSERT_EQ(reader.Read(QByteArrayView(kHello)).kind, SignalkMessage::Kind::Hello);
    const SignalkMessage message = reader.Read(QByteArrayView(row.text.data(), static_cast<qsizetype>(row.text.size())));
    EXPECT_EQ(message.refused, 0) << "a position is no heading to refuse";
    EXPECT_TRUE(HeadingsAndCourses(message.readings).empty());
    const std::vector<live::Reading> positions = ReadingsOf(message.readings, live::Quantity::Position);
    ASSERT_EQ(positions.size(), row.positions.size());
    for (std::size_t i = 0; i < row.positions.size(); ++i) {
      EXPECT_EQ(positions[i].fix.latitude, row.positions[i].latitude);
      EXPECT_EQ(positions[i].fix.longitude, row.positions[i].longitude);
      EXPECT_EQ(positions[i].fix.time, row.positions[i].time);
    }
  }
  // Beside a heading, named by the server's source and the path.
  live::SignalkDeltaReader reader;
  const SignalkMessage both = reader.Read(QByteArrayView(
      R"({"updates":[{"$source":"replay.GP","values":[{"path":"navigation.position","value":{"latitude":1,"longitude":2}},)"
      R"({"path":"navigation.headingTrue","value":1.5707963267948966}]}]})"));
  const std::vector<live::Reading> positions = ReadingsOf(both.readings, live::Quantity::Position);
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_EQ(positions[0].source, "signalk replay.GP navigation.position");
  const std::vector<live::Reading> headings = HeadingsAndCourses(both.readings);
  ASSERT_EQ(headings.size(), 1u);
  EXPECT_NEAR(headings[0].value, 90, 1e-9);
}

// A server that names no vessel of its own: only a delta without a context,
// or with the alias, is about our vessel; an empty or odd context is not.
TEST(SignalkDeltas, WithoutSelfInTheHelloOnlyTheAliasIsOurs) {
  const struct {
    const char* context;  // the delta's "context" member as written, empty for none
    std::size_t readings;
  } table[] = {
      {"", 1}, {R"("context":"vessels.self",)", 1}, {R"("context":"",)", 0}, {R"("context":7,)", 0},
      {R"("context":null,)", 0}, {R"("context":"vessels.urn:mrn:signalk:uuid:a1",)", 0},
  };
  for (const auto& row : table) {
    live::SignalkDeltaReader reader;
    ASSERT_EQ(reader.Read(QByteArrayView(R"({"name":"signalk-server","version":"2.23.0"})")).kind,
              SignalkMessage::Kind::Hello);
    const std::string text =
        std::string("{") + row.context + R"("updates":[{"values":[{"path":"navigation.headingTrue","value":1}]}]})";
    EXPECT_EQ(reader.Read(QByteArrayView(text.data(), static_cast<qsizetype>(text.size()))).readings.size(), row.readings)
        << row.context;
  }
}

TEST(SignalkDeltas, TheHelloAndWhatIsNoMessage) {
  live::SignalkDeltaReader reader;
  const SignalkMessage hello = reader.Read(QByteArrayView(kHello));
  EXPECT_EQ(hello.name, QStringLiteral("signalk-server"));
  EXPECT_EQ(hello.version, QStringLiteral("2.23.0"));
  EXPECT_EQ(hello.self, QStringLiteral("vessels.urn:mrn:signalk:uuid:a1"));
  const struct {
    const char* text;
    SignalkMessage::Kind kind;
  } table[] = {
      {"", SignalkMessage::Kind::NotJson},
      {"{", SignalkMessage::Kind::NotJson},
      {"[1,2]", SignalkMessage::Kind::NotJson},
      {"primus::ping::1", SignalkMessage::Kind::NotJson},
      {R"({"version":3})", SignalkMessage::Kind::Other},
      {R"({"requestId":"1","state":"COMPLETED","statusCode":403})", SignalkMessage::Kind::Other},
      {R"({"updates":[]})", SignalkMessage::Kind::Delta},
  };
  for (const auto& row : table) EXPECT_EQ(reader.Read(QByteArrayView(row.text)).kind, row.kind) << row.text;
}

TEST(SignalkDeltas, ReadingsNameTheServersSourceAndThePath) {
  const struct {
    const char* update;
    std::string source;
  } table[] = {
      {R"("$source":"replay.HE")", "signalk replay.HE navigation.headingTrue"},
      {R"("source":{"label":"gyro","type":"NMEA0183"})", "signalk gyro navigation.headingTrue"},
      {R"("$source":7)", "signalk server navigation.headingTrue"},
      {R"("$source":"0123456789012345678901234567890123456789012345678901234567890123456789")",
       "signalk 0123456789012345678901234567890123456789012345678901234567890123 navigation.headingTrue"},
  };
  for (const auto& row : table) {
    live::SignalkDeltaReader reader;
    const std::string text = std::string(R"({"updates":[{)") + row.update +
                             R"(,"values":[{"path":"navigation.headingTrue","value":1}]}]})";
    const SignalkMessage message = reader.Read(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    ASSERT_EQ(message.readings.size(), 1u) << row.update;
    EXPECT_EQ(message.readings[0].source, row.source);
  }
}

}  // namespace
}  // namespace orvane::test
