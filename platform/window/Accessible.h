#pragma once
// Accessibility: what assistive technology (a screen reader; on Linux it
// reads programs through AT-SPI) learns of a window, and how it is told that
// something changed. A window describes itself through CWnd's Accessible*
// handlers (Wnd.h); the constants are Windows' own (oleacc's ROLE_SYSTEM_,
// winuser's EVENT_OBJECT_). Main thread only.

#include "platform/window/WinUser.h"

// Roles a window can give itself (CWnd::AccessibleRole); 0 keeps the role
// its widget has of its own (a static text, a push button, a dialog).
inline constexpr UINT ROLE_SYSTEM_DIALOG = 0x12;
inline constexpr UINT ROLE_SYSTEM_LINK = 0x1E;
inline constexpr UINT ROLE_SYSTEM_STATICTEXT = 0x29;
inline constexpr UINT ROLE_SYSTEM_DIAL = 0x31;

// What changed, for NotifyWinEvent.
inline constexpr DWORD EVENT_OBJECT_NAMECHANGE = 0x800C;
inline constexpr DWORD EVENT_OBJECT_DESCRIPTIONCHANGE = 0x800D;
inline constexpr DWORD EVENT_OBJECT_VALUECHANGE = 0x800E;
inline constexpr LONG OBJID_CLIENT = -4;
inline constexpr LONG CHILDID_SELF = 0;

// Tells assistive technology that event happened to the window's client
// (objectId OBJID_CLIENT, childId CHILDID_SELF; other objects are not
// told). A value change carries the value AccessibleValue gives now.
// Nothing happens while no assistive technology listens.
void NotifyWinEvent(DWORD event, HWND window, LONG objectId, LONG childId);

// SystemParametersInfo's one question here: SPI_GETSCREENREADER writes to
// value (a BOOL) whether assistive technology listens now. TRUE when
// answered; FALSE for any other action or a null value.
inline constexpr UINT SPI_GETSCREENREADER = 0x0046;
BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT winIni);
