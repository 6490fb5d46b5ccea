#pragma once
// CStatic: a static text control, and the free function that makes an unbound
// one (as a dialog does for the text controls of its template).
//
// The control draws its text in its font (CWnd::SetFont; the dialog font
// until one is set), aligned by its SS_ style, which it reads at each paint:
// SS_LEFT (words wrap), SS_CENTER, SS_RIGHT, SS_LEFTNOWORDWRAP, and
// SS_CENTERIMAGE (one line, centred vertically). WS_BORDER gives it a
// one-pixel frame outside its client area. Before the text it asks
// OnEraseBkgnd and then the object's reflected CtlColor for the text colour,
// background mode and brush: a null brush (not handled) fills the client area
// with the dialog face colour (GetSysColor(COLOR_3DFACE)) and draws the text
// in the palette's text colour; any brush the layer hands out
// (GetStockObject(NULL_BRUSH)) fills nothing.
//
// With SS_NOTIFY, a left button press calls the object's reflected OnClicked
// (STN_CLICKED); a double click is not a second click. A control that is a
// tab stop (WS_TABSTOP, also set later with SetWindowLong) takes the
// keyboard focus and shows it with a focus rectangle; with SS_NOTIFY, Return,
// Enter or Space on it is a click too (and not the dialog's default button). Unlike on Windows the
// control receives the mouse with or without SS_NOTIFY. Text has no '&'
// prefix processing. Main thread only.

#include "platform/window/Wnd.h"

inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_ICON = 0x0003;  // an icon resource instead of text (dialog templates)
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
inline constexpr DWORD SS_TYPEMASK = 0x001F;
inline constexpr DWORD SS_NOPREFIX = 0x0080;
inline constexpr DWORD SS_NOTIFY = 0x0100;
inline constexpr DWORD SS_CENTERIMAGE = 0x0200;

inline constexpr UINT STN_CLICKED = 0;
inline constexpr UINT CTLCOLOR_STATIC = 6;

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)

 public:
  CStatic();
  ~CStatic() override;

  // Makes a static control (CreateStaticControl) and binds this object to it
  // (PreSubclassWindow runs). FALSE when parent has no window or this object
  // already has one.
  BOOL Create(const WCHAR* text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);

 protected:
  // Reflected WM_CTLCOLORSTATIC: set the text colour and background mode on
  // dc and return the brush for the background, or null to leave the control's
  // own colours. Here: null.
  virtual HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  // Reflected STN_CLICKED. Here: nothing.
  virtual void OnClicked();

 private:
  friend class StaticWidget;
};

// A static control window: a child of parent at rect (parent client
// coordinates, frame included) with the id, style and text (null: empty),
// bound to no object. WS_VISIBLE shows it. Null when parent is null, the
// desktop or gone.
HWND CreateStaticControl(HWND parent, UINT id, DWORD style, const WCHAR* text, const RECT& rect);
