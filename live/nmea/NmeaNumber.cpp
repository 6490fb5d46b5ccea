#include "live/nmea/NmeaNumber.h"

#include <charconv>
#include <cmath>

namespace orvane::live {

std::optional<double> ParseNmeaNumber(std::string_view field) {
  // Checked here first: from_chars alone would take "inf", "nan" and exponents.
  bool digit = false, point = false;
  for (const char c : field) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> ParseNmeaSignedNumber(std::string_view field) {
  const bool negative = !field.empty() && field.front() == '-';
  if (!field.empty() && (negative || field.front() == '+')) field.remove_prefix(1);
  const std::optional<double> size = ParseNmeaNumber(field);
  if (!size) return std::nullopt;
  // -0 would show as "-0".
  return negative && *size != 0 ? -*size : *size;
}

std::optional<double> ParseNmeaAngle(std::string_view field) {
  const std::optional<double> value = ParseNmeaNumber(field);
  if (!value || *value > 360) return std::nullopt;
  return *value == 360 ? 0.0 : *value;
}

}  // namespace orvane::live
