// A window's timers: Qt timers that are children of its handle, so that
// they go with the window, each calling OnTimer with its id.

#include "platform/window/Wnd.h"

#include <QTimer>
#include <algorithm>

#include "platform/window/private/WindowWidget.h"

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
