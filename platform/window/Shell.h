#pragma once
// Opening a target the way the desktop does, and running a program with one
// argument, on GIO and GLib. Never through a shell.
//
// Main thread only (GIO reads the desktop's handler database there; children
// are reaped by GLib).

#include <string>

#include "platform/window/WinUser.h"

// Results of ShellExecute at or below 32 (failures), and of
// RunHandlerCommand and BuildHandlerArguments below 32.
inline constexpr INT_PTR SE_ERR_OUT_OF_RESOURCES = 0;
inline constexpr INT_PTR SE_ERR_FNF = 2;            // not found
inline constexpr INT_PTR SE_ERR_PNF = 3;            // path not found
inline constexpr INT_PTR SE_ERR_ACCESSDENIED = 5;   // access denied
inline constexpr INT_PTR SE_ERR_OOM = 8;            // out of memory
inline constexpr INT_PTR ERROR_BAD_FORMAT = 11;     // not a program that can run
inline constexpr INT_PTR SE_ERR_SHARE = 26;
inline constexpr INT_PTR SE_ERR_ASSOCINCOMPLETE = 27;
inline constexpr INT_PTR SE_ERR_DDETIMEOUT = 28;
inline constexpr INT_PTR SE_ERR_DDEFAIL = 29;
inline constexpr INT_PTR SE_ERR_DDEBUSY = 30;
inline constexpr INT_PTR SE_ERR_NOASSOC = 31;       // no handler
inline constexpr INT_PTR SE_ERR_DLLNOTFOUND = 32;
// What both answer when the program was started.
inline constexpr INT_PTR SHELL_STARTED = 33;
// What BuildHandlerArguments answers when the arguments are built (above 32:
// success, as the other two have it).
inline constexpr INT_PTR SHELL_ARGUMENTS_BUILT = 33;

// The "open" verb (verb null or L"open"): hands the target, a URI, to the
// desktop's default handler for its scheme (g_app_info_launch_default_for_uri,
// no launch context, so no session bus is needed; the mailto: scheme is a
// scheme like any other). Parameters and directory must be null; the window
// and show command are not used. Answers SHELL_STARTED once the handler was
// started (not when it has finished), otherwise:
//   no handler for the scheme, or no scheme             SE_ERR_NOASSOC (31)
//   the handler's program or the target is not found    SE_ERR_FNF (2)
//   access to the program is denied                     SE_ERR_ACCESSDENIED (5)
//   out of memory                                       SE_ERR_OOM (8)
//   an empty or null target, or one holding a NUL       SE_ERR_FNF (2)
//   another verb, or parameters or a directory given    SE_ERR_NOASSOC (31)
//   any other failure (a handler entry whose command
//   cannot be run as written, a launch refused ...)     SE_ERR_ASSOCINCOMPLETE (27)
INT_PTR ShellExecute(HWND window, const WCHAR* verb, const WCHAR* target, const WCHAR* parameters,
                     const WCHAR* directory, int show);

// The command line of the desktop's default application for a content type
// (e.g. L"text/html"), as its desktop entry writes it, field codes (%u, %U,
// %f, %F, ...) included. FALSE (command left empty) when there is none.
BOOL QueryDefaultCommandForType(const WCHAR* contentType, std::wstring& command);

// Starts the handler whose desktop-entry command line is given, for the
// target: the arguments are BuildHandlerArguments' (DesktopCommand.h), the
// program is looked up on PATH (g_spawn_async), and there is no length
// limit beyond the system's. Answers SHELL_STARTED, or BuildHandlerArguments'
// failure, or:
//   program not found                         SE_ERR_FNF (2)
//   a part of its path is not a folder        SE_ERR_PNF (3)
//   access denied                             SE_ERR_ACCESSDENIED (5)
//   not a program this system can run         ERROR_BAD_FORMAT (11)
//   out of memory or any other failure        SE_ERR_OUT_OF_RESOURCES (0)
INT_PTR RunHandlerCommand(const std::wstring& commandLine, const std::wstring& target);
