#include "hyperlink/FallbackCommand.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<const wchar_t*, 4> kFieldCodes = {L"%u", L"%U", L"%f", L"%F"};

// The earliest position of any of the field codes, each wrapped in quote
// (empty or a double quote); npos when none occurs.
std::size_t FirstPlaceholder(const std::wstring& line, const std::wstring& quote) {
  std::size_t first = std::wstring::npos;
  for (const wchar_t* code : kFieldCodes) first = std::min(first, line.find(quote + code + quote));
  return first;
}

}  // namespace

std::wstring CommandBeforePlaceholder(const std::wstring& commandLine) {
  std::size_t cut = FirstPlaceholder(commandLine, L"\"");
  if (cut == std::wstring::npos) cut = FirstPlaceholder(commandLine, L"");
  return cut == std::wstring::npos ? commandLine : commandLine.substr(0, cut);
}
