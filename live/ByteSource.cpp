#include "live/ByteSource.h"

#include <algorithm>

#include "live/Sources.h"

namespace orvane::live {

std::unique_ptr<ByteSource> MakeByteSource(const SourceAddress& address, const SourceOptions& options,
                                           ByteSource::Sink sink) {
  switch (address.kind) {
    case SourceAddress::Kind::Udp: return MakeUdpSource(address, std::move(sink));
    case SourceAddress::Kind::Tcp: return MakeTcpSource(address, options, std::move(sink));
    case SourceAddress::Kind::Serial: return MakeSerialSource(address, std::move(sink));
    case SourceAddress::Kind::File: return MakeFileReplaySource(address, options, std::move(sink));
    case SourceAddress::Kind::StandardInput: return MakeStandardInputSource(std::move(sink));
    case SourceAddress::Kind::Gpsd: return MakeGpsdSource(address, options, std::move(sink));
    case SourceAddress::Kind::Signalk: return MakeSignalkSource(address, options, std::move(sink));
  }
  return nullptr;
}

int RetryPauseMs(int attempt) {
  constexpr int kFirstMs = 1000, kLongestMs = 30000;
  int pause = kFirstMs;
  for (int i = 1; i < attempt && pause < kLongestMs; ++i) pause *= 2;
  return std::min(pause, kLongestMs);
}

}  // namespace orvane::live
