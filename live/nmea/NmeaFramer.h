#pragma once
// Cuts a byte stream into NMEA 0183 sentences whose checksum holds. Bytes come
// as they arrive, in pieces of any size; every byte may be hostile. Plain
// C++, no Qt.
//
// A sentence starts at '$' and ends at CR or LF (CR LF, or LF alone). Its
// checksum "*hh" (two hex digits, either case) must be the XOR of the bytes
// between '$' and '*'. Dropped whole, each counted:
//   - a sentence without a checksum: every instrument sends one, and over a
//     network a line without it cannot be told from a damaged one;
//   - a sentence whose checksum is wrong, or with anything after the "*hh";
//   - a line longer than kMaxSentenceBytes before its line end: real
//     receivers exceed the standard's 82 characters (an RMC with many
//     decimals runs to 91), so the bound is wider, but fixed;
//   - a sentence holding a byte outside printable ASCII (a NUL, binary
//     garbage): the rest up to the next '$' is skipped.
// '!' starts an encapsulated sentence (AIS), which carries no heading and is
// skipped to its line end. A '$' inside a line starts a new sentence: the
// line before it had lost its end. Memory is kMaxSentenceBytes, whatever
// comes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvane::live {

class NmeaFramer {
 public:
  // The longest sentence taken, from '$' to the checksum's last digit.
  static constexpr std::size_t kMaxSentenceBytes = 120;

  // Called with each good sentence's body: the text between '$' and '*'
  // (address and fields, e.g. "HEHDT,274.07,T"), valid for the call only.
  using SentenceHandler = std::function<void(std::string_view body)>;

  struct Counts {
    std::uint64_t sentences = 0;       // good ones handed on
    std::uint64_t withoutChecksum = 0;
    std::uint64_t badChecksum = 0;     // wrong, malformed, or followed by more
    std::uint64_t overlong = 0;
    std::uint64_t garbled = 0;         // a byte outside printable ASCII inside
    std::uint64_t cutShort = 0;        // a '$' came before the line end
  };

  NmeaFramer();

  // Takes the next bytes of the stream.
  void Feed(std::string_view bytes, const SentenceHandler& onSentence);
  // The stream (or a datagram) ends: a sentence still open ends here as at
  // a line end.
  void EndOfLine(const SentenceHandler& onSentence);

  const Counts& counts() const { return counts_; }

 private:
  enum class State { BetweenSentences, InSentence, SkippingLine };
  void Finish(const SentenceHandler& onSentence);

  State state_ = State::BetweenSentences;
  std::string line_;  // the open sentence after its '$', at most kMaxSentenceBytes
  Counts counts_;
};

}  // namespace orvane::live
