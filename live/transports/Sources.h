#pragma once
// Private to live/: the makers of each kind of byte source (ByteSource.h).

#include <memory>

#include "live/transports/ByteSource.h"

namespace orvane::live {

std::unique_ptr<ByteSource> MakeUdpSource(const SourceAddress& address, ByteSource::Sink sink);
std::unique_ptr<ByteSource> MakeTcpSource(const SourceAddress& address, const SourceOptions& options,
                                          ByteSource::Sink sink);
std::unique_ptr<ByteSource> MakeSerialSource(const SourceAddress& address, ByteSource::Sink sink);
std::unique_ptr<ByteSource> MakeFileReplaySource(const SourceAddress& address, const SourceOptions& replay,
                                                 ByteSource::Sink sink);
std::unique_ptr<ByteSource> MakeStandardInputSource(ByteSource::Sink sink);

}  // namespace orvane::live
