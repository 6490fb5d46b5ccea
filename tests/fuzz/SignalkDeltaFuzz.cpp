// A Signal K stream on hostile bytes: the input is messages, one a line,
// read in order by one reader as one connection would. Whatever comes, only
// deltas carry readings, each well formed (WellFormedReading.h), a
// position's time, if any, from 1970 to 2199; all named by a source of
// bounded length. Any difference aborts.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "live/signalk/SignalkDeltas.h"
#include "tests/fuzz/WellFormedReading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orvane::live::SignalkMessage;
  // "signalk ", the source name, a space, the longest path
  // (steering.autopilot.target.headingMagnetic).
  constexpr std::size_t kLongestSource = 8 + orvane::live::kLongestSignalkSourceName + 1 + 41;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  orvane::live::SignalkDeltaReader reader;
  for (std::size_t start = 0; start <= input.size();) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view text = input.substr(start, end - start);
    start = end + 1;
    if (text.size() > static_cast<std::size_t>(orvane::live::kLargestSignalkMessage)) continue;  // the socket refuses it
    const SignalkMessage message = reader.Read(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!message.readings.empty() && message.kind != SignalkMessage::Kind::Delta) std::abort();
    if (message.refused < 0 || (message.refused > 0) == message.refusal.isEmpty()) std::abort();
    for (const orvane::live::Reading& reading : message.readings) {
      using namespace std::chrono;
      if (!orvane::fuzz::WellFormedReading(reading, sys_days(1970y / 1 / 1), sys_days(2200y / 1 / 1) - 1ms))
        std::abort();
      if (reading.source.size() > kLongestSource * 4) std::abort();  // UTF-8: up to 4 bytes a character
    }
  }
  return 0;
}
