#pragma once
// What the live face shows beside the heading (see CGauge::SetNavigationMarks):
// the course over ground, the heading bug and the rate of turn, with the
// words their readouts and the gauge's accessible description use. No
// drawing here: the marks' geometry is FaceMarks.h's.

#include <optional>
#include <string>

// What the live face shows beside the heading; every angle on the card's own
// reference (the caller converts), degrees clockwise from its north.
struct NavigationMarks {
  std::optional<double> courseDegrees;  // the course over ground: the mark on the card's rim and the readout
  std::optional<double> speedKnots;     // the speed over ground, knots, for the readout beside the course
  std::optional<double> bugDegrees;     // the heading bug
  std::optional<double> rateOfTurn;     // degrees a minute, positive to starboard (clockwise)
  bool operator==(const NavigationMarks&) const = default;
};

// Where the moving marks stand in a frame; none while not shown: the course
// mark's and the bug's degrees on the card, and the rate pointer's screen
// degrees from the lubber line (RatePointerAngle).
struct MarkAngles {
  std::optional<double> course, bug, rate;
  bool operator==(const MarkAngles&) const = default;
};

// The marks as the gauge keeps them: a value that is not finite is not set;
// degrees modulo 360, in [0, 360); a negative speed, or one of 100000 knots
// or more (no vessel goes so fast), is not set either.
NavigationMarks NormalisedNavigationMarks(const NavigationMarks& marks);

// The full scale of the rate of turn until the owner sets another: degrees
// a minute, a vessel's.
inline constexpr double kDefaultRateFullScale = 30;
// How far, in screen degrees either side of the lubber line, the rate
// pointer goes at full scale.
inline constexpr double kRateScaleArc = 36;

// The rate pointer's place on its scale: screen degrees from the lubber
// line, clockwise (starboard) positive: rate / fullScale x kRateScaleArc,
// clamped to +-kRateScaleArc. 0 for a full scale that is not a positive
// finite number, or a rate that is not a number.
double RatePointerAngle(double rateOfTurn, double fullScale);

// The readout's secondary texts, each empty while its quantity is not set,
// in the user's language (Translated("CGauge", ...)):
//   course  "COG 123° 6.2 kn": the course in three whole digits (359.6 is
//           000), the speed to a tenth; "COG 123°" without a speed, "SOG
//           6.2 kn" with a speed and no course;
//   bug     "BUG 120°";
//   rate    "ROT +12°/min" to starboard, "ROT -12°/min" to port, "ROT
//           0°/min" steady; whole degrees a minute, at most 999 either way.
// The texts come in this order, the one to give up first for room last.
struct NavigationReadout {
  std::wstring course, bug, rate;
  bool operator==(const NavigationReadout&) const = default;
};
NavigationReadout FormatNavigationReadout(const NavigationMarks& marks);

// The marks in words for assistive technology, each part only while its
// quantity is set, joined by ", ": "course over ground 123 degrees at 6.2
// knots", "bug 120 degrees", "turning to starboard 12 degrees a minute" (or
// "to port", or "not turning" below half a degree a minute); rounded as the
// readout is. Empty while no mark is set.
std::wstring DescribeNavigationMarks(const NavigationMarks& marks);
