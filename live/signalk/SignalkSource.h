#pragma once
// A Signal K server's readings (SignalkSource.cpp).

#include <memory>

#include "live/Source.h"

namespace orvane::live {

std::unique_ptr<Source> MakeSignalkSource(const SourceAddress& address, const SourceOptions& options, Source::Sink sink);

}  // namespace orvane::live
