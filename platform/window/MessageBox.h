#pragma once
// AfxMessageBox: a modal message box over the application's active window,
// titled with the application's display name. The MB_ICON flags pick its
// icon (MB_ICONEXCLAMATION: the warning sign); MB_OK, MB_OKCANCEL and MB_YESNO
// its buttons. Answers the button chosen (IDOK, IDCANCEL, IDYES, IDNO), or 0
// without a GUI application or for a null text. Main thread only.

#include "platform/window/WinUser.h"

int AfxMessageBox(const WCHAR* text, UINT type = MB_OK, UINT helpId = 0);
