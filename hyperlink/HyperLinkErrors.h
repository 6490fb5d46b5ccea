#pragma once
// The texts a link shows when its target cannot be opened.

#include <string>

#include "platform/window/WinUser.h"

// The first line of the box, its blank line included.
inline constexpr const wchar_t* kOpenErrorHeading = L"Unable to open hyperlink:\n\n";

// The message for a failed open's result (Shell.h's codes 0 to 32); any
// other number gives "Unknown Error (<number>) occurred.".
std::wstring OpenErrorText(INT_PTR result);
