#include "platform/window/DesktopCommand.h"

#include <glib.h>

#include "platform/window/private/Utf8.h"

namespace {

bool IsTargetCode(char letter) { return letter == 'u' || letter == 'U' || letter == 'f' || letter == 'F'; }

// Codes that stand for something the label cannot give, or for nothing.
bool IsDroppedCode(char letter) {
  for (const char dropped : {'i', 'c', 'k', 'd', 'D', 'n', 'N', 'v', 'm'})
    if (letter == dropped) return true;
  return false;
}

// One word of the split command line with its field codes replaced.
struct ExpandedWord {
  std::string text;
  bool heldCodes = false;   // any field code, %% included
  bool holdsTarget = false;
};

ExpandedWord ExpandWord(const std::string& word, const std::string& target) {
  ExpandedWord expanded;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const bool code = word[i] == '%' && i + 1 < word.size() &&
                      (word[i + 1] == '%' || IsTargetCode(word[i + 1]) || IsDroppedCode(word[i + 1]));
    if (!code) {
      expanded.text += word[i];
      continue;
    }
    const char letter = word[++i];
    expanded.heldCodes = true;
    if (letter == '%') {
      expanded.text += '%';
    } else if (IsTargetCode(letter)) {
      expanded.text += target;
      expanded.holdsTarget = true;
    }
  }
  return expanded;
}

}  // namespace

INT_PTR BuildHandlerArguments(const std::wstring& commandLine, const std::wstring& target,
                              std::vector<std::string>& arguments) {
  arguments.clear();
  QByteArray lineUtf8, targetUtf8;
  if (!ToUtf8(commandLine, lineUtf8)) return ERROR_BAD_FORMAT;
  if (!ToUtf8(target, targetUtf8) || targetUtf8.startsWith('-')) return SE_ERR_FNF;

  int count = 0;
  g_auto(GStrv) words = nullptr;
  g_autoptr(GError) parseError = nullptr;
  if (!g_shell_parse_argv(lineUtf8.constData(), &count, &words, &parseError))
    return g_error_matches(parseError, G_SHELL_ERROR, G_SHELL_ERROR_EMPTY_STRING) ? SE_ERR_FNF : ERROR_BAD_FORMAT;

  const std::string targetText = targetUtf8.toStdString();
  std::vector<std::string> expanded;
  bool targetPlaced = false, programHoldsTarget = false;
  for (int i = 0; i < count; ++i) {
    ExpandedWord word = ExpandWord(words[i], targetText);
    if (word.heldCodes && word.text.empty() && !word.holdsTarget) continue;
    if (expanded.empty()) programHoldsTarget = word.holdsTarget;
    targetPlaced = targetPlaced || word.holdsTarget;
    expanded.push_back(std::move(word.text));
  }
  if (expanded.empty()) return SE_ERR_FNF;
  if (programHoldsTarget) return SE_ERR_ASSOCINCOMPLETE;
  if (!targetPlaced) expanded.push_back(targetText);
  arguments = std::move(expanded);
  return SHELL_ARGUMENTS_BUILT;
}
