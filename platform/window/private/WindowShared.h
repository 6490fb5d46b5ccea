#pragma once
// Private to the window layer: the part of a CWnd that requests from other
// threads may still reach after the object or its window is gone.

#include <QPointer>
#include <QWidget>
#include <mutex>

#include "platform/window/Wnd.h"

struct CWnd::Shared {
  mutable std::mutex mutex;
  RECT client;                 // written by the main thread, read by any
  QPointer<QWidget> widget;    // main thread only
};
