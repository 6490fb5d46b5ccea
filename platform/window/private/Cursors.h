#pragma once
// Private to the window layer: what a cursor handle holds, where the pointer
// is, and how a window's object chooses the cursor shown over it.

#include <QCursor>
#include <QPoint>
#include <functional>

#include "platform/window/WinUser.h"

// Cursors are the painter's shapes; a handle points at one of these.
struct HCURSOR__ {
  Qt::CursorShape shape;
};

// What only the window layer's own files call, kept out of the global
// namespace of the installed library.
namespace WindowLayer {

// The pointer on the screen, in device pixels of the screen it is on.
QPoint PointerPosition();

// WM_SETCURSOR before a mouse move over the window: runs onSetCursor (its
// object's OnSetCursor) with SetCursor answering to the window, then shows
// what was chosen: the window's own cursor when the handler declined, the
// one SetCursor set (null hides the pointer) when it handled the message,
// and no change when it handled it without SetCursor. Main thread only.
void ShowCursorChosenBy(HWND window, const std::function<BOOL()>& onSetCursor);

}  // namespace WindowLayer
