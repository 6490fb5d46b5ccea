#pragma once
// Chooses the vessel's position to show among readings from any number of
// sources, and bounds how often it changes. Plain C++, no Qt; time is given
// by the caller.
//
// The rule:
//   - The first source to deliver a position holds it while it keeps
//     delivering: until kHoldFor passes without a reading from it. Then
//     the source with the freshest reading takes over (SourceHolder.h).
//     Positions from the others are noted but not shown, so two receivers
//     a few metres apart never make the position jump between them.
//   - The position shown is the holder's latest, and it stays when every
//     source falls silent: what it is used for, the sun's height over the
//     vessel, changes slowly with the vessel's place. Nothing takes it back.
//   - It changes at most once every kLeastInterval: the first position shows
//     at once; a newer one within kLeastInterval of the last change waits
//     until kLeastInterval has passed (NextChange says when), and then the
//     holder's latest shows. A receiver with ten fixes a second changes
//     what is shown once a second; one with a fix a second, each of them.
// Memory is bounded: at most kSources sources are remembered.

#include <chrono>
#include <optional>

#include "live/readings/Reading.h"
#include "live/readings/SourceHolder.h"

namespace orvane::live {

class PositionSelector {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kHoldFor = std::chrono::seconds(30);
  static constexpr Clock::duration kLeastInterval = std::chrono::seconds(1);
  static constexpr std::size_t kSources = 8;

  PositionSelector() : holder_(kHoldFor, kSources) {}

  // A reading of Quantity::Position arrived at now; any other is ignored.
  void Offer(const Reading& reading, Clock::time_point now);

  // What to show at now; nullopt until a position has come.
  std::optional<Reading> Shown(Clock::time_point now);

  // When a newer position held back by the bound is due, asked after
  // Shown(now); nullopt when none waits.
  std::optional<Clock::time_point> NextChange() const;

 private:
  SourceHolder<Reading> holder_;
  std::optional<Reading> latest_;  // the holder's, shown or waiting
  std::optional<Reading> shown_;
  Clock::time_point shownAt_;
};

}  // namespace orvane::live
