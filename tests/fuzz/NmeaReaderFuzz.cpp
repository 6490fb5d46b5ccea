// The NMEA 0183 reader on hostile bytes, handed over in pieces whose sizes
// the input's first byte chooses. Every reading must be well formed
// (WellFormedReading.h) and come from a five-character address; a
// position's time, if any, within the years two digits name (1980 to 2079,
// a day either side); the reader holds at most one sentence however the
// bytes come. Any difference aborts.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "live/nmea/NmeaReader.h"
#include "live/nmea/NmeaReadings.h"
#include "tests/fuzz/WellFormedReading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 97;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  using namespace std::chrono;
  const system_clock::time_point earliest = sys_days(1979y / 12 / 31), latest = sys_days(2080y / 1 / 2);
  std::uint64_t readings = 0, positions = 0;
  orvane::live::NmeaReader reader("", [&](const orvane::live::Reading& reading) {
    ++(reading.quantity == orvane::live::Quantity::Position ? positions : readings);
    if (!orvane::fuzz::WellFormedReading(reading, earliest, latest)) std::abort();
    if (reading.source.size() != 5) std::abort();
  });
  for (std::size_t at = 0; at < bytes.size(); at += piece) reader.Feed(bytes.substr(at, piece));
  reader.EndOfLine();

  // Each good sentence gives at most SentenceReadings::kMost readings and a
  // position, and takes at least four bytes: no reading comes from nothing.
  const auto& counts = reader.counts();
  constexpr std::uint64_t kMost = orvane::live::SentenceReadings::kMost;
  if (readings > kMost * counts.sentences || positions > counts.sentences) std::abort();
  if (counts.sentences > bytes.size() / 4) std::abort();  // "$*00" is the shortest
  return 0;
}
