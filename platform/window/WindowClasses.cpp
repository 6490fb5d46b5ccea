// The process's window classes: AfxRegisterWndClass names a class after
// what it holds, so that registering the same again answers the same name.

#include "platform/window/private/WindowClasses.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

using namespace WindowLayer;

namespace {

// The process's registered window classes, by name; names stay put in the map.
std::mutex classMutex;
std::map<std::wstring, WindowClass> windowClasses;

}  // namespace

const WCHAR* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  const std::wstring name = L"Afx:" + std::to_wstring(classStyle) + L":" +
                            std::to_wstring(reinterpret_cast<std::uintptr_t>(cursor)) + L":" +
                            std::to_wstring(reinterpret_cast<std::uintptr_t>(background)) + L":" +
                            std::to_wstring(reinterpret_cast<std::uintptr_t>(icon));
  std::lock_guard<std::mutex> lock(classMutex);
  auto [entry, added] = windowClasses.try_emplace(name, WindowClass{classStyle, cursor, background, icon});
  return entry->first.c_str();
}

std::optional<WindowClass> WindowLayer::RegisteredWindowClass(const WCHAR* name) {
  std::lock_guard<std::mutex> lock(classMutex);
  const auto found = windowClasses.find(name);
  if (found == windowClasses.end()) return std::nullopt;
  return found->second;
}
