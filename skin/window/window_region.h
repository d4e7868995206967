#pragma once
// Handing a region to a window.
#include <windows.h>

#include "ui/scoped_handles.h"

namespace skin {

// Gives `window` the region `region`. The window owns a region it takes; one it
// refuses (a window that is gone, for one) is deleted here. False when refused.
bool GiveWindowRegion(HWND window, ui::UniqueRegion region, BOOL redraw = TRUE);

}  // namespace skin
