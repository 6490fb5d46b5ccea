#pragma once
// Which of any number of sources holds one kind of reading: the first to
// deliver it, until it goes stale (staleAfter without a reading); then the
// source with the freshest reading takes over at once. Readings of other
// sources are noted but not shown, so two senders that disagree never make
// what is shown flicker. Sources are told apart by their readings' source.
// Memory is bounded: at most `most` sources are remembered, the one heard
// from longest ago forgotten first, never the holder. Plain C++, no Qt; time
// is given by the caller.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

namespace orvane::live {

template <typename Reading>
class SourceHolder {
 public:
  using Clock = std::chrono::steady_clock;

  SourceHolder(Clock::duration staleAfter, std::size_t most) : staleAfter_(staleAfter), most_(most) {}

  // A reading arrived at now.
  void Offer(const Reading& reading, Clock::time_point now) {
    auto known = std::find_if(sources_.begin(), sources_.end(),
                              [&](const Heard& heard) { return heard.reading.source == reading.source; });
    if (known == sources_.end()) {
      if (sources_.size() < most_) {
        known = sources_.insert(sources_.end(), Heard{reading, now});
      } else {
        // The one heard from longest ago makes room, unless it holds the
        // kind: then the next oldest does.
        auto oldest = sources_.end();
        for (auto it = sources_.begin(); it != sources_.end(); ++it)
          if (it - sources_.begin() != holder_ && (oldest == sources_.end() || it->at < oldest->at)) oldest = it;
        *oldest = Heard{reading, now};
        known = oldest;
      }
    } else {
      known->reading = reading;
      known->at = now;
    }
    if (holder_ < 0) holder_ = static_cast<int>(known - sources_.begin());
    Holder(now);
  }

  // The holder's last reading at now, handing over when the holder is
  // stale; nullptr when no source is fresh.
  const Reading* Holder(Clock::time_point now) {
    if (holder_ >= 0 && Fresh(sources_[holder_], now)) return &sources_[holder_].reading;
    int freshest = -1;
    for (int i = 0; i < static_cast<int>(sources_.size()); ++i)
      if (Fresh(sources_[i], now) && (freshest < 0 || sources_[i].at > sources_[freshest].at)) freshest = i;
    if (freshest >= 0) holder_ = freshest;
    return freshest >= 0 ? &sources_[freshest].reading : nullptr;
  }

  // The next moment after now at which a remembered source goes stale;
  // nullopt when none can.
  std::optional<Clock::time_point> NextStale(Clock::time_point now) const {
    std::optional<Clock::time_point> next;
    for (const Heard& heard : sources_) {
      const Clock::time_point stale = heard.at + staleAfter_;
      if (stale > now && (!next || stale < *next)) next = stale;
    }
    return next;
  }

 private:
  struct Heard {
    Reading reading;
    Clock::time_point at;
  };
  bool Fresh(const Heard& heard, Clock::time_point now) const { return now - heard.at < staleAfter_; }

  Clock::duration staleAfter_;
  std::size_t most_;
  std::vector<Heard> sources_;  // at most most_
  int holder_ = -1;             // index into sources_, -1: none
};

}  // namespace orvane::live
