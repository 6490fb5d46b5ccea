#include "platform/window/Wnd.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <map>
#include <mutex>
#include <string>

#include "platform/window/private/WindowWidget.h"

namespace {

constexpr const char* kHandleName = "orvane-window-handle";

struct WindowClass {
  UINT style = 0;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  HICON icon = nullptr;
};

// The process's registered window classes, by name; names stay put in the map.
std::mutex classMutex;
std::map<std::wstring, WindowClass> windowClasses;

}  // namespace

// Cursors are the painter's shapes; a handle points at one of these.
struct HCURSOR__ {
  Qt::CursorShape shape;
};

namespace {
HCURSOR__ arrowCursor{Qt::ArrowCursor}, ibeamCursor{Qt::IBeamCursor}, waitCursor{Qt::WaitCursor},
    crossCursor{Qt::CrossCursor}, handCursor{Qt::PointingHandCursor};
}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, const WCHAR* name) {
  if (instance != nullptr) return nullptr;
  if (name == IDC_ARROW) return &arrowCursor;
  if (name == IDC_IBEAM) return &ibeamCursor;
  if (name == IDC_WAIT) return &waitCursor;
  if (name == IDC_CROSS) return &crossCursor;
  if (name == IDC_HAND) return &handCursor;
  return nullptr;
}

COLORREF GetSysColor(int index) {
  if (index != COLOR_BTNFACE || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
    return RGB(240, 240, 240);
  const QColor face = QGuiApplication::palette().color(QPalette::Active, QPalette::Button);
  return RGB(static_cast<BYTE>(face.red()), static_cast<BYTE>(face.green()), static_cast<BYTE>(face.blue()));
}

const WCHAR* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
  const std::wstring name = L"Afx:" + std::to_wstring(classStyle) + L":" +
                            std::to_wstring(reinterpret_cast<std::uintptr_t>(cursor)) + L":" +
                            std::to_wstring(reinterpret_cast<std::uintptr_t>(background)) + L":" +
                            std::to_wstring(reinterpret_cast<std::uintptr_t>(icon));
  std::lock_guard<std::mutex> lock(classMutex);
  auto [entry, added] = windowClasses.try_emplace(name, WindowClass{classStyle, cursor, background, icon});
  return entry->first.c_str();
}

// ---- handles

HWND__::HWND__(QWidget* widget) : QObject(widget), widget(widget) { setObjectName(QLatin1String(kHandleName)); }

HWND__::~HWND__() {
  if (owner != nullptr) owner->WindowGoing();
}

HWND HandleOfWidget(QWidget* widget) {
  if (widget == nullptr) return nullptr;
  if (auto* existing = widget->findChild<QObject*>(QLatin1String(kHandleName), Qt::FindDirectChildrenOnly))
    return static_cast<HWND>(existing);
  return new HWND__(widget);
}

QWidget* WidgetOfHandle(HWND window) {
  if (window == nullptr || window == GetDesktopWindow()) return nullptr;
  return window->widget;
}

IMPLEMENT_DYNAMIC(CWnd, CObject)

// ---- the shared part of a CWnd

struct CWnd::Shared {
  mutable std::mutex mutex;
  RECT client;                 // written by the main thread, read by any
  QPointer<QWidget> widget;    // main thread only
};

CWnd::CWnd() : shared(std::make_shared<Shared>()) {}

CWnd::~CWnd() {
  if (attached) {
    Detach();
  } else if (QWidget* widget = WidgetOfHandle(m_hWnd)) {
    // Too late for a derived OnDestroy: the derived object is already gone.
    static_cast<WindowWidget*>(widget)->Disown();
    WindowGoing();
    delete widget;
  }
}

