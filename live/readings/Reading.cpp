#include "live/readings/Reading.h"

#include <cmath>
#include <utility>

namespace orvane::live {

bool Angular(Quantity quantity) {
  return quantity == Quantity::Heading || quantity == Quantity::CourseOverGround || quantity == Quantity::SteeringTarget;
}

Reading ValueReading(Quantity quantity, double value, North north, std::string source) {
  Reading reading;
  reading.quantity = quantity;
  reading.value = Angular(quantity) ? WrapDegrees(value) : value;
  reading.north = Angular(quantity) ? north : North::True;
  reading.source = std::move(source);
  return reading;
}

double WrapDegrees(double degrees) {
  double wrapped = std::fmod(degrees, 360.0);
  if (wrapped < 0) wrapped += 360.0;
  // fmod of a tiny negative number plus 360 rounds to 360 itself.
  return wrapped >= 360.0 ? 0.0 : wrapped;
}

Reading HeadingOf(double degrees, North north, std::string source) {
  return ValueReading(Quantity::Heading, degrees, north, std::move(source));
}

Reading CourseOf(double degrees, North north, std::string source) {
  return ValueReading(Quantity::CourseOverGround, degrees, north, std::move(source));
}

Reading SpeedOf(double knots, std::string source) {
  return ValueReading(Quantity::SpeedOverGround, knots, North::True, std::move(source));
}

Reading RateOfTurnOf(double degreesPerMinute, std::string source) {
  return ValueReading(Quantity::RateOfTurn, degreesPerMinute, North::True, std::move(source));
}

Reading SteeringTargetOf(double degrees, North north, std::string source) {
  return ValueReading(Quantity::SteeringTarget, degrees, north, std::move(source));
}

Reading VariationOf(double degreesEast, std::string source) {
  return ValueReading(Quantity::MagneticVariation, degreesEast, North::True, std::move(source));
}

Reading PositionOf(const Fix& fix, std::string source) {
  Reading reading = ValueReading(Quantity::Position, 0, North::True, std::move(source));
  reading.fix = fix;
  return reading;
}

}  // namespace orvane::live
