#pragma once
#include <string>

#include "skin/controls/control_skin_entry.h"

namespace skin {

// Toolbars (toolbarSkins); their properties are the "Kj_" ones.
struct ToolbarSkinEntry : ControlSkinEntry {
  std::string fontName;
  int fontSize = 0;
  int fontStyle = 0;
  int dirty = 0;
  int mouseTracked = 0;
};

}  // namespace skin
