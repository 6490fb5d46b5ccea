#include "live/readings/TurnRate.h"

#include <cmath>

namespace orvane::live {

void TurnRateEstimator::Add(const std::string& source, North north, double degrees, Clock::time_point now) {
  if (!std::isfinite(degrees)) return;
  if (source != source_ || north != north_ ||
      (!samples_.empty() && (now - samples_.back().at > kLongestGap || now < samples_.back().at))) {
    samples_.clear();
    source_ = source;
    north_ = north;
  }
  double unwrapped = degrees;
  if (!samples_.empty()) {
    const double previous = samples_.back().degrees;
    double step = std::remainder(degrees - previous, 360.0);  // in [-180, 180]
    unwrapped = previous + step;
  }
  samples_.push_back(Sample{now, unwrapped});
  while (samples_.size() > kMostSamples || now - samples_.front().at > kWindow) samples_.pop_front();
  // Keep the numbers small: a vessel that circles for hours unwraps far.
  if (std::fabs(samples_.front().degrees) > 36000) {
    const double shift = 360.0 * std::floor(samples_.front().degrees / 360.0);
    for (Sample& sample : samples_) sample.degrees -= shift;
  }
}

std::optional<double> TurnRateEstimator::DegreesPerMinute(Clock::time_point now) const {
  if (samples_.size() < kLeastSamples || now - samples_.back().at > kLongestGap) return std::nullopt;
  if (samples_.back().at - samples_.front().at < kLeastSpan) return std::nullopt;
  // About the means, so that a steady heading gives exactly 0 and the sums
  // stay well conditioned.
  const Clock::time_point origin = samples_.front().at;
  double meanT = 0, meanH = 0;
  for (const Sample& sample : samples_) {
    meanT += std::chrono::duration<double>(sample.at - origin).count();
    meanH += sample.degrees;
  }
  meanT /= static_cast<double>(samples_.size());
  meanH /= static_cast<double>(samples_.size());
  double spread = 0, together = 0;
  for (const Sample& sample : samples_) {
    const double t = std::chrono::duration<double>(sample.at - origin).count() - meanT;
    spread += t * t;
    together += t * (sample.degrees - meanH);
  }
  if (!(spread > 0)) return std::nullopt;
  const double degreesPerMinute = together / spread * 60.0;
  if (!(std::fabs(degreesPerMinute) <= kFastestTurnDegreesPerMinute)) return std::nullopt;
  return degreesPerMinute;
}

std::optional<TurnRateEstimator::Clock::time_point> TurnRateEstimator::StaleAt() const {
  if (samples_.empty()) return std::nullopt;
  return samples_.back().at + kLongestGap;
}

}  // namespace orvane::live
