// Qt's input events as window messages: the key-state bits and virtual-key
// codes, one handling per event, and PreTranslateMessage up the parents.

#include "platform/window/private/InputTranslation.h"

#include <QWidget>

#include "platform/window/Wnd.h"
#include "platform/window/private/WindowWidget.h"

using namespace WindowLayer;

UINT WindowLayer::KeyStateFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  UINT flags = 0;
  if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
  if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

WPARAM WindowLayer::VirtualKey(int key) {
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
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Plus: case Qt::Key_Equal: return 0xBB;  // VK_OEM_PLUS: the key of '=' and '+'
    case Qt::Key_Minus: return 0xBD;                     // VK_OEM_MINUS
    default: return 0;
  }
}

namespace {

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
// The modifiers of the input last handed on as a message: what GetKeyState
// answers, as Windows answers the state when the message was made.
Qt::KeyboardModifiers lastModifiers;  // main thread only

}  // namespace

bool WindowLayer::HandledBefore(const QInputEvent& event, QPointF where, int key) {
  const InputSeen seen{event.type(), event.timestamp(), where, key};
  if (seen == lastInput) return true;
  lastInput = seen;
  lastModifiers = event.modifiers();
  return false;
}

short GetKeyState(int virtualKey) {
  if (virtualKey == static_cast<int>(VK_SHIFT) && (lastModifiers & Qt::ShiftModifier)) return static_cast<short>(0x8000);
  return 0;
}

bool WindowLayer::PreTranslate(HWND window, MSG& message) {
  for (QWidget* widget = window->widget; widget != nullptr; widget = widget->parentWidget()) {
    HWND handle = ExistingHandle(widget);
    if (handle != nullptr && handle->owner != nullptr && handle->owner->PreTranslateMessage(&message)) return true;
  }
  return false;
}
