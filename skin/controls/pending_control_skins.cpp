// Control kinds whose skins are not written yet: each leaves its controls to paint
// themselves. A kind's definitions move to its own file when it is written.
#include "skin/controls/control_skin_entry_points.h"

namespace skin {

void SkinStatics(int, HWND) {}

}  // namespace skin
