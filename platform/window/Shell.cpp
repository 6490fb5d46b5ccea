#include "platform/window/Shell.h"

#include <gio/gio.h>

#include <QString>
#include <string_view>

namespace {

// UTF-8 for GLib; false for text holding a NUL, which C strings would cut short.
bool ToUtf8(const std::wstring& text, QByteArray& utf8) {
  if (text.find(L'\0') != std::wstring::npos) return false;
  utf8 = QString::fromStdWString(text).toUtf8();
  return true;
}

INT_PTR ResultOfLaunchError(const GError* error) {
  if (error == nullptr) return SE_ERR_ASSOCINCOMPLETE;
  if (error->domain == G_IO_ERROR) {
    switch (error->code) {
      case G_IO_ERROR_NOT_SUPPORTED: return SE_ERR_NOASSOC;  // GIO's "no application"
      case G_IO_ERROR_NOT_FOUND: return SE_ERR_FNF;
      case G_IO_ERROR_PERMISSION_DENIED: return SE_ERR_ACCESSDENIED;
      default: return SE_ERR_ASSOCINCOMPLETE;
    }
  }
  if (error->domain == G_SPAWN_ERROR) {
    switch (error->code) {
      case G_SPAWN_ERROR_NOENT: return SE_ERR_FNF;
      case G_SPAWN_ERROR_ACCES:
      case G_SPAWN_ERROR_PERM: return SE_ERR_ACCESSDENIED;
      case G_SPAWN_ERROR_NOMEM: return SE_ERR_OOM;
      default: return SE_ERR_ASSOCINCOMPLETE;
    }
  }
  return SE_ERR_ASSOCINCOMPLETE;
}

INT_PTR ResultOfSpawnError(const GError* error) {
  if (error == nullptr || error->domain != G_SPAWN_ERROR) return SE_ERR_OUT_OF_RESOURCES;
  switch (error->code) {
    case G_SPAWN_ERROR_NOENT: return SE_ERR_FNF;
    case G_SPAWN_ERROR_NOTDIR: return SE_ERR_PNF;
    case G_SPAWN_ERROR_ACCES:
    case G_SPAWN_ERROR_PERM: return SE_ERR_ACCESSDENIED;
    case G_SPAWN_ERROR_NOEXEC:
    case G_SPAWN_ERROR_ISDIR:
    case G_SPAWN_ERROR_LIBBAD: return ERROR_BAD_FORMAT;
    default: return SE_ERR_OUT_OF_RESOURCES;
  }
}

}  // namespace

INT_PTR ShellExecute(HWND, const WCHAR* verb, const WCHAR* target, const WCHAR* parameters, const WCHAR* directory,
                     int) {
  if (verb != nullptr && std::wstring_view(verb) != L"open") return SE_ERR_NOASSOC;
  if (parameters != nullptr || directory != nullptr) return SE_ERR_NOASSOC;
  QByteArray uri;
  if (target == nullptr || *target == 0 || !ToUtf8(target, uri)) return SE_ERR_FNF;
  g_autoptr(GError) error = nullptr;
  if (g_app_info_launch_default_for_uri(uri.constData(), nullptr, &error)) return SHELL_STARTED;
  return ResultOfLaunchError(error);
}

BOOL QueryDefaultCommandForType(const WCHAR* contentType, std::wstring& command) {
  command.clear();
  QByteArray type;
  if (contentType == nullptr || !ToUtf8(contentType, type)) return FALSE;
  g_autoptr(GAppInfo) application = g_app_info_get_default_for_type(type.constData(), FALSE);
  if (application == nullptr) return FALSE;
  const char* commandLine = g_app_info_get_commandline(application);
  if (commandLine == nullptr) return FALSE;
  command = QString::fromUtf8(commandLine).toStdWString();
  return TRUE;
}

INT_PTR BuildCommandArguments(const std::wstring& command, const std::wstring& argument,
                              std::vector<std::string>& arguments) {
  arguments.clear();
  QByteArray commandUtf8, argumentUtf8;
  if (!ToUtf8(command, commandUtf8)) return ERROR_BAD_FORMAT;
  if (!ToUtf8(argument, argumentUtf8) || argumentUtf8.startsWith('-')) return SE_ERR_FNF;

  int count = 0;
  g_auto(GStrv) words = nullptr;
  g_autoptr(GError) parseError = nullptr;
  if (!g_shell_parse_argv(commandUtf8.constData(), &count, &words, &parseError))
    return g_error_matches(parseError, G_SHELL_ERROR, G_SHELL_ERROR_EMPTY_STRING) ? SE_ERR_FNF : ERROR_BAD_FORMAT;

  arguments.assign(words, words + count);
  arguments.push_back(argumentUtf8.toStdString());
  return SHELL_ARGUMENTS_BUILT;
}

INT_PTR RunCommandWithArgument(const std::wstring& command, const std::wstring& argument) {
  std::vector<std::string> arguments;
  const INT_PTR built = BuildCommandArguments(command, argument, arguments);
  if (built != SHELL_ARGUMENTS_BUILT) return built;

  std::vector<char*> argv;
  for (std::string& word : arguments) argv.push_back(word.data());
  argv.push_back(nullptr);

  g_autoptr(GError) spawnError = nullptr;
  // Without G_SPAWN_DO_NOT_REAP_CHILD, GLib leaves no child behind to reap.
  if (g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &spawnError))
    return SHELL_STARTED;
  return ResultOfSpawnError(spawnError);
}
