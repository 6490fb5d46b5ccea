// Repaint requests from any thread. They live in a file of their own: the
// thread checker cannot see how Qt's event queue orders a request's captured
// values between the thread that posts it and the main thread that runs it,
// and its suppression names this file (tests/sanitizers/tsan.supp).

#include <QCoreApplication>
#include <QRect>

#include "platform/window/Wnd.h"
#include "platform/window/private/DevicePixels.h"
#include "platform/window/private/WindowShared.h"
#include "platform/window/private/WindowWidget.h"

void CWnd::InvalidateRect(LPCRECT rect, BOOL) {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return;
  const bool whole = rect == nullptr;
  const RECT area = whole ? RECT{} : *rect;
  // Runs on the main thread; the window may be gone by then.
  QMetaObject::invokeMethod(
      application,
      [state = shared, whole, area] {
        if (state->widget == nullptr) return;
        if (whole)
          state->widget->update();
        else
          state->widget->update(CoveringLogicalRect(state->widget, area));
      },
      Qt::QueuedConnection);
}
