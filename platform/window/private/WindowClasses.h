#pragma once
// Private to the window layer: the window classes that AfxRegisterWndClass
// registers and CWnd::CreateEx makes windows of.

#include <optional>

#include "platform/window/WinUser.h"

// What only the window layer's own files call, kept out of the global
// namespace of the installed library.
namespace WindowLayer {

struct WindowClass {
  UINT style = 0;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  HICON icon = nullptr;
};

// The class registered under the name; none when no class has it. Any thread.
std::optional<WindowClass> RegisteredWindowClass(const WCHAR* name);

}  // namespace WindowLayer
