#pragma once
// For the tests of live/: picking readings of a kind out of what a reader
// gave, and naming a heading-like reading's reference as the tables do.

#include <optional>
#include <span>
#include <vector>

#include "live/readings/Reading.h"

namespace orvane::test {

// What a heading-like reading is measured against: a true or magnetic
// heading, or a true or magnetic course over ground.
enum TestReference { T, M, COG, MCOG };

inline TestReference ReferenceOf(const live::Reading& reading) {
  if (reading.quantity == live::Quantity::CourseOverGround) return reading.north == live::North::True ? COG : MCOG;
  return reading.north == live::North::True ? T : M;
}

inline bool HeadingLike(const live::Reading& reading) {
  return reading.quantity == live::Quantity::Heading || reading.quantity == live::Quantity::CourseOverGround;
}

// The headings and courses among readings, in their order.
inline std::vector<live::Reading> HeadingsAndCourses(std::span<const live::Reading> readings) {
  std::vector<live::Reading> found;
  for (const live::Reading& reading : readings)
    if (HeadingLike(reading)) found.push_back(reading);
  return found;
}

// The readings of one quantity, in their order.
inline std::vector<live::Reading> ReadingsOf(std::span<const live::Reading> readings, live::Quantity quantity) {
  std::vector<live::Reading> found;
  for (const live::Reading& reading : readings)
    if (reading.quantity == quantity) found.push_back(reading);
  return found;
}

// The first position among readings.
inline std::optional<live::Reading> PositionIn(std::span<const live::Reading> readings) {
  for (const live::Reading& reading : readings)
    if (reading.quantity == live::Quantity::Position) return reading;
  return std::nullopt;
}

}  // namespace orvane::test
