#pragma once
// Private to the window layer: Qt's input events as the messages a window's
// object sees, for the event filter of a window's handle. Main thread only.

#include <QInputEvent>
#include <QPointF>

#include "platform/window/WinUser.h"

// What only the window layer's own files call, kept out of the global
// namespace of the installed library.
namespace WindowLayer {

// The MK_ bits of the mouse buttons and modifier keys held.
UINT KeyStateFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
// The virtual-key code of a key, for the keys dialogs and controls test; 0 for others.
WPARAM VirtualKey(int key);
// True when the event (the pointer at where, or the key) was handled already
// on its way up the parents; otherwise remembers it as the last one handled.
bool HandledBefore(const QInputEvent& event, QPointF where, int key);
// Offers a message to PreTranslateMessage of the window's object and then of
// its ancestors' objects; true when one of them ate it.
bool PreTranslate(HWND window, MSG& message);

}  // namespace WindowLayer
