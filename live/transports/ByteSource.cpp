#include "live/transports/ByteSource.h"

#include "live/transports/Sources.h"

namespace orvane::live {

std::unique_ptr<ByteSource> MakeByteSource(const SourceAddress& address, const SourceOptions& options,
                                           ByteSource::Sink sink) {
  switch (address.kind) {
    case SourceAddress::Kind::Udp: return MakeUdpSource(address, std::move(sink));
    case SourceAddress::Kind::Tcp: return MakeTcpSource(address, options, std::move(sink));
    case SourceAddress::Kind::Serial: return MakeSerialSource(address, std::move(sink));
    case SourceAddress::Kind::File: return MakeFileReplaySource(address, options, std::move(sink));
    case SourceAddress::Kind::StandardInput: return MakeStandardInputSource(std::move(sink));
    case SourceAddress::Kind::Gpsd:
    case SourceAddress::Kind::Signalk: return nullptr;
  }
  return nullptr;
}

}  // namespace orvane::live
