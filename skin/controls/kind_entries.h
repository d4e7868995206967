#pragma once
// What the take-over of the combo box, trackbar, progress bar, up-down and toolbar
// kinds shares beyond control_subclass.h.
#include <windows.h>

#include <vector>

namespace skin {

// The direct children of `parent` of window class `className`, in z order.
std::vector<HWND> ChildrenOfClass(HWND parent, const char* className);

// At WM_NCDESTROY: gives the control the procedure kept in "Hw_hProc" back, drops the
// skin's properties and lets that procedure finish the message.
LRESULT RemoveKindSubclass(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// WM_ERASEBKGND of a control the skin paints whole: nothing is erased and text goes on
// a transparent ground. Answers 1.
LRESULT EraseNothing(WPARAM dc);
// WM_PAINT of a control the skin paints whole: `paint` runs between BeginPaint and
// EndPaint; the control's own painting never runs.
LRESULT PaintInstead(HWND control, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(HWND));

}  // namespace skin
