#include "skin/window/window_region.h"

namespace skin {

bool GiveWindowRegion(HWND window, ui::UniqueRegion region, BOOL redraw) {
  if (!region || !SetWindowRgn(window, region.Get(), redraw)) return false;
  region.Release();  // the system's now
  return true;
}

}  // namespace skin
