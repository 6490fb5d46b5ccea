#include "live/nmea/NmeaSentence.h"

namespace orvane::live {

namespace {

constexpr std::size_t kAddressLength = 5;

bool IsTalkerCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::optional<NmeaSentence> SplitNmeaSentence(std::string_view body) {
  const std::size_t comma = body.find(',');
  NmeaSentence sentence;
  sentence.address = body.substr(0, comma);
  if (comma == std::string_view::npos || sentence.address.size() != kAddressLength || sentence.address[0] == 'P')
    return std::nullopt;
  for (const char c : sentence.address)
    if (!IsTalkerCharacter(c)) return std::nullopt;
  std::string_view rest = body.substr(comma + 1);
  NmeaFields& fields = sentence.fields;
  while (fields.count < NmeaFields::kMostFields) {
    const std::size_t next = rest.find(',');
    fields.values[fields.count++] = rest.substr(0, next);
    if (next == std::string_view::npos) break;
    rest.remove_prefix(next + 1);
  }
  return sentence;
}

}  // namespace orvane::live
