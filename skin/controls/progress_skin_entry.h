#pragma once
#include "skin/controls/control_skin_entry.h"

namespace skin {

// Progress bars (progressSkins).
struct ProgressSkinEntry : ControlSkinEntry {
  int vertical = 0;
};

}  // namespace skin
