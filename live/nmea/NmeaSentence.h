#pragma once
// An NMEA 0183 sentence's body cut into its address and fields, for the
// readers of its headings and its position. Plain C++, no Qt.
//
// The address is five characters, letters or digits: the talker ("HE",
// "GP", "24") and the sentence ("HDT"). Proprietary sentences ("$P...") and
// addresses of another length or with other characters are no sentence
// either reader takes.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace orvane::live {

// The fields after the address; at most kMostFields, the rest left out.
struct NmeaFields {
  static constexpr std::size_t kMostFields = 16;  // more than any sentence read here has
  std::array<std::string_view, kMostFields> values;
  std::size_t count = 0;
  // Empty for a field the sentence does not have.
  std::string_view operator[](std::size_t i) const { return i < count ? values[i] : std::string_view(); }
};

struct NmeaSentence {
  std::string_view address;  // "GPRMC"
  NmeaFields fields;
  std::string_view talker() const { return address.substr(0, 2); }
  std::string_view type() const { return address.substr(2); }
};

// The sentence in a body (the text between '$' and '*'), views into it;
// nullopt for a body no reader takes.
std::optional<NmeaSentence> SplitNmeaSentence(std::string_view body);

}  // namespace orvane::live
