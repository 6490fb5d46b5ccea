#pragma once
// A host window for tests of controls: a top-level widget bound to a CWnd
// (as a dialog is), in the dialog face colour, shown on Qt's off-screen
// platform, with static controls made inside it.

#include <QPalette>
#include <QScreen>
#include <QWidget>

#include "platform/window/Static.h"

namespace orvane::test {

class ControlHost {
 public:
  ControlHost() {
    widget.resize(300, 200);
    QPalette palette = widget.palette();
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    palette.setColor(QPalette::Window, QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
    window.Attach(HandleOfWidget(&widget));
    widget.show();
  }
  ~ControlHost() { window.Detach(); }

  HWND AddStatic(UINT id, DWORD style, const WCHAR* text, const RECT& rect) {
    return CreateStaticControl(window.GetSafeHwnd(), id, style | WS_VISIBLE, text, rect);
  }

  // What the screen shows of a window's client area.
  QImage Shown(const CWnd& control) {
    QWidget* child = WidgetOfHandle(control.GetSafeHwnd());
    const QRect client = child->contentsRect();
    const QPoint at = child->mapTo(&widget, client.topLeft());
    return widget.screen()->grabWindow(widget.winId(), at.x(), at.y(), client.width(), client.height()).toImage();
  }

  QWidget widget;
  CWnd window;
};

}  // namespace orvane::test
