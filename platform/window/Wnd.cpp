#include "platform/window/Wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/window/Font.h"
#include "platform/window/private/DevicePixels.h"
#include "platform/window/private/DialogFont.h"
#include "platform/window/private/FontHandle.h"
#include "platform/window/private/WindowShared.h"
#include "platform/window/private/WindowAccessible.h"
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

HCURSOR CursorOfShape(Qt::CursorShape shape) {
  for (HCURSOR cursor : {&arrowCursor, &ibeamCursor, &waitCursor, &crossCursor, &handCursor})
    if (cursor->shape == shape) return cursor;
  return nullptr;
}

// The window whose OnSetCursor runs now, and what SetCursor asked for there.
struct CursorRequest {
  HWND window = nullptr;
  bool set = false;
  HCURSOR cursor = nullptr;
};
CursorRequest* cursorRequest = nullptr;  // main thread only

void ShowCursorOver(QWidget* widget, HCURSOR cursor, bool nullHides) {
  if (cursor != nullptr)
    widget->setCursor(QCursor(cursor->shape));
  else if (nullHides)
    widget->setCursor(QCursor(Qt::BlankCursor));
  else
    widget->unsetCursor();
}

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

HCURSOR SetCursor(HCURSOR cursor) {
  if (cursorRequest == nullptr) return nullptr;
  QWidget* widget = cursorRequest->window->widget;
  HCURSOR previous = widget->testAttribute(Qt::WA_SetCursor) ? CursorOfShape(widget->cursor().shape())
                                                               : cursorRequest->window->cursor;
  cursorRequest->set = true;
  cursorRequest->cursor = cursor;
  return previous;
}

BOOL PtInRect(const RECT* rect, POINT point) {
  return rect != nullptr && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
         point.y < rect->bottom;
}

namespace {

// The pointer on the screen, in device pixels of the screen it is on.
QPoint PointerPosition() {
  const QPoint pointer = QCursor::pos();
  const QScreen* screen = QGuiApplication::screenAt(pointer);
  return ToDevice(pointer, screen != nullptr ? screen->devicePixelRatio() : DeviceScale(nullptr));
}

}  // namespace

DWORD GetMessagePos() {
  const QPoint pointer = PointerPosition();
  return MAKELONG(static_cast<WORD>(pointer.x()), static_cast<WORD>(pointer.y()));
}

BOOL GetCursorPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  const QPoint pointer = PointerPosition();
  *point = POINT{pointer.x(), pointer.y()};
  return TRUE;
}

BOOL MessageBeep(UINT) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return FALSE;
  QApplication::beep();
  return TRUE;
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

// ---- the shared part of a CWnd

// ---- handles

HWND ExistingHandle(const QWidget* widget) {
  return static_cast<HWND>(widget->findChild<QObject*>(QLatin1String(kHandleName), Qt::FindDirectChildrenOnly));
}

