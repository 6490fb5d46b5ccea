#pragma once
// For the fuzz targets: whether a reading is one the rest of the program
// can take whatever the input was: a known quantity and north, a finite
// value in its quantity's range (Reading.h, with the bounds the readers
// keep), a position on the earth whose time, if any, lies within
// [earliest, latest].

#include <chrono>
#include <cmath>

#include "live/readings/Reading.h"

namespace orvane::fuzz {

inline bool WellFormedReading(const live::Reading& reading, std::chrono::system_clock::time_point earliest,
                              std::chrono::system_clock::time_point latest) {
  using live::Quantity;
  const int north = static_cast<int>(reading.north);
  if (north < 0 || north > 1) return false;
  const double value = reading.value;
  switch (reading.quantity) {
    case Quantity::Heading:
    case Quantity::CourseOverGround:
    case Quantity::SteeringTarget: return std::isfinite(value) && value >= 0 && value < 360;
    case Quantity::SpeedOverGround: return std::isfinite(value) && value >= 0 && value <= live::kFastestKnots;
    case Quantity::RateOfTurn: return std::isfinite(value) && std::fabs(value) <= live::kFastestTurnDegreesPerMinute;
    case Quantity::MagneticVariation: return std::fabs(value) <= 180;
    case Quantity::Position:
      return std::fabs(reading.fix.latitude) <= 90 && std::fabs(reading.fix.longitude) <= 180 &&
             (!reading.fix.time || (*reading.fix.time >= earliest && *reading.fix.time <= latest));
  }
  return false;
}

}  // namespace orvane::fuzz
