/*
 * Gives a window the program's look in a set order: the theme, built around a photograph from the
 * module's resources, then the options, and only then the window itself.
 */
#include "gallery/gallery_skin.h"

#include <vector>

#include "resources/resource_ids.h"
#include "skin/window/module_resource.h"
#include "skin/window/skin_options.h"
#include "skin/window/skin_window.h"
#include "skin/window/skin_window_entry.h"
#include "skin/window/theme_setup.h"

namespace gallery {

void SkinGalleryWindow(HWND window, int skinControls) {
  // Declared before the theme, so the bytes outlive it and the SetupTheme call.
  const std::vector<unsigned char> photograph = skin::LoadModuleResource(IDR_BACKGROUND_PHOTO);
  skin::ThemeArgs theme;
  theme.picture.bytes = photograph;
  theme.accent = 0xFF8800;
  theme.mode = 3;
  skin::SetupTheme(theme);
  skin::SetSkinOptions(skinControls, 100);
  skin::SkinWindow(window, {.resizable = false});
  skin::SetCloseEffect(window, skin::kClosePulse);
}

}  // namespace gallery
