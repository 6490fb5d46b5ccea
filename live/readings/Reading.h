#pragma once
// A reading from outside the program: one quantity an instrument said, in
// this program's units, and who said it. Plain data, no Qt.

#include <chrono>
#include <optional>
#include <string>

namespace orvane::live {

// What a reading is of. Each has its own choice among sources and its own
// staleness (ReadingSelector.h).
enum class Quantity {
  Heading,            // the way the bow points
  CourseOverGround,   // the way the vessel moves over the ground
  SpeedOverGround,
  RateOfTurn,
  SteeringTarget,     // the heading an autopilot steers to
  MagneticVariation,  // at the vessel's place
  Position,           // the vessel's place and the time of its fix
};

// The north an angle is measured from: heading, course and steering target.
enum class North { True = 0, Magnetic = 1 };

// A place on the earth and when it was known.
struct Fix {
  double latitude = 0;   // degrees in [-90, 90], north positive
  double longitude = 0;  // degrees in [-180, 180], east positive
  // When the fix was taken, in UTC; nullopt when the source did not say
  // (an NMEA GGA or GLL before any RMC has given the date).
  std::optional<std::chrono::system_clock::time_point> time;
  bool operator==(const Fix&) const = default;
};

struct Reading {
  Quantity quantity = Quantity::Heading;
  // In the quantity's unit:
  //   Heading, CourseOverGround, SteeringTarget: degrees in [0, 360),
  //     clockwise from north's north;
  //   SpeedOverGround: knots, 0 or more;
  //   RateOfTurn: degrees a minute, positive to starboard (clockwise);
  //   MagneticVariation: degrees in [-180, 180], east positive, so that a
  //     true angle is the magnetic one plus the variation;
  //   Position: unused (fix holds it).
  double value = 0;
  North north = North::True;  // Heading, CourseOverGround, SteeringTarget
  Fix fix;                    // Position
  // Who said it, to tell two instruments apart: for NMEA the talker and the
  // sentence ("HEHDT"), behind the transport's name of the peer if it has one.
  std::string source;
  bool operator==(const Reading&) const = default;
};

// Below this speed over ground, in knots, a course over ground is noise: a
// boat at anchor or a receiver on a desk has none.
inline constexpr double kSlowestCourseKnots = 0.5;
inline constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600.0;
// The same in metres a second, for the servers that speak SI.
inline constexpr double kSlowestTrackMetresPerSecond = kSlowestCourseKnots * kMetresPerSecondPerKnot;
// Beyond these a number is no reading of any craft a heading display
// serves, whatever its sender says: a speed over ground above 2000 knots
// (past three times the speed of sound), a rate of turn beyond 3600
// degrees a minute (a whole turn in 6 s) either way. Readers refuse them.
inline constexpr double kFastestKnots = 2000;
inline constexpr double kFastestTurnDegreesPerMinute = 3600;

// Whether the quantity's readings are angles from a north (heading, course,
// steering target).
bool Angular(Quantity quantity);

// A reading of a quantity that is a value (all but Position), made whole:
// an angle wrapped into [0, 360) from north, any other on true north.
Reading ValueReading(Quantity quantity, double value, North north, std::string source);

// The readings of each quantity, made whole as ValueReading makes them.
Reading HeadingOf(double degrees, North north, std::string source);
Reading CourseOf(double degrees, North north, std::string source);
Reading SpeedOf(double knots, std::string source);
Reading RateOfTurnOf(double degreesPerMinute, std::string source);
Reading SteeringTargetOf(double degrees, North north, std::string source);
Reading VariationOf(double degreesEast, std::string source);
Reading PositionOf(const Fix& fix, std::string source);

// degrees wrapped into [0, 360); any finite number.
double WrapDegrees(double degrees);

}  // namespace orvane::live
