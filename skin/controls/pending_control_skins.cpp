// Control kinds whose skins are not written yet: each leaves its controls to paint
// themselves. A kind's definitions move to its own file when it is written.
#include "skin/controls/control_skin_entry_points.h"

namespace skin {

void SkinPushButtons(int, HWND) {}
void SkinCheckAndRadioButtons(int, HWND) {}
void SkinEditBoxes(int, HWND) {}
void SkinTrackbars(int, HWND) {}
void SkinProgressBars(int, HWND) {}
void SkinListControls(int, HWND) {}
void SkinUpDownControls(int, HWND) {}
void SkinHeaders(int, HWND) {}
void SkinToolbars(int, HWND) {}

void PaintPushButton(HWND, HDC, int, const RECT&) {}
void PaintVerticalOverlay(HWND, int) {}
void PaintHorizontalOverlay(HWND, int) {}

}  // namespace skin
