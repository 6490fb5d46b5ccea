#pragma once
// NMEA 0183 bytes in, readings of every quantity out: a framer
// (NmeaFramer.h) and the sentences' readings (NmeaReadings.h,
// NmeaPositions.h) together, for one stream. Plain C++, no Qt.

#include <functional>
#include <string>
#include <string_view>

#include "live/nmea/NmeaFramer.h"
#include "live/nmea/NmeaPositions.h"
#include "live/readings/Reading.h"

namespace orvane::live {

class NmeaReader {
 public:
  using ReadingHandler = std::function<void(const Reading&)>;

  // sourcePrefix goes before each reading's source (the stream's name for
  // its peer, e.g. "udp 10.0.0.5 "); onReading is called for each reading,
  // in the sentence's order.
  NmeaReader(std::string sourcePrefix, ReadingHandler onReading);
  // The framer's handler points back at this reader.
  NmeaReader(const NmeaReader&) = delete;
  NmeaReader& operator=(const NmeaReader&) = delete;

  void Feed(std::string_view bytes);
  // The stream or a datagram ends: an open sentence ends here.
  void EndOfLine();

  const NmeaFramer::Counts& counts() const { return framer_.counts(); }

 private:
  void Sentence(std::string_view body);

  NmeaFramer framer_;
  std::string sourcePrefix_;
  ReadingHandler onReading_;
  NmeaPositionReader positions_;
  NmeaFramer::SentenceHandler onSentence_;
};

}  // namespace orvane::live