namespace {

// The child of parent with the id; null when there is none.
HWND ChildWithId(HWND parent, UINT id) {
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

UINT KeyStateFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  UINT flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

// The virtual-key code of a key, for the keys dialogs and controls test; 0 for others.
WPARAM VirtualKey(int key) {
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) return WPARAM(key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return WPARAM(0x70 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Return: case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Menu: return 0x5D;
    default: return 0;
  }
}

POINT ToPoint(QPoint p) { return POINT{p.x(), p.y()}; }

// Qt hands an input event that a widget leaves alone on to its parent;
// Windows sends a message to one window only. The last input handled is
// remembered so that its trip up the parents is not handled again (presses
// and releases alternate, so a new event never looks like the last one).
struct InputSeen {
  QEvent::Type type = QEvent::None;
  quint64 timestamp = 0;
  QPointF where;
  int key = 0;
  bool operator==(const InputSeen&) const = default;
};
InputSeen lastInput;  // main thread only

bool HandledBefore(const QInputEvent& event, QPointF where, int key) {
  const InputSeen seen{event.type(), event.timestamp(), where, key};
  if (seen == lastInput) return true;
  lastInput = seen;
  return false;
}

// Offers a message to PreTranslateMessage of the window's object and then of
// its ancestors' objects; TRUE when one of them ate it.
bool PreTranslate(HWND window, MSG& message) {
  for (QWidget* widget = window->widget; widget != nullptr; widget = widget->parentWidget()) {
    HWND handle = ExistingHandle(widget);
    if (handle != nullptr && handle->owner != nullptr && handle->owner->PreTranslateMessage(&message)) return true;
  }
  return false;
}

}  // namespace

QPoint ClientOrigin(const QWidget* widget) { return widget->contentsRect().topLeft(); }

HWND__::HWND__(QWidget* widget) : QObject(widget), widget(widget) {
  setObjectName(QLatin1String(kHandleName));
  widget->installEventFilter(this);
}

HWND__::~HWND__() {
  if (owner != nullptr) owner->WindowGoing();
  wrapper.reset();
}

RECT HWND__::TakeClientSize() {
  const RECT client = DeviceClientSize(widget);
  for (CWnd* object : {owner, wrapper.get()}) {
    if (object == nullptr) continue;
    std::lock_guard<std::mutex> lock(object->shared->mutex);
    object->shared->client = client;
  }
  return client;
}

void HWND__::TellSize(const RECT& client) {
  toldSize = SIZE{client.right, client.bottom};
  if (owner != nullptr) owner->OnSize(SIZE_RESTORED, client.right, client.bottom);
}

void HWND__::TakeDeviceSizesAfterMove() {
  moveCheckQueued = false;
  // A handler may destroy windows, this one included: only the guarded
  // list is used from here on.
  std::vector<QPointer<QWidget>> moved{widget};
  for (QWidget* inner : widget->findChildren<QWidget*>())
    if (!inner->isWindow()) moved.emplace_back(inner);
  for (const QPointer<QWidget>& each : moved) {
    HWND handle = each != nullptr ? ExistingHandle(each) : nullptr;
    // Windows not yet told a size hear it with their first resize.
    if (handle != nullptr && handle->toldSize.cx >= 0) handle->TakeDeviceSize();
  }
}

void HWND__::TakeDeviceSize() {
  const RECT client = TakeClientSize();
  if (client.right != toldSize.cx || client.bottom != toldSize.cy) TellSize(client);
}

bool HWND__::eventFilter(QObject* watched, QEvent* event) {
  if (watched != widget) return false;
  switch (event->type()) {
    case QEvent::Resize:
      TellSize(TakeClientSize());
      return false;
    // On a screen of another scale the logical size stays and the device
    // size changes.
    case QEvent::ScreenChangeInternal:
      TakeDeviceSize();
      return false;
    // Device sizes come from rounded edges: at a fractional scale a child
    // moved within its top-level window, and every child inside it, may
    // change device size without changing logical size. Told once the
    // moves of the moment are done, never inside one.
    case QEvent::Move: {
      const double scale = DeviceScale(widget);
      if (widget->isWindow() || scale == std::floor(scale) || moveCheckQueued) return false;
      moveCheckQueued = true;
      QMetaObject::invokeMethod(this, [this] { TakeDeviceSizesAfterMove(); }, Qt::QueuedConnection);
      return false;
    }
    // A paint of another device size than the one told means a change of
    // scale that came without its event: told after the paint, so that a
    // handler that moves or repaints windows never runs inside a paint.
    case QEvent::Paint: {
      const RECT client = DeviceClientSize(widget);
      if (client.right != toldSize.cx || client.bottom != toldSize.cy)
        QMetaObject::invokeMethod(this, [this] { TakeDeviceSize(); }, Qt::QueuedConnection);
      return false;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (owner == nullptr || HandledBefore(*mouse, mouse->globalPosition(), 0)) return false;
      const QPoint deviceClient = ToDeviceClientPoint(widget, mouse->position());
      const POINT client = ToPoint(deviceClient);
      const UINT flags = KeyStateFlags(mouse->buttons(), mouse->modifiers());
      MSG message;
      message.hwnd = this;
      message.wParam = flags;
      message.lParam = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
      message.time = static_cast<DWORD>(mouse->timestamp());
      message.pt = ToPoint(DeviceClientOrigin(widget) + deviceClient);
      if (event->type() == QEvent::MouseMove) {
        message.message = WM_MOUSEMOVE;
      } else {
        const bool left = mouse->button() == Qt::LeftButton;
        const bool down = event->type() == QEvent::MouseButtonPress;
        if (!left && mouse->button() != Qt::RightButton) return false;
        message.message = left ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP) : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
      }
      if (PreTranslate(this, message)) return true;
      // The object may have let the window go in PreTranslateMessage.
      if (owner == nullptr) return false;
      if (message.message == WM_MOUSEMOVE) {
        CursorRequest request{this};
        CursorRequest* outer = std::exchange(cursorRequest, &request);
        const BOOL handled = owner->OnSetCursor(owner, HTCLIENT, WM_MOUSEMOVE);
        cursorRequest = outer;
        if (!handled)
          ShowCursorOver(widget, cursor, false);
        else if (request.set)
          ShowCursorOver(widget, request.cursor, true);
        if (owner != nullptr) owner->OnMouseMove(flags, client);
      } else if (message.message == WM_LBUTTONDOWN) {
        owner->OnLButtonDown(flags, client);
      } else if (message.message == WM_LBUTTONUP) {
        owner->OnLButtonUp(flags, client);
      }
      return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (HandledBefore(*key, QPointF(), key->key())) return false;
      MSG message;
      message.hwnd = this;
      message.message = event->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
      message.wParam = VirtualKey(key->key());
      message.time = static_cast<DWORD>(key->timestamp());
      message.pt = ToPoint(PointerPosition());
      return PreTranslate(this, message);
    }
    default:
      return false;
  }
}

