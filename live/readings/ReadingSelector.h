#pragma once
// Chooses what to show of one quantity among readings from any number of
// sources. Plain C++, no Qt; time is given by the caller.
//
// The rule:
//   - A selector takes readings of a few kinds, best first (for the
//     heading: a true heading, then a magnetic one, then a true course over
//     ground); the best kind with a fresh reading is shown.
//   - Within a kind, the first source to deliver it holds it until it goes
//     stale; readings of that kind from other sources are noted but not
//     shown, so two talkers that disagree never make a mark flicker. When
//     the holder goes stale, the source with the freshest reading of that
//     kind takes over at once (SourceHolder.h).
//   - A source is stale once staleAfter has passed since its last reading.
//     With every kind stale (or none ever given), nothing is shown.
// Memory is bounded: at most kSourcesPerKind sources are remembered per
// kind, the one heard from longest ago forgotten first.

#include <chrono>
#include <optional>
#include <vector>

#include "live/readings/Reading.h"
#include "live/readings/SourceHolder.h"

namespace orvane::live {

class ReadingSelector {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kSourcesPerKind = 8;

  // A kind of reading taken: its quantity and, for an angle, its north.
  struct Kind {
    Quantity quantity;
    North north = North::True;
  };

  ReadingSelector(Clock::duration staleAfter, std::vector<Kind> bestFirst);

  // A reading arrived at now; one of no kind taken is ignored.
  void Offer(const Reading& reading, Clock::time_point now);

  // What to show at now; nullopt when no reading is fresh.
  std::optional<Reading> Shown(Clock::time_point now);

  // The next moment after now at which what is shown can change with no new
  // reading (a source that goes stale); nullopt when none can.
  std::optional<Clock::time_point> NextChange(Clock::time_point now) const;

  Clock::duration staleAfter() const { return staleAfter_; }

 private:
  Clock::duration staleAfter_;
  std::vector<Kind> kinds_;
  std::vector<SourceHolder<Reading>> holders_;  // one per kind, in kinds_' order
};

// The heading's choice: a true heading beats a magnetic one, and either
// beats a true course over ground (the way the vessel moves, not the way it
// points, but better than no card at all).
ReadingSelector HeadingChoice(ReadingSelector::Clock::duration staleAfter);

// The choice of an angle with a north of its own (a course over ground, a
// steering target): true before magnetic.
ReadingSelector AngleChoice(Quantity quantity, ReadingSelector::Clock::duration staleAfter);

// The choice of a quantity without a north (speed, rate of turn, variation).
ReadingSelector PlainChoice(Quantity quantity, ReadingSelector::Clock::duration staleAfter);

}  // namespace orvane::live
