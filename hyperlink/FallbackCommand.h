#pragma once
// The fallback for a target no scheme handler takes: the command line of the
// default application for HTML files, cut before its placeholder so that the
// target can go in its place as one argument.

#include <string>

// The part of a desktop-entry command line before its first quoted
// placeholder ("%u", "%U", "%f" or "%F" in double quotes) or, when it has
// none, before its first bare one; the whole line when it has neither. Field
// codes still left in that part (%i, %c, %k, the deprecated ones, a bare
// placeholder before a quoted one) stand for nothing the label can give and
// are dropped; "%%" becomes "%".
std::wstring CommandBeforePlaceholder(const std::wstring& commandLine);
