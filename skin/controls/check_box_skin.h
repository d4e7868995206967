#pragma once
// Check boxes and automatic radio buttons: the control keeps its behaviour, the skin
// paints box or circle, hover ring, check mark or dot, and the caption.
#include <windows.h>

#include "skin/controls/control_skin_entry_points.h"

namespace skin {

// Paint into the control's own DC; only kControlHot and kControlDisabled change the picture.
void PaintCheckBox(HWND box, int state);
void PaintRadioButton(HWND radio, int state);

}  // namespace skin
