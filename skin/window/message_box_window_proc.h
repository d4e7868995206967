#pragma once
// The window procedure of a skinned message box: it runs in front of the dialog's own
// procedure for the box's whole life.
#include <windows.h>

namespace skin {

LRESULT CALLBACK MessageBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The box's answer to WM_NCHITTEST for the screen point in `lParam`: HTCLOSE over the
// close button's 30 x 17 zone, HTCAPTION over the top 25 rows, else HTCLIENT.
LRESULT MessageBoxHitTest(HWND window, LPARAM lParam);

}  // namespace skin
