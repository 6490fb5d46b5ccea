#include "live/readings/PositionSelector.h"

namespace orvane::live {

void PositionSelector::Offer(const Reading& reading, Clock::time_point now) {
  if (reading.quantity != Quantity::Position) return;
  holder_.Offer(reading, now);
  if (const Reading* held = holder_.Holder(now)) latest_ = *held;
}

std::optional<Reading> PositionSelector::Shown(Clock::time_point now) {
  if (latest_ != shown_ && (!shown_ || now - shownAt_ >= kLeastInterval)) {
    shown_ = latest_;
    shownAt_ = now;
  }
  return shown_;
}

std::optional<PositionSelector::Clock::time_point> PositionSelector::NextChange() const {
  if (latest_ == shown_) return std::nullopt;
  return shownAt_ + kLeastInterval;
}

}  // namespace orvane::live
