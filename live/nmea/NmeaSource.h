#pragma once
// NMEA 0183 from a byte transport (transports/ByteSource.h): a reader per
// sender (NmeaReader.h), so that two talkers on one UDP port never mix
// their sentences' bytes. Main thread only.

#include <memory>

#include "live/Source.h"

namespace orvane::live {

// Senders remembered at once (each has a reader); a flood from more
// forgets the one heard from longest ago.
inline constexpr std::size_t kMostNmeaSenders = 16;

// The NMEA source for an address of a transport (UDP, TCP, serial, file,
// standard input).
std::unique_ptr<Source> MakeNmeaSource(const SourceAddress& address, const SourceOptions& options, Source::Sink sink);

}  // namespace orvane::live
