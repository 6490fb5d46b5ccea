#pragma once
// Opening a target the way the desktop does, and running a program with one
// argument, on GIO and GLib. Never through a shell.
//
// Main thread only (GIO reads the desktop's handler database there; children
// are reaped by GLib).

#include <string>
#include <vector>

#include "platform/window/WinUser.h"

// Results of ShellExecute at or below 32 (failures), and of
// RunCommandWithArgument and BuildCommandArguments below 32.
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
// What BuildCommandArguments answers when the arguments are built (above 32:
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

// Runs a program: command is split into arguments by GLib's shell-syntax
// parser (g_shell_parse_argv; quotes and backslashes as a shell reads them,
// nothing expanded or run by a shell), argument is appended as one single
// argument whatever it holds, and the first argument is looked up on PATH
// (g_spawn_async). There is no length limit beyond the system's. Answers
// SHELL_STARTED, or:
//   an empty command                          SE_ERR_FNF (2)
//   a command that cannot be split            ERROR_BAD_FORMAT (11)
//   an argument that holds a NUL, or that
//   starts with '-' (it would read as an option)  SE_ERR_FNF (2)
//   program not found                         SE_ERR_FNF (2)
//   a part of its path is not a folder        SE_ERR_PNF (3)
//   access denied                             SE_ERR_ACCESSDENIED (5)
//   not a program this system can run         ERROR_BAD_FORMAT (11)
//   out of memory or any other failure        SE_ERR_OUT_OF_RESOURCES (0)
INT_PTR RunCommandWithArgument(const std::wstring& command, const std::wstring& argument);

// The arguments RunCommandWithArgument starts its program with, in UTF-8:
// the words g_shell_parse_argv splits the command into, then the argument,
// whole, as the last one. Nothing is looked up or run. Answers
// SHELL_ARGUMENTS_BUILT with the arguments, or, with arguments left empty:
//   an empty command, or one of blanks only         SE_ERR_FNF (2)
//   a command that holds a NUL or cannot be split   ERROR_BAD_FORMAT (11)
//   an argument that holds a NUL, or that starts
//   with '-' (it would read as an option)           SE_ERR_FNF (2)
INT_PTR BuildCommandArguments(const std::wstring& command, const std::wstring& argument,
                              std::vector<std::string>& arguments);