HWND HandleOfWidget(QWidget* widget) {
  if (widget == nullptr) return nullptr;
  if (HWND existing = ExistingHandle(widget)) return existing;
  return new HWND__(widget);
}

QWidget* WidgetOfHandle(HWND window) {
  if (window == nullptr || window == GetDesktopWindow()) return nullptr;
  return window->widget;
}

LONG GetWindowLong(HWND window, int index) {
  QWidget* widget = WidgetOfHandle(window);
  if (widget == nullptr) return 0;
  if (index == GWL_ID) return static_cast<LONG>(window->id);
  if (index != GWL_STYLE) return 0;
  const bool visible = widget->isWindow() ? widget->isVisible() : widget->isVisibleTo(widget->parentWidget());
  return static_cast<LONG>(window->style | (visible ? WS_VISIBLE : 0));
}

LONG SetWindowLong(HWND window, int index, LONG value) {
  if (WidgetOfHandle(window) == nullptr) return 0;
  const LONG previous = GetWindowLong(window, index);
  if (index == GWL_ID)
    window->id = static_cast<UINT>(value);
  else if (index == GWL_STYLE) {
    const DWORD style = static_cast<DWORD>(value);
    // A control that becomes a tab stop is reached by Tab; one that stops
    // being one, not.
    if ((style ^ window->style) & WS_TABSTOP)
      window->widget->setFocusPolicy(style & WS_TABSTOP ? Qt::TabFocus : Qt::NoFocus);
    window->style = style & ~WS_VISIBLE;
  }
  return previous;
}

void WindowAccess::Going(HWND window) {
  if (window == nullptr || window->owner == nullptr) return;
  CWnd* going = window->owner;
  going->OnDestroy();
  going->WindowGoing();
}

