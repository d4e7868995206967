#pragma once
// Up-down controls: two rounded gradient halves with arrow pictures; the half under the
// mouse lights up in the accent colour and looks pressed while the left button is down
// on it. The control keeps its own behaviour.
#include <windows.h>

namespace skin {

enum UpDownHalf : int { kFirstHalf = 0, kSecondHalf = 1 };  // upper (left), lower (right)

// The half of a W x H control under the point in `lParam` (client x low word, y high
// word, signed): the second half once the point is past the middle trunc(H / 2)
// (trunc(W / 2) for a horizontal control).
int HalfUnderPoint(int width, int height, bool horizontal, LPARAM point);
// Where one half lies in the control.
RECT UpDownHalfRect(int width, int height, bool horizontal, int half);

LRESULT CALLBACK UpDownWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Repaints the control from its entry (hot, pressed, last point; `point` in place of
// the last point when given). Only the halves set in `halves` (bit 0 the first, bit 1
// the second) reach the screen.
void PaintUpDown(HWND upDown, const LPARAM* point = nullptr, int halves = 3);

}  // namespace skin
