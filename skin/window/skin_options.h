#pragma once
#include <windows.h>

#include <optional>

namespace skin {

// Switches the control skins on or off and shapes them. A wash alpha given makes the
// controls' wash translucent with that alpha; without one it is opaque (alpha 160).
void SetSkinOptions(int skinControls, std::optional<int> washAlpha = std::nullopt,
                    std::optional<int> trackbarOption = std::nullopt);

// Chooses the animation a skinned window plays when it closes (see CloseEffect);
// false when the window has no record.
bool SetCloseEffect(HWND window, int effect);

}  // namespace skin
