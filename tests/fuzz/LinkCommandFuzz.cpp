// The link label's fallback: a handler's command line expanded for a
// target. The input is the command line, a NUL, then the target, both read
// as UTF-8 (broken sequences replaced; the target may hold more NULs).
// The result is checked against an expansion of its own, written apart from
// the code under test (the line split by GLib, each word cut at "%%" before
// its codes are read), and against what must hold whatever the rules' detail:
// the target lies whole inside the arguments that hold it, never the
// program, and another target changes those arguments alone. Any difference aborts.

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/DesktopCommand.h"
// After the window headers: GLib's TRUE and FALSE are macros that would
// rename theirs.
#include <glib.h>

namespace {

static_assert(sizeof(wchar_t) == sizeof(gunichar), "wide strings hold UCS-4 here");

using Words = std::vector<std::string>;

// Broken sequences become U+FFFD; NULs stay.
std::wstring FromUtf8(const char* bytes, std::size_t size) {
  return QString::fromUtf8(bytes, static_cast<qsizetype>(size)).toStdWString();
}

// The text in UTF-8 by GLib, apart from the code under test; it holds no NUL.
std::string Utf8(const std::wstring& text) {
  g_autofree gchar* utf8 = g_ucs4_to_utf8(reinterpret_cast<const gunichar*>(text.data()),
                                          static_cast<glong>(text.size()), nullptr, nullptr, nullptr);
  if (utf8 == nullptr) std::abort();
  return utf8;
}

// The word's pieces between its "%%"s, read from the left.
Words PiecesBetweenPercentPairs(const std::string& word) {
  Words pieces;
  std::size_t from = 0;
  for (std::size_t pair = word.find("%%"); pair != std::string::npos; pair = word.find("%%", from)) {
    pieces.push_back(word.substr(from, pair - from));
    from = pair + 2;
  }
  pieces.push_back(word.substr(from));
  return pieces;
}

struct Expectation {
  INT_PTR result = SHELL_ARGUMENTS_BUILT;
  Words arguments;
};

Expectation Refused(INT_PTR result) { return Expectation{result, {}}; }

// The arguments as the desktop-entry rules give them.
Expectation Expected(const std::wstring& line, const std::wstring& target) {
  if (line.find(L'\0') != std::wstring::npos) return Refused(ERROR_BAD_FORMAT);
  if (target.find(L'\0') != std::wstring::npos || (!target.empty() && target.front() == L'-'))
    return Refused(SE_ERR_FNF);
  int count = 0;
  g_auto(GStrv) split = nullptr;
  g_autoptr(GError) error = nullptr;
  if (!g_shell_parse_argv(Utf8(line).c_str(), &count, &split, &error))
    return Refused(g_error_matches(error, G_SHELL_ERROR, G_SHELL_ERROR_EMPTY_STRING) ? SE_ERR_FNF : ERROR_BAD_FORMAT);

  constexpr std::string_view kTargetCodes = "uUfF", kEmptyCodes = "ickdDnNvm";
  const std::string targetText = Utf8(target);
  Expectation expected;
  bool targetTaken = false;
  std::size_t firstTargetIndex = std::string::npos;
  for (int w = 0; w < count; ++w) {
    const Words pieces = PiecesBetweenPercentPairs(split[w]);
    std::string text;
    bool codes = pieces.size() > 1, holdsTarget = false;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      if (k > 0) text += '%';
      const std::string& piece = pieces[k];
      for (std::size_t i = 0; i < piece.size(); ++i) {
        const char next = i + 1 < piece.size() ? piece[i + 1] : '\0';
        const bool targetCode = next != '\0' && kTargetCodes.find(next) != std::string_view::npos;
        const bool emptyCode = next != '\0' && kEmptyCodes.find(next) != std::string_view::npos;
        if (piece[i] != '%' || !(targetCode || emptyCode)) {
          text += piece[i];
          continue;
        }
        codes = true;
        ++i;
        if (targetCode) {
          text += targetText;
          targetTaken = holdsTarget = true;
        }
      }
    }
    if (codes && text.empty() && !holdsTarget) continue;
    if (holdsTarget && firstTargetIndex == std::string::npos) firstTargetIndex = expected.arguments.size();
    expected.arguments.push_back(text);
  }
  if (expected.arguments.empty()) return Refused(SE_ERR_FNF);
  if (firstTargetIndex == 0) return Refused(SE_ERR_ASSOCINCOMPLETE);
  if (!targetTaken) expected.arguments.push_back(targetText);
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const std::size_t cut = static_cast<std::size_t>(std::find(bytes, bytes + size, '\0') - bytes);
  const std::wstring line = FromUtf8(bytes, cut);
  const std::wstring target = cut < size ? FromUtf8(bytes + cut + 1, size - cut - 1) : std::wstring();

  Words arguments;
  const INT_PTR result = BuildHandlerArguments(line, target, arguments);
  const Expectation expected = Expected(line, target);
  if (result != expected.result || arguments != expected.arguments) std::abort();
  if (result != SHELL_ARGUMENTS_BUILT) return 0;

  // Another target changes only the arguments that hold it, at least one and
  // never the program, and each of them holds the other target whole.
  const std::wstring other = L"\U0010FFFD";
  Words otherArguments;
  if (BuildHandlerArguments(line, other, otherArguments) != SHELL_ARGUMENTS_BUILT) std::abort();
  if (otherArguments.size() != arguments.size() || otherArguments.front() != arguments.front()) std::abort();
  std::size_t differing = 0;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] == otherArguments[i]) continue;
    ++differing;
    if (otherArguments[i].find(Utf8(other)) == std::string::npos) std::abort();
  }
  if (target != other && differing == 0) std::abort();
  return 0;
}
