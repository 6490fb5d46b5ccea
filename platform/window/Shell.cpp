#include "platform/window/Shell.h"

#include <gio/gio.h>

#include <QString>
#include <string_view>
#include <vector>

#include "platform/window/DesktopCommand.h"
#include "platform/window/private/Utf8.h"

namespace {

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

INT_PTR RunHandlerCommand(const std::wstring& commandLine, const std::wstring& target) {
  std::vector<std::string> arguments;
  const INT_PTR built = BuildHandlerArguments(commandLine, target, arguments);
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
