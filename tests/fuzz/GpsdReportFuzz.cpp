// gpsd's JSON lines on hostile bytes: whatever comes, a report's readings
// are a few, each well formed (WellFormedReading.h), and only ATT and TPV
// reports carry any; only a TPV of a 2D or 3D fix carries a position, its
// time, if any, from 1970 to 2199. Any difference aborts.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "live/gpsd/GpsdReports.h"
#include "tests/fuzz/WellFormedReading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > static_cast<std::size_t>(orvane::live::kLongestGpsdLine)) return 0;  // the reader never passes more
  const orvane::live::GpsdReport report =
      orvane::live::ReadGpsdLine(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  using namespace std::chrono;
  using orvane::live::GpsdReport;
  if (report.readings.size() > 8) std::abort();
  if (report.mode < -1 || report.mode > 3) std::abort();
  for (const orvane::live::Reading& reading : report.readings) {
    if (report.kind != GpsdReport::Kind::Readings && report.kind != GpsdReport::Kind::Fix) std::abort();
    if (!orvane::fuzz::WellFormedReading(reading, sys_days(1970y / 1 / 1), sys_days(2200y / 1 / 1) - 1ms)) std::abort();
    if (reading.quantity == orvane::live::Quantity::Position && report.mode < 2) std::abort();
  }
  return 0;
}
