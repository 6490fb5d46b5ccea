// The rate of turn worked out from headings: a steady turn's rate through
// north, jitter smoothed, nothing across a change of source or a gap, too
// few or too close headings giving none; and angles carried between the
// norths by the variation.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <optional>

#include "live/readings/TurnRate.h"
#include "live/readings/Variation.h"

namespace orvane::test {
namespace {

using live::North;
using live::TurnRateEstimator;
using std::chrono::milliseconds;

constexpr TurnRateEstimator::Clock::time_point kStart{};

// Headings every stepMs from start, turning at degreesPerMinute from
// firstDegrees, each off by jitter alternately up and down.
void Turn(TurnRateEstimator& estimator, const char* source, double firstDegrees, double degreesPerMinute, int count,
          int stepMs, int fromMs = 0, double jitter = 0) {
  for (int i = 0; i < count; ++i) {
    const int at = fromMs + i * stepMs;
    const double degrees = firstDegrees + degreesPerMinute * at / 60000.0 + (i % 2 ? jitter : -jitter);
    estimator.Add(source, North::True, std::fmod(degrees + 720.0, 360.0), kStart + milliseconds(at));
  }
}

TEST(TurnRate, ASteadyTurnGivesItsRateEvenThroughNorth) {
  const struct {
    const char* name;
    double first, rate;
    int count, stepMs;
    double jitter;
    std::optional<double> expected;  // at the last heading
  } table[] = {
      {"ToStarboardThroughNorth", 358, 30, 20, 100, 0, 30},
      {"ToPortThroughNorth", 2, -90, 20, 100, 0, -90},
      {"AJitteringCompassSmoothed", 100, 12, 50, 100, 0.5, 12},
      {"Steady", 45, 0, 10, 200, 0, 0},
      {"OneHeadingASecond", 200, 6, 5, 1000, 0, 6},
      {"TooFewHeadings", 10, 30, 2, 1000, 0, std::nullopt},
      {"TooShortASpan", 10, 30, 9, 100, 0, std::nullopt},
      {"GapsTooLong", 10, 30, 5, 2500, 0, std::nullopt},
  };
  for (const auto& row : table) {
    TurnRateEstimator estimator;
    Turn(estimator, "HEHDT", row.first, row.rate, row.count, row.stepMs, 0, row.jitter);
    const auto last = kStart + milliseconds((row.count - 1) * row.stepMs);
    const std::optional<double> rate = estimator.DegreesPerMinute(last);
    ASSERT_EQ(rate.has_value(), row.expected.has_value()) << row.name;
    if (row.expected) {
      EXPECT_NEAR(*rate, *row.expected, row.jitter > 0 ? 1.5 : 1e-6) << row.name;
    }
  }
}

TEST(TurnRate, NeverAcrossAChangeOfSourceOrAGap) {
  TurnRateEstimator estimator;
  Turn(estimator, "HEHDT", 10, 30, 20, 100);
  ASSERT_TRUE(estimator.DegreesPerMinute(kStart + milliseconds(1900)).has_value());
  EXPECT_FALSE(estimator.DegreesPerMinute(kStart + milliseconds(1900 + 2001)).has_value()) << "the headings stopped";
  // Another compass 50 degrees off takes over: its own headings alone count.
  Turn(estimator, "IIHDT", 60, -30, 5, 100, 2000);
  EXPECT_FALSE(estimator.DegreesPerMinute(kStart + milliseconds(2400)).has_value()) << "too short a span of its own";
  Turn(estimator, "IIHDT", 60, -30, 20, 100, 2000);
  EXPECT_NEAR(*estimator.DegreesPerMinute(kStart + milliseconds(3900)), -30, 1e-6);
  // A gap of 3 s starts afresh, whatever the heading did meanwhile.
  Turn(estimator, "IIHDT", 300, 0, 3, 100, 6900);
  EXPECT_FALSE(estimator.DegreesPerMinute(kStart + milliseconds(7100)).has_value());
  EXPECT_EQ(estimator.StaleAt(), kStart + milliseconds(7100 + 2000));
}

// One sender's HDG gives its magnetic heading, then, once it has a
// variation, its true one beside it: 100 magnetic, then 110 true, is no turn.
// Nor are headings that jump half a turn each time.
TEST(TurnRate, NeverAcrossAChangeOfNorthNorPastAnyCraftsTurn) {
  TurnRateEstimator estimator;
  for (int i = 0; i < 20; ++i) estimator.Add("HEHDG", North::Magnetic, 100, kStart + milliseconds(100 * i));
  EXPECT_EQ(estimator.DegreesPerMinute(kStart + milliseconds(1900)), 0.0);
  for (int i = 20; i <= 30; ++i) estimator.Add("HEHDG", North::True, 110, kStart + milliseconds(100 * i));
  EXPECT_EQ(estimator.DegreesPerMinute(kStart + milliseconds(3000)), 0.0) << "the true headings alone";
  EXPECT_EQ(estimator.north(), North::True);
  TurnRateEstimator jumping;
  for (int i = 0; i < 20; ++i) jumping.Add("HEHDT", North::True, std::fmod(179.0 * i, 360), kStart + milliseconds(100 * i));
  EXPECT_EQ(jumping.DegreesPerMinute(kStart + milliseconds(1900)), std::nullopt);
}

TEST(Variation, CarriesAnAngleToTheOtherNorthOnlyWithAVariation) {
  const struct {
    double degrees;
    North from, to;
    std::optional<double> variation, expected;
  } table[] = {
      {100, North::Magnetic, North::True, 3.5, 103.5},     // east adds to the magnetic
      {100, North::Magnetic, North::True, -3.5, 96.5},     // west takes away
      {358, North::Magnetic, North::True, 4, 2},           // through north
      {2, North::True, North::Magnetic, 4, 358},
      {123, North::True, North::True, std::nullopt, 123},  // the same north needs none
      {123, North::Magnetic, North::True, std::nullopt, std::nullopt},
      {123, North::True, North::Magnetic, std::nullopt, std::nullopt},
  };
  for (const auto& row : table) {
    const std::optional<double> got = live::OnNorth(row.degrees, row.from, row.to, row.variation);
    ASSERT_EQ(got.has_value(), row.expected.has_value()) << row.degrees;
    if (row.expected) {
      EXPECT_NEAR(*got, *row.expected, 1e-9) << row.degrees;
    }
  }
}

}  // namespace
}  // namespace orvane::test
