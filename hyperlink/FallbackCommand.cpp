#include "hyperlink/FallbackCommand.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::array<const wchar_t*, 4> kFieldCodes = {L"%u", L"%U", L"%f", L"%F"};

// The earliest position of any of the field codes, each wrapped in quote
// (empty or a double quote); npos when none occurs.
std::size_t FirstPlaceholder(const std::wstring& line, const std::wstring& quote) {
  std::size_t first = std::wstring::npos;
  for (const wchar_t* code : kFieldCodes) first = std::min(first, line.find(quote + code + quote));
  return first;
}

// The command without its field codes, "%%" read as "%".
std::wstring WithoutFieldCodes(const std::wstring& command) {
  constexpr std::wstring_view kCodeLetters = L"fFuUdDnNickvm";
  std::wstring plain;
  for (std::size_t i = 0; i < command.size(); ++i) {
    if (command[i] == L'%' && i + 1 < command.size()) {
      const wchar_t next = command[i + 1];
      if (next == L'%') plain += L'%';
      if (next == L'%' || kCodeLetters.find(next) != std::wstring_view::npos) {
        ++i;
        continue;
      }
    }
    plain += command[i];
  }
  return plain;
}

}  // namespace

std::wstring CommandBeforePlaceholder(const std::wstring& commandLine) {
  std::size_t cut = FirstPlaceholder(commandLine, L"\"");
  if (cut == std::wstring::npos) cut = FirstPlaceholder(commandLine, L"");
  return WithoutFieldCodes(cut == std::wstring::npos ? commandLine : commandLine.substr(0, cut));
}