void WindowAccess::BindPaintContext(CDC& dc, QPainter* painter, double painterScale, HWND window) {
  dc.Bind(painter, painterScale, window->widget, window->font.lock());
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
  WindowClass windowClass;
  {
    std::lock_guard<std::mutex> lock(classMutex);
    const auto found = windowClasses.find(className);
    if (found == windowClasses.end()) return FALSE;
    windowClass = found->second;
  }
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

UINT CWnd::GetDlgCtrlID() const { return m_hWnd != nullptr ? m_hWnd->id : 0; }

void CWnd::GetClientRect(LPRECT rect) const {
  if (rect == nullptr) return;
  std::lock_guard<std::mutex> lock(shared->mutex);
  *rect = shared->client;
}

void CWnd::UpdateWindow() {
  if (QWidget* widget = WidgetOfHandle(m_hWnd)) widget->repaint();
}

void CWnd::SetWindowCursor(HCURSOR cursor) {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  if (widget == nullptr || cursor == nullptr) return;
  m_hWnd->cursor = cursor;
  widget->setCursor(QCursor(cursor->shape));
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

// ---- binding a control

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

// ---- timers

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void* callbackMustBeNull) {
  if (WidgetOfHandle(m_hWnd) == nullptr || id == 0 || callbackMustBeNull != nullptr) return 0;
  constexpr UINT kShortest = 10;
  constexpr UINT kLongest = 0x7FFFFFFF;
  QTimer*& timer = m_hWnd->timers[id];
  if (timer == nullptr) {
    timer = new QTimer(m_hWnd);
    HWND window = m_hWnd;
    QObject::connect(timer, &QTimer::timeout, window, [window, id] {
      if (window->owner != nullptr) window->owner->OnTimer(id);
    });
  }
  timer->start(static_cast<int>(std::clamp(elapseMs, kShortest, kLongest)));
  return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
  if (m_hWnd == nullptr) return FALSE;
  const auto found = m_hWnd->timers.find(id);
  if (found == m_hWnd->timers.end()) return FALSE;
  QTimer* timer = found->second;
  m_hWnd->timers.erase(found);
  timer->stop();
  // OnTimer may be killing the very timer that called it.
  timer->deleteLater();
  return TRUE;
}

// ---- family and geometry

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

void CWnd::GetWindowRect(LPRECT rect) const {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  if (rect == nullptr) return;
  if (widget == nullptr) {
    *rect = RECT{};
    return;
  }
  *rect = DeviceWindowRect(widget);
}

void CWnd::ClientToScreen(LPPOINT point) const {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  if (point == nullptr || widget == nullptr) return;
  *point = ToPoint(DeviceClientOrigin(widget) + QPoint(point->x, point->y));
}

void CWnd::ClientToScreen(LPRECT rect) const {
  if (rect == nullptr) return;
  POINT topLeft{rect->left, rect->top}, bottomRight{rect->right, rect->bottom};
  ClientToScreen(&topLeft);
  ClientToScreen(&bottomRight);
  *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::ScreenToClient(LPPOINT point) const {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  if (point == nullptr || widget == nullptr) return;
  *point = ToPoint(QPoint(point->x, point->y) - DeviceClientOrigin(widget));
}

void CWnd::ScreenToClient(LPRECT rect) const {
  if (rect == nullptr) return;
  POINT topLeft{rect->left, rect->top}, bottomRight{rect->right, rect->bottom};
  ScreenToClient(&topLeft);
  ScreenToClient(&bottomRight);
  *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

namespace {

// The window rectangle in its parent's client coordinates (a top-level
// window's on the screen), in logical pixels.
QRect WindowRectInParent(const QWidget* widget) {
  if (widget->isWindow()) return widget->frameGeometry();
  return widget->geometry().translated(-ClientOrigin(widget->parentWidget()));
}

// The widget's parent for placing it: null for a top-level window, which is
// placed on the screen.
const QWidget* PlacingParent(const QWidget* widget) { return widget->isWindow() ? nullptr : widget->parentWidget(); }

// The window rectangle in its parent's client coordinates (a top-level
// window's on the screen), in device pixels.
RECT DeviceRectInParent(const QWidget* widget) {
  const QWidget* parent = PlacingParent(widget);
  return MovedBy(DeviceWindowRect(widget), parent != nullptr ? -DeviceClientOrigin(parent) : QPoint());
}

// Places the window at windowRect, in logical pixels as WindowRectInParent.
void PlaceWindow(QWidget* widget, const QRect& windowRect) {
  const int width = std::max(0, windowRect.width()), height = std::max(0, windowRect.height());
  if (widget->isWindow()) {
    const QSize frame = widget->frameGeometry().size() - widget->size();
    widget->move(windowRect.topLeft());
    widget->resize(std::max(0, width - frame.width()), std::max(0, height - frame.height()));
  } else {
    widget->setGeometry(QRect(windowRect.topLeft() + ClientOrigin(widget->parentWidget()), QSize(width, height)));
  }
  // A hidden widget hears of its new size only when shown; the window's
  // client rectangle answers it now.
  HandleOfWidget(widget)->TakeClientSize();
}

}  // namespace

void CWnd::MoveWindow(int x, int y, int w, int h, BOOL) {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  if (widget == nullptr) return;
  const RECT device{x, y, SaturatedSum(x, std::max(0, w)), SaturatedSum(y, std::max(0, h))};
  PlaceWindow(widget, ToLogicalRectIn(PlacingParent(widget), device, DeviceScale(widget)));
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect != nullptr) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  if (widget == nullptr) return FALSE;
  // What the flags keep stays exactly as it is in logical pixels: a move
  // never resizes, a resize never moves.
  QRect target = WindowRectInParent(widget);
  const RECT now = DeviceRectInParent(widget);
  const int left = (flags & SWP_NOMOVE) ? now.left : x, top = (flags & SWP_NOMOVE) ? now.top : y;
  const RECT asked{left, top, SaturatedSum(left, std::max(0, cx)), SaturatedSum(top, std::max(0, cy))};
  const QRect placed = ToLogicalRectIn(PlacingParent(widget), asked, DeviceScale(widget));
  if (!(flags & SWP_NOMOVE)) target.moveTo(placed.topLeft());
  if (!(flags & SWP_NOSIZE)) target.setBottomRight(placed.bottomRight());
  if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) PlaceWindow(widget, target);
  if (!(flags & SWP_NOZORDER)) {
    QWidget* below = insertAfter != nullptr ? WidgetOfHandle(insertAfter->m_hWnd) : nullptr;
    if (below != nullptr && below != widget)
      widget->stackUnder(below);
    else if (insertAfter == nullptr)
      widget->raise();
  }
  if (flags & SWP_SHOWWINDOW) widget->show();
  if (flags & SWP_HIDEWINDOW) widget->hide();
  return TRUE;
}

BOOL CWnd::ShowWindow(int command) {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  if (widget == nullptr) return FALSE;
  const BOOL wasVisible = (GetWindowLong(m_hWnd, GWL_STYLE) & static_cast<LONG>(WS_VISIBLE)) != 0;
  if (command == SW_HIDE)
    widget->hide();
  else
    widget->show();
  return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  return widget != nullptr && widget->isVisible();
}

// ---- text, style and font

void CWnd::SetWindowText(const WCHAR* text) {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  if (widget == nullptr) return;
  const QString value = text != nullptr ? QString::fromWCharArray(text) : QString();
  if (auto* label = qobject_cast<QLabel*>(widget))
    label->setText(value);
  else if (auto* button = qobject_cast<QAbstractButton*>(widget))
    button->setText(value);
  else
    widget->setWindowTitle(value);
}

void CWnd::GetWindowText(std::wstring& text) const {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  QString value;
  if (widget == nullptr)
    value.clear();
  else if (auto* label = qobject_cast<QLabel*>(widget))
    value = label->text();
  else if (auto* button = qobject_cast<QAbstractButton*>(widget))
    value = button->text();
  else
    value = widget->windowTitle();
  text = value.toStdWString();
}

int CWnd::GetWindowText(WCHAR* buffer, int size) const {
  if (buffer == nullptr || size <= 0) return 0;
  std::wstring text;
  GetWindowText(text);
  const int count = static_cast<int>(std::min<std::size_t>(text.size(), static_cast<std::size_t>(size - 1)));
  std::copy_n(text.begin(), count, buffer);
  buffer[count] = 0;
  return count;
}

int CWnd::GetWindowTextLength() const {
  std::wstring text;
  GetWindowText(text);
  return static_cast<int>(text.size());
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLong(m_hWnd, GWL_STYLE)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  if (WidgetOfHandle(m_hWnd) == nullptr) return FALSE;
  SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>((GetStyle() & ~remove) | add));
  return TRUE;
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  if (widget == nullptr) return;
  const std::shared_ptr<HFONT__> handle = font != nullptr ? FontAccess::Of(*font) : nullptr;
  m_hWnd->font = handle;
  widget->setFont(handle != nullptr ? QFontFor(*handle, widget) : DialogFont(widget));
  if (redraw) widget->update();
}

