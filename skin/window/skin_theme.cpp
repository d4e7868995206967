/*
 * Holds the one theme object, built when first asked for.
 */
#include "skin/window/skin_theme.h"

namespace skin {

SkinTheme& Theme() {
  static SkinTheme theme;
  return theme;
}

}  // namespace skin
