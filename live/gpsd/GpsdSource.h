#pragma once
// A gpsd server's readings (GpsdSource.cpp).

#include <memory>

#include "live/Source.h"

namespace orvane::live {

std::unique_ptr<Source> MakeGpsdSource(const SourceAddress& address, const SourceOptions& options, Source::Sink sink);

}  // namespace orvane::live
