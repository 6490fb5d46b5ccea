#pragma once
// Private to the window layer: the widget behind a CWnd and the handle record.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/window/Wnd.h"

// The handle of a window: a child object of its widget, gone with it.
struct HWND__ : public QObject {
  explicit HWND__(QWidget* widget);
  ~HWND__() override;  // lets a bound object forget the window
  QWidget* widget;
  CWnd* owner = nullptr;  // the object bound to the window, if any
  UINT id = 0;
};

class WindowWidget : public QWidget {
 public:
  WindowWidget(CWnd* owner, QWidget* parent);
  ~WindowWidget() override;

  void Disown() { owner = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  CWnd* owner;
};
