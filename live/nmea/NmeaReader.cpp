#include "live/nmea/NmeaReader.h"

#include "live/nmea/NmeaReadings.h"

namespace orvane::live {

NmeaReader::NmeaReader(std::string sourcePrefix, ReadingHandler onReading)
    : sourcePrefix_(std::move(sourcePrefix)),
      onReading_(std::move(onReading)),
      onSentence_([this](std::string_view body) { Sentence(body); }) {}

void NmeaReader::Feed(std::string_view bytes) { framer_.Feed(bytes, onSentence_); }

void NmeaReader::EndOfLine() { framer_.EndOfLine(onSentence_); }

void NmeaReader::Sentence(std::string_view body) {
  const std::optional<NmeaSentence> sentence = SplitNmeaSentence(body);
  if (!sentence) return;
  const SentenceReadings found = SentenceReadingsOf(*sentence, sourcePrefix_);
  for (int i = 0; i < found.count; ++i) onReading_(found.readings[i]);
  if (const std::optional<Reading> position = positions_.Read(*sentence, sourcePrefix_)) onReading_(*position);
}

}  // namespace orvane::live
