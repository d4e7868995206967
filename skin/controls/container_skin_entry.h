#pragma once
#include "skin/controls/control_skin_entry.h"

namespace skin {

// Control containers: toolbars that hold child windows (containerSkins).
struct ContainerSkinEntry : ControlSkinEntry {
  COLORREF fillColour = 0;
  int fillAlpha = 0;
  int roundedFill = 0;
  int dirty = 0;       // the container's background is to be refreshed
  int childMoved = 0;  // a control inside moved or changed size
  int width = 0;       // client size at registration: the drawable size of clipping rule A
  int height = 0;
  int fillsBackground = 0;
};

}  // namespace skin
