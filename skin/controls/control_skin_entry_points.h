#pragma once
// The control skins' entry points, called for each skinned window (and skinned message
// box) with its index and the parent whose direct children are taken over, and the
// painters the window procedure calls.
#include <windows.h>

namespace skin {

void SkinPushButtons(int windowIndex, HWND parent);
void SkinCheckAndRadioButtons(int windowIndex, HWND parent);
void SkinEditBoxes(int windowIndex, HWND parent);  // edit boxes and combo boxes
void SkinTrackbars(int windowIndex, HWND parent);
void SkinProgressBars(int windowIndex, HWND parent);
void SkinListControls(int windowIndex, HWND parent);
void SkinUpDownControls(int windowIndex, HWND parent);
void SkinHeaders(int windowIndex, HWND parent);
void SkinToolbars(int windowIndex, HWND parent);  // toolbars and the containers among them
void SkinStatics(int windowIndex, HWND parent, int extraWidth = 0);  // message boxes only

// WM_DRAWITEM of a skinned push button; `state` holds ControlState bits.
void PaintPushButton(HWND button, HDC dc, int state, const RECT& rect);
// Repaints a control's scroll-bar overlay; `hotPart` 0 none, 1 thumb, 3 first arrow,
// 4 second arrow.
void PaintVerticalOverlay(HWND control, int hotPart);
void PaintHorizontalOverlay(HWND control, int hotPart);

}  // namespace skin
