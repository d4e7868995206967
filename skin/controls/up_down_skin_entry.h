#pragma once
#include "skin/controls/control_skin_entry.h"

namespace skin {

// Up-down controls (upDownSkins).
struct UpDownSkinEntry : ControlSkinEntry {
  int hot = 0;
  int hotPart = 0;  // 0 first half (upper or left), 1 second half
  int pressed = 0;
  int horizontal = 0;
  LPARAM lastPoint = 0;  // lParam of the last button-down or button-up
};

}  // namespace skin
