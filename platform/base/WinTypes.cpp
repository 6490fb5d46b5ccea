#include "platform/base/WinTypes.h"

namespace {
// Only its address matters: it makes the desktop handle unique.
char desktopWindowTag;
}  // namespace

HWND GetDesktopWindow() { return reinterpret_cast<HWND>(&desktopWindowTag); }