BOOL CWnd::CreateEx(DWORD, const WCHAR* className, const WCHAR*, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID) {
  if (m_hWnd != nullptr || className == nullptr) return FALSE;
  WindowClass windowClass;
  {
    std::lock_guard<std::mutex> lock(classMutex);
    const auto found = windowClasses.find(className);
    if (found == windowClasses.end()) return FALSE;
    windowClass = found->second;
  }
  QWidget* parentWidget = parent != nullptr ? WidgetOfHandle(parent->m_hWnd) : nullptr;
  if (parent != nullptr && parentWidget == nullptr) return FALSE;

  auto* widget = new WindowWidget(this, parentWidget);
  if (windowClass.background == nullptr) {
    // No class brush: nothing erases the background, the paint handler draws it all.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setAttribute(Qt::WA_NoSystemBackground);
  }
  if (windowClass.cursor != nullptr) widget->setCursor(QCursor(windowClass.cursor->shape));
  widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  HWND handle = HandleOfWidget(widget);
  handle->owner = this;
  handle->id = id;
  m_hWnd = handle;
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    shared->widget = widget;
    shared->client = RECT{0, 0, widget->width(), widget->height()};
  }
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
  if (m_hWnd != nullptr) m_hWnd->owner = nullptr;
  m_hWnd = nullptr;
  attached = false;
}

UINT CWnd::GetDlgCtrlID() const { return m_hWnd != nullptr ? m_hWnd->id : 0; }

void CWnd::GetClientRect(LPRECT rect) const {
  if (rect == nullptr) return;
  std::lock_guard<std::mutex> lock(shared->mutex);
  *rect = shared->client;
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL) {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return;
  const bool whole = rect == nullptr;
  const QRect area = whole ? QRect() : QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1));
  // Runs on the main thread; the window may be gone by then.
  QMetaObject::invokeMethod(
      application,
      [state = shared, whole, area] {
        if (state->widget == nullptr) return;
        if (whole)
          state->widget->update();
        else
          state->widget->update(area);
      },
      Qt::QueuedConnection);
}

void CWnd::UpdateWindow() {
  if (QWidget* widget = WidgetOfHandle(m_hWnd)) widget->repaint();
}

void CWnd::SetWindowCursor(HCURSOR cursor) {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  if (widget == nullptr || cursor == nullptr) return;
  widget->setCursor(QCursor(cursor->shape));
}

BOOL CWnd::Attach(HWND window) {
  if (m_hWnd != nullptr || window == nullptr || window == GetDesktopWindow() || window->owner != nullptr)
    return FALSE;
  window->owner = this;
  m_hWnd = window;
  attached = true;
  std::lock_guard<std::mutex> lock(shared->mutex);
  shared->widget = window->widget;
  shared->client = RECT{0, 0, window->widget->width(), window->widget->height()};
  return TRUE;
}

HWND CWnd::Detach() {
  HWND window = m_hWnd;
  if (window != nullptr && attached) {
    window->owner = nullptr;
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

// ---- the widget

WindowWidget::WindowWidget(CWnd* owner, QWidget* parent) : QWidget(parent), owner(owner) {}

WindowWidget::~WindowWidget() {
  if (owner == nullptr) return;
  CWnd* going = owner;
  owner = nullptr;
  going->OnDestroy();
  going->WindowGoing();
}

void WindowWidget::paintEvent(QPaintEvent*) {
  if (owner == nullptr) return;
  QPainter painter(this);
  owner->paintContext = Gdiplus::PainterDeviceContext(painter);
  owner->painting = true;
  owner->OnPaint();
  owner->painting = false;
}

void WindowWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (owner == nullptr) return;
  {
    std::lock_guard<std::mutex> lock(owner->shared->mutex);
    owner->shared->client = RECT{0, 0, event->size().width(), event->size().height()};
  }
  owner->OnSize(SIZE_RESTORED, event->size().width(), event->size().height());
}

// ---- painting

CPaintDC::CPaintDC(CWnd* window) {
  if (window != nullptr && window->painting) m_hDC = &window->paintContext;
}
