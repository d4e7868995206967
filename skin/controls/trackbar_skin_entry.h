#pragma once
#include "skin/controls/control_skin_entry.h"

namespace skin {

// Trackbars (trackbarSkins).
struct TrackbarSkinEntry : ControlSkinEntry {
  int vertical = 0;
  int tickMode = 0;  // 3 no ticks, 0 top/left, 2 both, 1 otherwise
  int hot = 0;
  int selectionRange = 0;
};

}  // namespace skin