CFont* CWnd::GetFont() const {
  if (m_hWnd == nullptr) return nullptr;
  const std::shared_ptr<HFONT__> handle = m_hWnd->font.lock();
  return handle != nullptr ? handle->object : nullptr;
}

// ---- default handlers

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
UINT CWnd::AccessibleRole() const { return 0; }
std::wstring CWnd::AccessibleName() const {
  std::wstring text;
  GetWindowText(text);
  return text;
}
std::wstring CWnd::AccessibleDescription() const { return {}; }
BOOL CWnd::AccessibleValue(double*, double*, double*) const { return FALSE; }
BOOL CWnd::AccessibleHasDefaultAction() const { return FALSE; }
void CWnd::AccessibleDoDefaultAction() {}
void CWnd::OnTimer(UINT_PTR) {}
void CWnd::OnMouseMove(UINT, POINT) {}
void CWnd::OnLButtonDown(UINT, POINT) {}
void CWnd::OnLButtonUp(UINT, POINT) {}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }
BOOL CWnd::OnEraseBkgnd(CDC*) { return FALSE; }

// ---- the widget

WindowWidget::WindowWidget(QWidget* parent) : QWidget(parent) { HandleOfWidget(this); }

WindowWidget::~WindowWidget() { WindowAccess::Going(ExistingHandle(this)); }

