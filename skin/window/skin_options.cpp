/*
 * Stores skin settings: the control options go to the shared theme and hold for the whole process,
 * the close effect goes to the record of one window. Nothing is repainted here.
 */
#include "skin/window/skin_options.h"

#include "skin/window/skin_theme.h"
#include "skin/window/skin_window_table.h"

namespace skin {

void SetSkinOptions(int skinControls, std::optional<int> washAlpha,
                    std::optional<int> trackbarOption) {
  SkinTheme& theme = Theme();
  theme.skinControls = skinControls;
  theme.controlWashAlpha = washAlpha.value_or(160);
  theme.controlWashTranslucent = washAlpha.has_value() ? 1 : 0;
  theme.trackbarOption = trackbarOption.value_or(1);
}

bool SetCloseEffect(HWND window, int effect) {
  SkinWindowEntry* entry = SkinWindowOf(window);
  if (!entry) return false;
  entry->closeEffect = effect;
  return true;
}

}  // namespace skin
