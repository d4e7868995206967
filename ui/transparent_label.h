#pragma once
// A label without background of its own: it draws its text straight onto whatever
// its parent paints behind it, so it sits on the window picture unchanged.
#include <windows.h>

namespace ui {

inline constexpr char kTransparentLabelClass[] = "TarnwickTransparentLabel";

// Registers the window class once per process; returns false when that fails.
bool RegisterTransparentLabelClass();

}  // namespace ui
