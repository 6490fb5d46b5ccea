#pragma once
// A heading reading from outside the program: what an instrument said the
// heading is, against which reference, and who said it. Plain data, no Qt.

#include <string>

namespace orvane::live {

// What a heading is measured against, best first: a true heading beats a
// magnetic one, and either beats a course over ground (the way the vessel
// moves, not the way it points).
enum class HeadingReference { True = 0, Magnetic = 1, CourseOverGround = 2 };
inline constexpr int kHeadingReferenceCount = 3;

// Below this speed over ground, in metres a second (0.5 knots), a course
// over ground is noise: NMEA's 0.5 knots, for the servers that speak SI.
inline constexpr double kSlowestTrackMetresPerSecond = 0.5 * 1852.0 / 3600.0;

struct HeadingReading {
  double degrees = 0;  // [0, 360), clockwise from the reference's north
  HeadingReference reference = HeadingReference::True;
  // Who said it, to tell two instruments apart: for NMEA the talker and the
  // sentence ("HEHDT"), behind the transport's name of the peer if it has one.
  std::string source;
};

}  // namespace orvane::live
