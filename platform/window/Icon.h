#pragma once
// Icons: the program's icon resources and drawing an icon.
//
// Icon resource N is the folder ":/ICON/N" of the Qt resources holding one
// PNG picture per size, each named by its width in pixels (":/ICON/128/16",
// ":/ICON/128/32", ...). An icon, like any resource, lives as long as the
// program and is never destroyed. Main thread only.

#include "platform/window/WinUser.h"

// The program's icon resource (instance AfxGetResourceHandle(), name
// MAKEINTRESOURCE(id)). Null when there is none, for another instance or
// for a name that is not a numeric id. The same handle every time.
HICON LoadIcon(HINSTANCE instance, const WCHAR* name);

// WM_SETICON's two kinds of window icon.
inline constexpr int ICON_SMALL = 0;
inline constexpr int ICON_BIG = 1;

// The size the desktop shows a large icon at (SM_CXICON, SM_CYICON), in
// device pixels: 32 times the primary screen's device pixel ratio.
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
// 0 for any other index.
int GetSystemMetrics(int index);

// Draws the icon at its large size with its top-left corner at (x, y) while
// the window of the device context paints. FALSE outside a paint or for a
// null icon.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
