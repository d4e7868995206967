#pragma once
// Header controls (the column headers of the result lists): every column is painted as
// a translucent accent-tinted cell with a divider, hover and pressed tints, its icon
// and text; the last column reaches the list's right edge.
#include <windows.h>

#include <string_view>

#include "skin/controls/control_skin_entry_points.h"

namespace skin {

LRESULT CALLBACK HeaderWindowProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam);
void PaintHeader(HWND header);
// The 1-based column under the mouse (a WM_MOUSEMOVE lParam); 0 within 5 pixels of a
// divider or beyond the last column.
int HeaderItemAt(HWND header, LPARAM mousePoint);
// floor(width of the text's GDI+ bounding box) + 1.
int MeasureHeaderText(std::string_view text, std::string_view fontName, int fontSize, int fontStyle);

}  // namespace skin
