// How fast the servers' JSON becomes headings: a gpsd ATT line and a Signal
// K delta as signalk-server sends them (its source and timestamp included),
// each read whole by QtCore's JSON reader. A server that sends ten a second
// must cost the program a tiny share of a core.

#include <benchmark/benchmark.h>

#include "live/gpsd/GpsdReports.h"
#include "live/signalk/SignalkDeltas.h"

namespace {

void GpsdAttLine(benchmark::State& state) {
  const QByteArray line = R"({"class":"ATT","device":"/dev/pts/1","time":"2026-12-16T02:49:15.420Z","heading":25.500})";
  for (auto _ : state) benchmark::DoNotOptimize(orvane::live::ReadGpsdLine(QByteArrayView(line)).readings.size());
  state.counters["lines_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(GpsdAttLine);

void SignalkDelta(benchmark::State& state) {
  const QByteArray hello =
      R"({"name":"signalk-server","version":"2.23.0","self":"vessels.urn:mrn:signalk:uuid:7d66d5ce-6338-4706-9b6d-a1c4f7b27f34"})";
  const QByteArray delta =
      R"({"context":"vessels.urn:mrn:signalk:uuid:7d66d5ce-6338-4706-9b6d-a1c4f7b27f34","updates":[{"source":)"
      R"({"sentence":"HDT","talker":"HE","type":"NMEA0183","label":"replay"},"$source":"replay.HE",)"
      R"("timestamp":"2026-12-16T02:49:15.420Z","values":[{"path":"navigation.headingTrue","value":0.07155849934810643}]}]})";
  orvane::live::SignalkDeltaReader reader;
  reader.Read(QByteArrayView(hello));
  for (auto _ : state) benchmark::DoNotOptimize(reader.Read(QByteArrayView(delta)).readings.size());
  state.counters["deltas_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(SignalkDelta);

}  // namespace

BENCHMARK_MAIN();
