// The link label's fallback: a handler's command line, cut before its
// placeholder, split into arguments with the target appended. The input is
// the command line, a NUL, then the target, both read as UTF-8 (broken
// sequences replaced; the target may hold more NULs). Whenever the
// arguments are built, the last one is the target exactly and the others
// are GLib's split of the command alone, the same whatever the target;
// otherwise the failure is the one the contract gives. Any difference
// aborts.

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hyperlink/FallbackCommand.h"
#include "platform/window/Shell.h"
// After the window headers: GLib's TRUE and FALSE are macros that would
// rename theirs.
#include <glib.h>

namespace {

static_assert(sizeof(wchar_t) == sizeof(gunichar), "wide strings hold UCS-4 here");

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

// What the contract says of a target that cannot be handed over, or of a
// command GLib cannot split; SHELL_ARGUMENTS_BUILT with GLib's words otherwise.
INT_PTR Expected(const std::wstring& command, const std::wstring& target, std::vector<std::string>& words) {
  if (target.find(L'\0') != std::wstring::npos || (!target.empty() && target.front() == L'-')) return SE_ERR_FNF;
  int count = 0;
  g_auto(GStrv) split = nullptr;
  g_autoptr(GError) error = nullptr;
  if (!g_shell_parse_argv(Utf8(command).c_str(), &count, &split, &error))
    return g_error_matches(error, G_SHELL_ERROR, G_SHELL_ERROR_EMPTY_STRING) ? SE_ERR_FNF : ERROR_BAD_FORMAT;
  words.assign(split, split + count);
  return SHELL_ARGUMENTS_BUILT;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const std::size_t cut = static_cast<std::size_t>(std::find(bytes, bytes + size, '\0') - bytes);
  const std::wstring commandLine = FromUtf8(bytes, cut);
  const std::wstring target = cut < size ? FromUtf8(bytes + cut + 1, size - cut - 1) : std::wstring();

  const std::wstring command = CommandBeforePlaceholder(commandLine);
  std::vector<std::string> arguments;
  const INT_PTR result = BuildCommandArguments(command, target, arguments);

  std::vector<std::string> words;
  if (result != Expected(command, target, words)) std::abort();
  if (result != SHELL_ARGUMENTS_BUILT) {
    if (!arguments.empty()) std::abort();
    return 0;
  }
  words.push_back(Utf8(target));
  if (arguments != words) std::abort();

  // No argument comes from the target: another one changes the last alone.
  const std::wstring other = L"http://other.example/";
  std::vector<std::string> otherArguments;
  if (BuildCommandArguments(command, other, otherArguments) != SHELL_ARGUMENTS_BUILT) std::abort();
  if (otherArguments.size() != arguments.size() || otherArguments.back() != Utf8(other) ||
      !std::equal(arguments.begin(), arguments.end() - 1, otherArguments.begin()))
    std::abort();
  return 0;
}
