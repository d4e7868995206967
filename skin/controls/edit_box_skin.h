#pragma once
// Edit boxes: the control edits and draws its text; the skin draws a 1-pixel frame
// (accent when focused, a double glowing line on hover), the washed window picture
// behind the text, and scroll-bar overlays over a multi-line box's bars.
#include <windows.h>

#include "graphics/gdi_graphics.h"

#include "skin/controls/control_skin_entry_points.h"

namespace skin {

LRESULT CALLBACK EditWindowProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

// A state not given (nullopt-like -1) is read from the entry.
constexpr int kFromEntry = -1;
void PaintEditFrame(HWND edit, int focused = kFromEntry, int hover = kFromEntry);
void PaintEditBorder(HWND edit, bool focused, bool hover, graphics::GdiGraphics& g);
void PaintEditBackground(HWND edit, HDC eraseDc);

// 1 with WS_BORDER; else 2 with a window, client or modal-frame edge; else 0.
int BorderKind(HWND control);

}  // namespace skin
