#pragma once
// Sentences for tests, with the checksum worked out here: the XOR of the
// bytes between '$' and '*', two upper-case hex digits.

#include <cstdio>
#include <string>
#include <string_view>

namespace orvane::test {

inline std::string Checksummed(std::string_view body) {
  unsigned sum = 0;
  for (const char c : body) sum ^= static_cast<unsigned char>(c);
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02X", sum);
  return "$" + std::string(body) + "*" + digits;
}

}  // namespace orvane::test
