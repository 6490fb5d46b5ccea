#pragma once
// For the tests of live/: picking readings of a kind out of what a reader
// gave, naming a heading-like reading's reference as the tables do, and
// checking readings against a table's.

#include <gtest/gtest.h>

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

// A reading as a table writes it: its quantity, value and north.
struct Said {
  live::Quantity quantity;
  double value;
  live::North north = live::North::True;
};

// Whether the readings but the positions are those said, in their order,
// each value to within a rounding.
inline void ExpectSaid(std::span<const live::Reading> readings, const std::vector<Said>& said) {
  std::vector<live::Reading> numbers;
  for (const live::Reading& reading : readings)
    if (reading.quantity != live::Quantity::Position) numbers.push_back(reading);
  ASSERT_EQ(numbers.size(), said.size());
  for (std::size_t i = 0; i < said.size(); ++i) {
    SCOPED_TRACE(numbers[i].source);
    EXPECT_EQ(numbers[i].quantity, said[i].quantity);
    EXPECT_NEAR(numbers[i].value, said[i].value, 1e-9);
    EXPECT_EQ(numbers[i].north, said[i].north);
  }
}

}  // namespace orvane::test
