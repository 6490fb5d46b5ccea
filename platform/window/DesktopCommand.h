#pragma once
// A desktop entry's command line (its Exec value) expanded for one target,
// as the desktop-entry rules expand it: the line is split into words first
// (quotes and backslashes as a shell reads them, by GLib's
// g_shell_parse_argv; nothing is expanded or run by a shell), then each
// field code is replaced inside its own word:
//   %%                     a literal %, read before any field code, so
//                          "%%u" is the text %u
//   %u %U %f %F            the target, whole, inside the word it stands in
//                          ("--url=%u" gives "--url=TARGET"); a line with
//                          more than one gets the target at each
//   %i %c %k, and the deprecated %d %D %n %N %v %m
//                          nothing: the label has no icon, name or entry
//                          file to give
//   % before another character, or at the end of a word: kept as written
// A word that held field codes and expands to nothing is left out. When the
// line has no %u, %U, %f or %F at all, the target is appended as one more
// word. The target is never split, and never becomes the program word; a
// line that hands a later word to another program as its program
// ("env %u", "sh -c %u") runs what its author wrote.

#include <string>
#include <vector>

#include "platform/window/Shell.h"

// The arguments a handler with this command line is started with for the
// target, in UTF-8, the program first. Answers SHELL_ARGUMENTS_BUILT, or,
// with arguments left empty, for the first of these in this order:
//   a command line that holds a NUL                     ERROR_BAD_FORMAT (11)
//   a target that holds a NUL, or that starts with '-'
//   (on its own it would read as an option)             SE_ERR_FNF (2)
//   an empty command line, or one of blanks only        SE_ERR_FNF (2)
//   a command line that cannot be split                 ERROR_BAD_FORMAT (11)
//   one whose words all expand to nothing               SE_ERR_FNF (2)
//   a command line whose program word would hold the
//   target                                              SE_ERR_ASSOCINCOMPLETE (27)
INT_PTR BuildHandlerArguments(const std::wstring& commandLine, const std::wstring& target,
                              std::vector<std::string>& arguments);
