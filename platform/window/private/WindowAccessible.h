#pragma once
// Private to the window layer: windows whose object describes them to
// assistive technology (Accessible.h).

#include "platform/window/WinUser.h"

// Called when an object is bound to the window: from now on Qt describes
// the window through that object when it gives a role (CWnd's Accessible*
// handlers), even if Qt described the widget alone before.
void DescribeWindowForAccessibility(HWND window);