void WindowWidget::paintEvent(QPaintEvent*) {
  HWND handle = ExistingHandle(this);
  CWnd* owner = handle != nullptr ? handle->owner : nullptr;
  if (owner == nullptr) return;
  QPainter painter(this);
  const double scale = DeviceScale(this);
  if (scale == 1.0) {
    PaintThrough(painter, *owner);
    return;
  }
  // The handlers paint in device pixels: into a picture of the client area's
  // device size, laid on the screen one pixel to one device pixel.
  const RECT client = DeviceClientSize(this);
  QImage picture(client.right, client.bottom, QImage::Format_ARGB32_Premultiplied);
  if (picture.isNull()) return;
  picture.fill(Qt::transparent);
  {
    QPainter devicePainter(&picture);
    PaintThrough(devicePainter, *owner);
  }
  picture.setDevicePixelRatio(scale);
  painter.drawImage(ClientOrigin(this), picture);
}

void WindowWidget::PaintThrough(QPainter& painter, CWnd& owner) {
  HWND handle = ExistingHandle(this);
  {
    CDC eraser;
    WindowAccess::BindPaintContext(eraser, &painter, 1.0, handle);
    WindowAccess::EraseBackground(owner, eraser);
  }
  owner.paintContext = Gdiplus::PainterDeviceContext(painter);
  owner.painting = true;
  owner.OnPaint();
  owner.painting = false;
}

// ---- painting

CPaintDC::CPaintDC(CWnd* window) {
  if (window == nullptr || !window->painting) return;
  WindowAccess::BindPaintContext(*this, window->paintContext.painter, 1.0, window->m_hWnd);
  m_hDC = &window->paintContext;
}
