// Control kinds whose skins are not written yet: each leaves its controls to paint
// themselves. A kind's definitions move to its own file when it is written.
#include "skin/controls/combo_box_skin.h"
#include "skin/controls/control_skin_entry_points.h"

namespace skin {

void SkinPushButtons(int, HWND) {}
void SkinCheckAndRadioButtons(int, HWND) {}
// Edit boxes are not skinned yet; the combo boxes beside them are.
void SkinEditBoxes(int windowIndex, HWND parent) { SkinComboBoxes(windowIndex, parent); }
void SkinListControls(int, HWND) {}
void SkinHeaders(int, HWND) {}
void SkinStatics(int, HWND) {}

void PaintPushButton(HWND, HDC, int, const RECT&) {}
void PaintVerticalOverlay(HWND, int) {}
void PaintHorizontalOverlay(HWND, int) {}

}  // namespace skin
