#pragma once
// A label without background of its own: it draws its text straight onto whatever
// its parent paints behind it, so it sits on the window picture unchanged.
#include <windows.h>

namespace ui {

inline constexpr wchar_t kTransparentLabelClass[] = L"TarnwickTransparentLabel";

// Registers the window class once per process; returns false when that fails.
bool RegisterTransparentLabelClass();

// A label paints its parent's picture over the whole of its rectangle. One that
// spans other controls is laid under them and leaves them out, so that a repaint of
// it (a new text) does not paint over them: the siblings it overlaps when it is laid
// under, whenever they are visible.
void LayUnderSiblings(HWND label);

}  // namespace ui
