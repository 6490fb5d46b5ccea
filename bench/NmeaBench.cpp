// How fast NMEA 0183 becomes headings: the reader (framing, checksums,
// sentences) over a real chartplotter's log, and the reader plus the choice
// among sources, per byte and per sentence. A UDP flood of 100,000 sentences
// a second is the mark: the reader must take them in a small share of a core.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "live/nmea/NmeaReader.h"
#include "live/readings/ReadingSelector.h"

namespace {

std::string Log() {
  std::ifstream file(ORVANE_NMEA_LOGS "/bundg_zeus_9.log", std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

// 4,999 sentences (1,457 SDHDG, 148 VTG, 146 RMC among them) in 1,500-byte
// pieces, as datagrams or a serial line hand them over.
void ReadALog(benchmark::State& state, bool choose) {
  const std::string log = Log();
  orvane::live::ReadingSelector selector = orvane::live::HeadingChoice(std::chrono::seconds(5));
  const auto now = orvane::live::ReadingSelector::Clock::now();
  std::uint64_t readings = 0, sentences = 0;
  for (auto _ : state) {
    orvane::live::NmeaReader reader("", [&](const orvane::live::Reading& reading) {
      ++readings;
      if (choose) selector.Offer(reading, now);
    });
    for (std::size_t at = 0; at < log.size(); at += 1500) reader.Feed(std::string_view(log).substr(at, 1500));
    sentences += reader.counts().sentences;
    if (choose) benchmark::DoNotOptimize(selector.Shown(now));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.size()));
  state.counters["sentences_per_s"] = benchmark::Counter(static_cast<double>(sentences), benchmark::Counter::kIsRate);
  state.counters["readings_per_s"] = benchmark::Counter(static_cast<double>(readings), benchmark::Counter::kIsRate);
}

void ReaderOnALog(benchmark::State& state) { ReadALog(state, false); }
void ReaderAndChoiceOnALog(benchmark::State& state) { ReadALog(state, true); }
BENCHMARK(ReaderOnALog)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReaderAndChoiceOnALog)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
