#include "live/Source.h"

#include <algorithm>

#include "live/gpsd/GpsdSource.h"
#include "live/nmea/NmeaSource.h"
#include "live/signalk/SignalkSource.h"

namespace orvane::live {

std::unique_ptr<Source> MakeSource(const SourceAddress& address, const SourceOptions& options, Source::Sink sink) {
  switch (address.kind) {
    case SourceAddress::Kind::Gpsd: return MakeGpsdSource(address, options, std::move(sink));
    case SourceAddress::Kind::Signalk: return MakeSignalkSource(address, options, std::move(sink));
    default: return MakeNmeaSource(address, options, std::move(sink));
  }
}

int RetryPauseMs(int attempt) {
  constexpr int kFirstMs = 1000, kLongestMs = 30000;
  int pause = kFirstMs;
  for (int i = 1; i < attempt && pause < kLongestMs; ++i) pause *= 2;
  return std::min(pause, kLongestMs);
}

}  // namespace orvane::live
