#pragma once
// A source of readings from outside the program, read on Qt's event loop
// without blocking it: NMEA 0183 over a byte transport (nmea/NmeaSource.h),
// a gpsd server (gpsd/), a Signal K server (signalk/). Main thread only.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <span>

#include "live/SourceAddress.h"
#include "live/readings/Reading.h"

namespace orvane::live {

class Source {
 public:
  struct Sink {
    // Readings as they came, those of one message (a datagram, a server's
    // report) together, in its order.
    std::function<void(std::span<const Reading> readings)> readings;
    // Why no readings can come, for the user ("connecting to ...", "the log
    // has ended"); empty once they can again.
    std::function<void(const QString& problem)> status;
  };
  virtual ~Source() = default;
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  // Starts reading. False, with problem set, when the source cannot be
  // opened at all (a port in use, no such device, no such file): the
  // program ends then. A server that is not there yet is no such failure:
  // it is tried again.
  virtual bool Open(QString* problem) = 0;

 protected:
  explicit Source(Sink sink) : sink_(std::move(sink)) {}
  Sink sink_;
};

struct SourceOptions {
  double linesPerSecond = 10;  // a recorded log's pace
  // A TCP connection that brings no bytes for this long is taken for dead
  // (a server that hangs, a cable pulled) and made again.
  std::chrono::milliseconds silenceLimit{15000};
  // A Signal K server's access token, sent with each connection, never shown.
  QByteArray accessToken;
};

// The source for the address.
std::unique_ptr<Source> MakeSource(const SourceAddress& address, const SourceOptions& options, Source::Sink sink);

// The pause before the nth try in a row to reach a source again (n from 1):
// 1 s, doubled each time, at most 30 s.
int RetryPauseMs(int attempt);

}  // namespace orvane::live
