/*
 * Starts the skin with a handler that trims the working set on deactivation, and dresses a window:
 * the photograph is loaded first because the theme is built from its bytes, and the close effect
 * is set last, on a window already skinned.
 */
#include "app/program_skin.h"

#include <vector>

#include "app/working_set.h"
#include "resources/resource_ids.h"
#include "skin/window/module_resource.h"
#include "skin/window/skin_options.h"
#include "skin/window/skin_window_entry.h"
#include "skin/window/skin_window.h"
#include "skin/window/theme_setup.h"

namespace app {

ProgramSkin::ProgramSkin() : skin::ScopedSkinStartup(OnApplicationDeactivated) {}

void OnApplicationDeactivated() { TrimWorkingSet(); }

void SkinProgramWindow(HWND window) {
  const std::vector<unsigned char> photograph = skin::LoadModuleResource(IDR_BACKGROUND_PHOTO);
  skin::SetupTheme({.picture = {.bytes = photograph}, .accent = 0xFF8800, .mode = 3});
  skin::SetSkinOptions(1, 100);
  skin::SkinWindow(window, {.resizable = false});
  skin::SetCloseEffect(window, skin::kClosePulse);
}

}  // namespace app
