// A CWnd's binding to its window: creating one of a registered class,
// attaching to or subclassing one made elsewhere, destroying it, and
// forgetting it when the window goes first.

#include "platform/window/Wnd.h"

#include <QCursor>
#include <mutex>
#include <optional>

#include "platform/window/private/Cursors.h"
#include "platform/window/private/DevicePixels.h"
#include "platform/window/private/WindowAccessible.h"
#include "platform/window/private/WindowClasses.h"
#include "platform/window/private/WindowShared.h"
#include "platform/window/private/WindowWidget.h"

using namespace WindowLayer;

void WindowAccess::Going(HWND window) {
  if (window == nullptr || window->owner == nullptr) return;
  CWnd* going = window->owner;
  going->OnDestroy();
  going->WindowGoing();
}

IMPLEMENT_DYNAMIC(CWnd, CObject)

CWnd::CWnd() : shared(std::make_shared<Shared>()) {}

CWnd::~CWnd() {
  if (attached) {
    Detach();
  } else if (QWidget* widget = WidgetOfHandle(m_hWnd)) {
    // Too late for a derived OnDestroy: the derived object is already gone.
    WindowGoing();
    delete widget;
  }
}

void CWnd::Bind(HWND window, bool notOurs) {
  m_hWnd = window;
  attached = notOurs;
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->widget = window->widget;
    shared->client = DeviceClientSize(window->widget);
  }
  DescribeWindowForAccessibility(window);
}

BOOL CWnd::CreateEx(DWORD, const WCHAR* className, const WCHAR*, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID) {
  if (m_hWnd != nullptr || className == nullptr) return FALSE;
  const std::optional<WindowClass> registered = RegisteredWindowClass(className);
  if (!registered) return FALSE;
  const WindowClass& windowClass = *registered;
  QWidget* parentWidget = parent != nullptr ? WidgetOfHandle(parent->m_hWnd) : nullptr;
  if (parent != nullptr && parentWidget == nullptr) return FALSE;

  auto* widget = new WindowWidget(parentWidget);
  if (windowClass.background == nullptr) {
    // No class brush: nothing erases the background, the paint handler draws it all.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setAttribute(Qt::WA_NoSystemBackground);
  }
  widget->setMouseTracking(true);
  if (windowClass.cursor != nullptr) widget->setCursor(QCursor(windowClass.cursor->shape));
  const QPoint origin = parentWidget != nullptr ? ClientOrigin(parentWidget) : QPoint();
  widget->setGeometry(ToLogicalRectIn(parentWidget, rect, DeviceScale(parentWidget)).translated(origin));
  HWND handle = HandleOfWidget(widget);
  handle->owner = this;
  handle->id = id;
  handle->style = style & ~WS_VISIBLE;
  handle->cursor = windowClass.cursor;
  Bind(handle, false);
  if (style & WS_VISIBLE) widget->show();
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  if (widget == nullptr) return FALSE;
  if (attached) return FALSE;  // not ours to destroy
  delete widget;  // its destructor runs OnDestroy
  return TRUE;
}

void CWnd::WindowGoing() {
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->widget = nullptr;
  }
  if (m_hWnd != nullptr && m_hWnd->owner == this) m_hWnd->owner = nullptr;
  m_hWnd = nullptr;
  attached = false;
}

BOOL CWnd::Attach(HWND window) {
  if (m_hWnd != nullptr || window == nullptr || window == GetDesktopWindow() || window->owner != nullptr)
    return FALSE;
  window->owner = this;
  Bind(window, true);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND window = m_hWnd;
  if (window != nullptr && attached) {
    if (window->owner == this) window->owner = nullptr;
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->widget = nullptr;
  }
  m_hWnd = nullptr;
  attached = false;
  return window;
}

CWnd* CWnd::FromHandle(HWND window) {
  return window != nullptr && window != GetDesktopWindow() ? window->owner : nullptr;
}

// ---- binding a control of a dialog

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (parent == nullptr) return FALSE;
  HWND control = ChildWithId(parent->m_hWnd, id);
  return control != nullptr && SubclassWindow(control);
}

BOOL CWnd::SubclassWindow(HWND window) {
  if (m_hWnd != nullptr || WidgetOfHandle(window) == nullptr || window->owner != nullptr) return FALSE;
  window->owner = this;
  Bind(window, false);
  window->widget->setMouseTracking(true);
  PreSubclassWindow();
  return TRUE;
}

