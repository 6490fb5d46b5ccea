#include "live/readings/Reading.h"

#include <cmath>
#include <utility>

namespace orvane::live {

namespace {

Reading Made(Quantity quantity, double value, North north, std::string source) {
  Reading reading;
  reading.quantity = quantity;
  reading.value = value;
  reading.north = north;
  reading.source = std::move(source);
  return reading;
}

}  // namespace

double WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  // fmod of a tiny negative number plus 360 rounds to 360 itself.
  return wrapped >= 360.0 ? 0.0 : wrapped;
}

Reading HeadingOf(double degrees, North north, std::string source) {
  return Made(Quantity::Heading, WrapDegrees(degrees), north, std::move(source));
}

Reading CourseOf(double degrees, North north, std::string source) {
  return Made(Quantity::CourseOverGround, WrapDegrees(degrees), north, std::move(source));
}

Reading SpeedOf(double knots, std::string source) {
  return Made(Quantity::SpeedOverGround, knots, North::True, std::move(source));
}

Reading RateOfTurnOf(double degreesPerMinute, std::string source) {
  return Made(Quantity::RateOfTurn, degreesPerMinute, North::True, std::move(source));
}

Reading SteeringTargetOf(double degrees, North north, std::string source) {
  return Made(Quantity::SteeringTarget, WrapDegrees(degrees), north, std::move(source));
}

Reading VariationOf(double degreesEast, std::string source) {
  return Made(Quantity::MagneticVariation, degreesEast, North::True, std::move(source));
}

Reading PositionOf(const Fix& fix, std::string source) {
  Reading reading = Made(Quantity::Position, 0, North::True, std::move(source));
  reading.fix = fix;
  return reading;
}

}  // namespace orvane::live
