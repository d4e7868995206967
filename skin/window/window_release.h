#pragma once
#include <windows.h>

namespace skin {

// At WM_NCDESTROY: frees what the skin made for the window, gives it its previous
// procedure back, drops its record and renumbers the windows and controls behind it.
void ReleaseSkinnedWindow(HWND window);

}  // namespace skin
