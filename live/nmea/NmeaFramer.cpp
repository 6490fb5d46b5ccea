#include "live/nmea/NmeaFramer.h"

#include <optional>

namespace orvane::live {

namespace {

std::optional<unsigned> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return std::nullopt;
}

bool Printable(char c) { return c >= 0x20 && c <= 0x7E; }

}  // namespace

NmeaFramer::NmeaFramer() { line_.reserve(kMaxSentenceBytes); }

void NmeaFramer::Feed(std::string_view bytes, const SentenceHandler& onSentence) {
  for (const char c : bytes) {
    if (c == '$') {
      // A sentence still open had lost its line end: it is dropped.
      if (state_ == State::InSentence) ++counts_.cutShort;
      line_.clear();
      state_ = State::InSentence;
      continue;
    }
    if (c == '\r' || c == '\n') {
      if (state_ == State::InSentence) Finish(onSentence);
      state_ = State::BetweenSentences;
      continue;
    }
    if (c == '!' && state_ != State::InSentence) {
      state_ = State::SkippingLine;
      continue;
    }
    if (state_ != State::InSentence) continue;
    if (!Printable(c)) {
      ++counts_.garbled;
      state_ = State::BetweenSentences;  // to the next '$'
      continue;
    }
    // The '$' counts towards the length.
    if (line_.size() + 1 >= kMaxSentenceBytes) {
      ++counts_.overlong;
      state_ = State::SkippingLine;
      continue;
    }
    line_.push_back(c);
  }
}

void NmeaFramer::EndOfLine(const SentenceHandler& onSentence) {
  if (state_ == State::InSentence) Finish(onSentence);
  state_ = State::BetweenSentences;
}

void NmeaFramer::Finish(const SentenceHandler& onSentence) {
  const std::string_view line(line_);
  const std::size_t star = line.rfind('*');
  if (star == std::string_view::npos) {
    ++counts_.withoutChecksum;
    return;
  }
  const std::string_view body = line.substr(0, star);
  const std::optional<unsigned> high = star + 1 < line.size() ? HexDigit(line[star + 1]) : std::nullopt;
  const std::optional<unsigned> low = star + 2 < line.size() ? HexDigit(line[star + 2]) : std::nullopt;
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  if (!high || !low || line.size() != star + 3 || sum != (*high << 4 | *low) || body.find('*') != std::string_view::npos) {
    ++counts_.badChecksum;
    return;
  }
  ++counts_.sentences;
  onSentence(body);
}

}  // namespace orvane::live
