// A window's family: its id among its parent's children, the child with an
// id and the parent, as objects of the layer even for windows without one.

#include "platform/window/Wnd.h"

#include <memory>

#include "platform/window/private/WindowWidget.h"

using namespace WindowLayer;

HWND WindowLayer::ChildWithId(HWND parent, UINT id) {
  QWidget* parentWidget = WidgetOfHandle(parent);
  if (parentWidget == nullptr) return nullptr;
  for (QObject* child : parentWidget->children()) {
    auto* childWidget = qobject_cast<QWidget*>(child);
    if (childWidget == nullptr) continue;
    HWND handle = ExistingHandle(childWidget);
    if (handle != nullptr && handle->id == id) return handle;
  }
  return nullptr;
}

namespace {

// The layer's object for a window: its own, else a wrapper kept with the window.
CWnd* ObjectOf(HWND window) {
  if (window == nullptr) return nullptr;
  if (window->owner != nullptr) return window->owner;
  if (window->wrapper == nullptr) {
    window->wrapper = std::make_unique<CWnd>();
    WindowAccess::Wrap(*window->wrapper, window);
  }
  return window->wrapper.get();
}

}  // namespace

void WindowAccess::Wrap(CWnd& wrapper, HWND window) { wrapper.Bind(window, true); }

CWnd* CWnd::GetDlgItem(int id) const { return ObjectOf(ChildWithId(m_hWnd, static_cast<UINT>(id))); }

CWnd* CWnd::GetParent() const {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  if (widget == nullptr || widget->isWindow()) return nullptr;
  return ObjectOf(HandleOfWidget(widget->parentWidget()));
}

UINT CWnd::GetDlgCtrlID() const { return m_hWnd != nullptr ? m_hWnd->id : 0; }
