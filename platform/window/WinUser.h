#pragma once
// Window-system types and calls that the window classes speak in: rectangles,
// colours, window styles, cursors and window classes.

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
HCURSOR LoadCursor(HINSTANCE instance, const WCHAR* name);

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;

inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_POPUP = 0x80000000;

// Registers, or finds registered, the window class of these class styles,
// cursor, background brush and icon, and returns its name (valid for the
// life of the process). A class without a background brush paints no
// background: its windows' paint handlers draw every pixel.
const WCHAR* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                 HICON icon = nullptr);
