#include "live/HeadingSelector.h"

#include <algorithm>

namespace orvane::live {

HeadingSelector::HeadingSelector(Clock::duration staleAfter) : staleAfter_(staleAfter) {}

void HeadingSelector::Offer(const HeadingReading& reading, Clock::time_point now) {
  Reference& reference = references_[static_cast<int>(reading.reference)];
  auto& sources = reference.sources;
  auto known = std::find_if(sources.begin(), sources.end(),
                            [&](const Heard& heard) { return heard.reading.source == reading.source; });
  if (known == sources.end()) {
    if (sources.size() < kSourcesPerReference) {
      known = sources.insert(sources.end(), Heard{reading, now});
    } else {
      // The one heard from longest ago makes room, unless it holds the
      // reference: then the next oldest does.
      auto oldest = sources.end();
      for (auto it = sources.begin(); it != sources.end(); ++it)
        if (it - sources.begin() != reference.holder && (oldest == sources.end() || it->at < oldest->at)) oldest = it;
      *oldest = Heard{reading, now};
      known = oldest;
    }
  } else {
    known->reading.degrees = reading.degrees;
    known->at = now;
  }
  if (reference.holder < 0) reference.holder = static_cast<int>(known - sources.begin());
  Holder(reference, now);
}

const HeadingSelector::Heard* HeadingSelector::Holder(Reference& reference, Clock::time_point now) {
  auto& sources = reference.sources;
  if (reference.holder >= 0 && Fresh(sources[reference.holder], now)) return &sources[reference.holder];
  // Handed over to the freshest other source, if any is fresh.
  int freshest = -1;
  for (int i = 0; i < static_cast<int>(sources.size()); ++i)
    if (Fresh(sources[i], now) && (freshest < 0 || sources[i].at > sources[freshest].at)) freshest = i;
  if (freshest >= 0) reference.holder = freshest;
  return freshest >= 0 ? &sources[freshest] : nullptr;
}

std::optional<HeadingReading> HeadingSelector::Shown(Clock::time_point now) {
  for (Reference& reference : references_)
    if (const Heard* holder = Holder(reference, now)) return holder->reading;
  return std::nullopt;
}

std::optional<HeadingSelector::Clock::time_point> HeadingSelector::NextChange(Clock::time_point now) const {
  std::optional<Clock::time_point> next;
  for (const Reference& reference : references_)
    for (const Heard& heard : reference.sources) {
      const Clock::time_point stale = heard.at + staleAfter_;
      if (stale > now && (!next || stale < *next)) next = stale;
    }
  return next;
}

}  // namespace orvane::live
