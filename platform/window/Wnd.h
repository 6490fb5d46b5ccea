#pragma once
// CWnd: a window of the window layer, backed by a QWidget, and CPaintDC, the
// device context a window paints through.
//
// Widgets are touched on the main thread only. Two calls may come from any
// thread: GetClientRect (the size the main thread last saw) and
// InvalidateRect (a queued request that is dropped when the window is gone by
// the time the main thread gets to it).

#include <memory>

#include "platform/graphics/DeviceContext.h"
#include "platform/window/RuntimeClass.h"
#include "platform/window/WinUser.h"

class QWidget;

class CWnd : public CObject {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd();
  // Destroys a window this object still has. Derived classes that need their
  // own OnDestroy to run destroy their window in their own destructor.
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;  // the window, while it exists

  // Creates the window: a child of parent (or a top-level window without one)
  // at rect, in the parent's client coordinates, with the given id. The class
  // must come from AfxRegisterWndClass. WS_VISIBLE shows it. FALSE when the
  // class is unknown or this object already has a window. Main thread only.
  BOOL CreateEx(DWORD exStyle, const WCHAR* className, const WCHAR* windowName, DWORD style,
                const RECT& rect, CWnd* parent, UINT id, LPVOID param = nullptr);
  // Destroys the window (OnDestroy runs first, then its children's). Main thread only.
  BOOL DestroyWindow();

  HWND GetSafeHwnd() const { return m_hWnd; }
  UINT GetDlgCtrlID() const;
  // The client area: (0, 0, width, height). Any thread.
  void GetClientRect(LPRECT rect) const;
  // Asks for a repaint of rect (null: all). The background is never erased
  // (erase is accepted for form). Any thread.
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void Invalidate(BOOL erase = TRUE) { InvalidateRect(nullptr, erase); }
  // Paints pending repaints now. Main thread only.
  void UpdateWindow();
  // The cursor shown while the pointer is over the window. Main thread only.
  void SetWindowCursor(HCURSOR cursor);

  // Binds this object to an existing window of another owner (a host widget)
  // so that windows can be created inside it; Detach lets it go again. When
  // that window is destroyed first, the object just forgets it (no OnDestroy).
  BOOL Attach(HWND window);
  HWND Detach();
  // The object bound to a window, or null.
  static CWnd* FromHandle(HWND window);

 protected:
  // Paints the window: make a CPaintDC of this window and draw through it.
  // Without an override nothing is painted.
  virtual void OnPaint() {}
  // The window is going: it still exists, its children too.
  virtual void OnDestroy() {}
  // The client area now measures cx x cy pixels (type is SIZE_RESTORED).
  // Main thread; GetClientRect already answers the new size.
  virtual void OnSize(UINT type, int cx, int cy) {
    (void)type;
    (void)cx;
    (void)cy;
  }

 private:
  friend class CPaintDC;
  friend class WindowWidget;
  friend struct HWND__;
  struct Shared;
  std::shared_ptr<Shared> shared;  // what queued requests from other threads may still reach
  bool attached = false;           // bound to a window this object did not create
  HDC__ paintContext;              // while OnPaint runs: the painter of the paint event
  bool painting = false;

  void WindowGoing();  // the window is going: forget it
};

// The device context of a window while it paints (only valid inside OnPaint).
class CPaintDC {
 public:
  explicit CPaintDC(CWnd* window);
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  HDC m_hDC = nullptr;  // null outside a paint
};

// The window layer's view of a widget made elsewhere (a host window):
// its handle, made on first use and gone with the widget.
HWND HandleOfWidget(QWidget* widget);
QWidget* WidgetOfHandle(HWND window);
