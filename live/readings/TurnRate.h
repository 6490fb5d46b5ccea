#pragma once
// The rate of turn worked out from successive headings, for a source that
// gives headings but no rate. Plain C++, no Qt; time is given by the caller.
//
// The rate is the slope of the least-squares line through the headings of
// the last kWindow (each unwrapped from the one before it, so 359 then 1 is
// a turn of 2 degrees to starboard): a straight fit over a few seconds
// smooths a compass's jitter without lagging a steady turn. It needs at
// least kLeastSamples headings spanning at least kLeastSpan. It is never
// worked out across a change of source or of north (a compass that gains a
// variation turns its 100 magnetic into 110 true at once), or a gap longer
// than kLongestGap between two headings: each starts afresh. A rate past
// kFastestTurnDegreesPerMinute is no turn any craft makes (headings that
// jump half a turn each time): none.

#include <chrono>
#include <deque>
#include <optional>
#include <string>

#include "live/readings/Reading.h"

namespace orvane::live {

class TurnRateEstimator {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kWindow = std::chrono::seconds(5);
  static constexpr Clock::duration kLeastSpan = std::chrono::seconds(1);
  static constexpr Clock::duration kLongestGap = std::chrono::seconds(2);
  static constexpr std::size_t kLeastSamples = 3;
  // A heading every 10 ms for the window is far more than any instrument
  // gives; beyond it the oldest go first.
  static constexpr std::size_t kMostSamples = 512;

  // A heading in degrees from north, from source, arrived at now.
  void Add(const std::string& source, North north, double degrees, Clock::time_point now);

  // The rate in degrees a minute, positive to starboard, from the headings
  // at hand at now; nullopt when there are too few, or the last is more
  // than kLongestGap old.
  std::optional<double> DegreesPerMinute(Clock::time_point now) const;

  // When the rate at hand stops being one: kLongestGap after the last
  // heading; nullopt before any.
  std::optional<Clock::time_point> StaleAt() const;

  // The source and north of the headings at hand; empty before any.
  const std::string& source() const { return source_; }
  North north() const { return north_; }

 private:
  struct Sample {
    Clock::time_point at;
    double degrees;  // unwrapped: within 180 of the sample before
  };
  std::string source_;
  North north_ = North::True;
  std::deque<Sample> samples_;
};

}  // namespace orvane::live
