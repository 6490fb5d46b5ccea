#pragma once
// Numbers in NMEA 0183 fields, read the same in every locale: digits with at
// most one '.', nothing else (no exponent, no hex, no "nan" or "inf", no
// spaces), and a sign only where a field may be negative. An empty field is
// unknown, never 0.

#include <optional>
#include <string_view>

namespace orvane::live {

// The field's value; nullopt for an empty field or one that is not such a
// number.
std::optional<double> ParseNmeaNumber(std::string_view field);

// The same with one leading '-' or '+' allowed ("-0.007", "+3", "-.5");
// nothing else before the digits. Minus zero reads as 0.
std::optional<double> ParseNmeaSignedNumber(std::string_view field);

// An angle in degrees from 0 to 360 (360 read as 0), in [0, 360); nullopt
// for anything else.
std::optional<double> ParseNmeaAngle(std::string_view field);

}  // namespace orvane::live
