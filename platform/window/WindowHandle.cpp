// The handle of a window: a child object of its widget that tells the bound
// object of the widget's sizes and input, and the handle functions
// (HandleOfWidget, WidgetOfHandle, GetWindowLong, SetWindowLong,
// GetDpiForWindow).

#include "platform/window/private/WindowWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "platform/window/private/Cursors.h"
#include "platform/window/private/DevicePixels.h"
#include "platform/window/private/InputTranslation.h"
#include "platform/window/private/WindowShared.h"

using namespace WindowLayer;

namespace {

constexpr const char* kHandleName = "orvane-window-handle";

}  // namespace

HWND ExistingHandle(const QWidget* widget) {
  return static_cast<HWND>(widget->findChild<QObject*>(QLatin1String(kHandleName), Qt::FindDirectChildrenOnly));
}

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
        ShowCursorChosenBy(this, [this] { return owner->OnSetCursor(owner, HTCLIENT, WM_MOUSEMOVE); });
        if (owner != nullptr) owner->OnMouseMove(flags, client);
      } else if (message.message == WM_LBUTTONDOWN) {
        owner->OnLButtonDown(flags, client);
      } else if (message.message == WM_LBUTTONUP) {
        owner->OnLButtonUp(flags, client);
      }
      return false;
    }
    case QEvent::Wheel: {
      auto* wheel = static_cast<QWheelEvent*>(event);
      if (HandledBefore(*wheel, wheel->globalPosition(), 0)) return false;
      const int turn = std::clamp(wheel->angleDelta().y(), -32768, 32767);
      if (turn == 0) return false;  // a sideways scroll
      const UINT flags = KeyStateFlags(wheel->buttons(), wheel->modifiers());
      MSG message;
      message.hwnd = this;
      message.message = WM_MOUSEWHEEL;
      message.wParam = MAKELONG(static_cast<WORD>(flags), static_cast<WORD>(static_cast<short>(turn)));
      message.pt = ToPoint(DeviceClientOrigin(widget) + ToDeviceClientPoint(widget, wheel->position()));
      message.lParam = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(message.pt.x), static_cast<WORD>(message.pt.y)));
      message.time = static_cast<DWORD>(wheel->timestamp());
      return PreTranslate(this, message);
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

UINT GetDpiForWindow(HWND window) {
  constexpr double kDotsPerInchAtRatio1 = 96;
  return static_cast<UINT>(std::lround(kDotsPerInchAtRatio1 * DeviceScale(WidgetOfHandle(window))));
}
