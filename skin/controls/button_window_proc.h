#pragma once
// The window procedure of every push button, check box and radio button the skin has
// taken over, and the repaint it asks for on mouse enter and leave.
#include <windows.h>

#include "skin/controls/button_skin_entry.h"
#include "skin/window/skin_window_entry.h"

namespace skin {

enum ButtonKind : int { kPushButton = 0, kRadioButton = 4, kCheckBox = 5 };

LRESULT CALLBACK ButtonWindowProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);

// Repaints `button` in `state` (ControlState bits), with kControlHot added for `hover`.
void RepaintButtonState(HWND button, int state, bool hover);

// The button's entry in its window record's button list, or null.
ButtonSkinEntry* FindButtonEntry(HWND button, SkinWindowEntry** window = nullptr);

}  // namespace skin
