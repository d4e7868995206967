#pragma once
#include "skin/controls/control_skin_entry.h"
#include "ui/scoped_handles.h"

namespace skin {

// Combo boxes (comboSkins).
struct ComboSkinEntry : ControlSkinEntry {
  int focused = 0;
  // The edit field's brush and the bitmap behind it, as the last WM_CTLCOLOREDIT made
  // them; the field's "Kj_dxjb" and "Kj_wtjb" name them while they live.
  ui::UniqueBrush editBrush;
  ui::UniqueBitmap editBitmap;
};

}  // namespace skin
