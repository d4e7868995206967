#pragma once
#include <windows.h>

namespace gallery {

// Skins the gallery window as the program skins its own windows: the theme, the skin
// options (controls skinned when `skinControls` is 1, a translucent wash of 100), the
// window itself and its closing effect.
void SkinGalleryWindow(HWND window, int skinControls);

}  // namespace gallery
