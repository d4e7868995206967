#pragma once
#include <string>

#include "skin/controls/control_skin_entry.h"

namespace skin {

// Static controls (staticSkins; message boxes only).
struct StaticSkinEntry : ControlSkinEntry {
  int imageMode = 0;   // bitmap or icon: 0 top-left, 1 bottom-right, 2 centred, 3 stretched
  int staticKind = 0;  // 1 text, 2 bitmap, 3 icon
  std::string fontName;
  int fontSize = 0;
  int fontStyle = 0;
};

}  // namespace skin
