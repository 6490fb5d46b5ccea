#include "live/readings/ReadingSelector.h"

namespace orvane::live {

ReadingSelector::ReadingSelector(Clock::duration staleAfter, std::vector<Kind> bestFirst)
    : staleAfter_(staleAfter), kinds_(std::move(bestFirst)) {
  holders_.reserve(kinds_.size());
  for (std::size_t i = 0; i < kinds_.size(); ++i) holders_.emplace_back(staleAfter, kSourcesPerKind);
}

void ReadingSelector::Offer(const Reading& reading, Clock::time_point now) {
  for (std::size_t i = 0; i < kinds_.size(); ++i)
    if (kinds_[i].quantity == reading.quantity && (!Angular(reading.quantity) || kinds_[i].north == reading.north)) {
      holders_[i].Offer(reading, now);
      return;
    }
}

std::optional<Reading> ReadingSelector::Shown(Clock::time_point now) {
  for (SourceHolder<Reading>& holder : holders_)
    if (const Reading* held = holder.Holder(now)) return *held;
  return std::nullopt;
}

std::optional<ReadingSelector::Clock::time_point> ReadingSelector::NextChange(Clock::time_point now) const {
  std::optional<Clock::time_point> next;
  for (const SourceHolder<Reading>& holder : holders_) {
    const std::optional<Clock::time_point> stale = holder.NextStale(now);
    if (stale && (!next || *stale < *next)) next = stale;
  }
  return next;
}

ReadingSelector HeadingChoice(ReadingSelector::Clock::duration staleAfter) {
  return ReadingSelector(staleAfter, {{Quantity::Heading, North::True},
                                      {Quantity::Heading, North::Magnetic},
                                      {Quantity::CourseOverGround, North::True}});
}

ReadingSelector AngleChoice(Quantity quantity, ReadingSelector::Clock::duration staleAfter) {
  return ReadingSelector(staleAfter, {{quantity, North::True}, {quantity, North::Magnetic}});
}

ReadingSelector PlainChoice(Quantity quantity, ReadingSelector::Clock::duration staleAfter) {
  return ReadingSelector(staleAfter, {{quantity}});
}

}  // namespace orvane::live
