// Cursors and the pointer: the cursor handles, SetCursor inside a window's
// OnSetCursor, a window's own cursor, the pointer's position and hit test;
// and the system colour and the beep.

#include "platform/window/private/Cursors.h"

#include <QApplication>
#include <QCursor>
#include <QPalette>
#include <QScreen>
#include <utility>

#include "platform/window/Wnd.h"
#include "platform/window/private/DevicePixels.h"
#include "platform/window/private/WindowWidget.h"

using namespace WindowLayer;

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

void WindowLayer::ShowCursorChosenBy(HWND window, const std::function<BOOL()>& onSetCursor) {
  CursorRequest request{window};
  CursorRequest* outer = std::exchange(cursorRequest, &request);
  const BOOL handled = onSetCursor();
  cursorRequest = outer;
  if (!handled)
    ShowCursorOver(window->widget, window->cursor, false);
  else if (request.set)
    ShowCursorOver(window->widget, request.cursor, true);
}

void CWnd::SetWindowCursor(HCURSOR cursor) {
  QWidget* widget = WidgetOfHandle(m_hWnd);
  if (widget == nullptr || cursor == nullptr) return;
  m_hWnd->cursor = cursor;
  widget->setCursor(QCursor(cursor->shape));
}

BOOL PtInRect(const RECT* rect, POINT point) {
  return rect != nullptr && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
         point.y < rect->bottom;
}

QPoint WindowLayer::PointerPosition() {
  const QPoint pointer = QCursor::pos();
  const QScreen* screen = QGuiApplication::screenAt(pointer);
  return ToDevice(pointer, screen != nullptr ? screen->devicePixelRatio() : DeviceScale(nullptr));
}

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
