#pragma once
// List boxes, list views, tree views and the other list-type controls: they draw their
// own items over the washed window picture, get a skinned frame and scroll-bar
// overlays, and an unchanged control is put back from the composition image instead
// of being drawn again.
#include <windows.h>

#include "skin/controls/control_skin_entry_points.h"

namespace skin {

LRESULT CALLBACK ListControlWindowProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// States not given (kListFromEntry) are read from the control's entry.
constexpr int kListFromEntry = -1;
void PaintListFrame(HWND control, int hover = kListFromEntry, int focused = kListFromEntry);

}  // namespace skin
