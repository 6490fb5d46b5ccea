#pragma once
// Window-system types and calls that the window classes speak in: rectangles,
// colours, window styles, cursors, window classes, messages, window longs,
// the message position, beeps and message-box flags.
//
// Coordinates are device pixels. Everything here that touches a window is
// for the main thread only.

#include <cstdint>

#include "platform/base/WinTypes.h"

struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

struct POINT {
  LONG x = 0;
  LONG y = 0;
};
using LPPOINT = POINT*;

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};

// TRUE when the point lies in the rectangle: left and top inclusive, right
// and bottom exclusive. FALSE for a null rectangle.
BOOL PtInRect(const RECT* rect, POINT point);

// Message parameters, and a signed integer as wide as a pointer.
using INT_PTR = std::intptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// A message as the layer hands it to PreTranslateMessage: window, message,
// parameters, time (milliseconds) and the pointer position in screen pixels.
struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_KEYDOWN = 0x0100;
// Virtual-key codes in a key message's wParam (the keys the program reads).
inline constexpr WPARAM VK_SHIFT = 0x10;
inline constexpr WPARAM VK_ESCAPE = 0x1B;
inline constexpr WPARAM VK_PRIOR = 0x21;      // Page Up
inline constexpr WPARAM VK_NEXT = 0x22;       // Page Down
inline constexpr WPARAM VK_LEFT = 0x25;
inline constexpr WPARAM VK_UP = 0x26;
inline constexpr WPARAM VK_RIGHT = 0x27;
inline constexpr WPARAM VK_DOWN = 0x28;
inline constexpr WPARAM VK_DELETE = 0x2E;
inline constexpr WPARAM VK_F11 = 0x7A;
inline constexpr WPARAM VK_OEM_PLUS = 0xBB;   // '=' and '+', on the main keyboard or the keypad
inline constexpr WPARAM VK_OEM_MINUS = 0xBD;  // '-
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
// The wheel turned over a window: wParam's high word the turn (a multiple
// of WHEEL_DELTA a notch, positive away from the user, smaller steps from
// a touchpad), its low word the key state flags below; lParam the pointer
// in screen pixels, packed as MAKELONG.
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr int WHEEL_DELTA = 120;

// Mouse-message key state flags.
inline constexpr UINT MK_LBUTTON = 0x0001;
inline constexpr UINT MK_RBUTTON = 0x0002;
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;
inline constexpr UINT MK_MBUTTON = 0x0010;

// Hit-test codes (WM_SETCURSOR): the layer only reports the client area.
inline constexpr UINT HTCLIENT = 1;

// Packing of a position into 32 bits: x in the low word, y in the high word,
// each a signed 16-bit number.
constexpr DWORD MAKELONG(WORD low, WORD high) { return DWORD(low) | (DWORD(high) << 16); }
constexpr WORD LOWORD(DWORD value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(DWORD value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
constexpr int GET_X_LPARAM(DWORD value) { return static_cast<std::int16_t>(LOWORD(value)); }
constexpr int GET_Y_LPARAM(DWORD value) { return static_cast<std::int16_t>(HIWORD(value)); }

constexpr short GET_WHEEL_DELTA_WPARAM(WPARAM value) { return static_cast<short>(HIWORD(static_cast<DWORD>(value))); }
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM value) { return LOWORD(static_cast<DWORD>(value)); }

// Whether a key was down when the input message being handled was made
// (the key, mouse or wheel event the layer last handed on): the high bit (a
// negative result) set for a key held. The layer answers for VK_SHIFT
// alone; any other key reads up. Main thread only.
short GetKeyState(int virtualKey);

// The pointer's position in screen pixels as the desktop reports it at the
// time of the call (it stands for where the pointer was when the message now
// being handled was taken), packed as above. Main thread only.
DWORD GetMessagePos();
// The pointer position in screen pixels. FALSE for a null point.
BOOL GetCursorPos(LPPOINT point);

// 0x00BBGGRR
using COLORREF = DWORD;
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) { return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16); }
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>(c >> 8); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>(c >> 16); }

inline constexpr int COLOR_3DFACE = 15;
inline constexpr int COLOR_BTNFACE = 15;
// The desktop's colours: COLOR_BTNFACE is the application palette's button
// colour (main thread only; light grey 240, 240, 240 without an application).
COLORREF GetSysColor(int index);

struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HICON__;
using HICON = HICON__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

inline const WCHAR* const IDC_ARROW = MAKEINTRESOURCE(32512);
inline const WCHAR* const IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const WCHAR* const IDC_WAIT = MAKEINTRESOURCE(32514);
inline const WCHAR* const IDC_CROSS = MAKEINTRESOURCE(32515);
inline const WCHAR* const IDC_HAND = MAKEINTRESOURCE(32649);

// A system cursor (instance null) by its IDC_ id; null for an unknown one.
// IDC_HAND is the cursor theme's pointing hand.
HCURSOR LoadCursor(HINSTANCE instance, const WCHAR* name);

// Sets the cursor of the window whose WM_SETCURSOR handler (CWnd::OnSetCursor)
// is running now and returns the cursor it had; null hides the pointer over
// that window. Outside such a handler it changes nothing and returns null.
// Main thread only.
HCURSOR SetCursor(HCURSOR cursor);

inline constexpr UINT SIZE_RESTORED = 0;

// WM_GETMINMAXINFO: the sizes a resizable window may be dragged to, window
// rectangles in device pixels (ptMaxSize and ptMaxPosition are not used).
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;

inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_BORDER = 0x00800000;  // a one-pixel frame around the client area

// Window longs: the style (including WS_VISIBLE, which follows the window's
// visibility) and the control id. Setting the style only stores it: as on
// Windows, a control reads its style when it next paints or handles input.
// Both answer 0 for a null handle, the desktop or an unknown index.
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_ID = -12;
LONG GetWindowLong(HWND window, int index);
// Returns the previous value.
LONG SetWindowLong(HWND window, int index, LONG value);

// The dots per inch of the screen the window shows on, as a DPI-aware
// program sees them: 96 times the screen's device pixel ratio, rounded (192
// at ratio 2); the primary screen's for a null handle or the desktop. It
// changes when the window moves to a screen of another ratio, which OnSize
// tells with the new client size. Main thread only.
UINT GetDpiForWindow(HWND window);
// Whether window is a child window of parent, or a child of one of its
// children; a window of its own (a dialog it owns) is none. Main thread only.
BOOL IsChild(HWND parent, HWND window);

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;

// SetWindowPos flags.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
// The frame styles changed (WS_THICKFRAME on a top-level window): applied now.
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

// Message-box and beep types, and the answers of a message box.
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Rings the desktop's bell (the sound type is not told apart). TRUE once the
// bell was asked for; FALSE without a GUI application. Main thread only.
BOOL MessageBeep(UINT type);

// Registers, or finds registered, the window class of these class styles,
// cursor, background brush and icon, and returns its name (valid for the
// life of the process). A class without a background brush paints no
// background: its windows' paint handlers draw every pixel.
const WCHAR* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                 HICON icon = nullptr);
