#pragma once
#include "skin/controls/control_skin_entry.h"

namespace skin {

// Combo boxes (comboSkins).
struct ComboSkinEntry : ControlSkinEntry {
  int focused = 0;
};

}  // namespace skin
