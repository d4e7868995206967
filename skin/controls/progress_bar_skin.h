#pragma once
// Progress bars: a rounded glass trough with a rounded bar in a white-to-accent gradient.
#include <windows.h>

namespace skin {

// The bar inside a W x H progress bar: its rounded outline and the start and end of its
// gradient. `hasBar` is false when nothing of the bar shows.
struct ProgressBarShape {
  bool hasBar = false;
  float x = 0, y = 0, width = 0, height = 0;  // rounded with corner size 3
  float gradientX1 = 0, gradientY1 = 0, gradientX2 = 0, gradientY2 = 0;
};

// The bar for position `pos` of the range low..high. The bar's length is its share of
// the range (pos - low) / (high - low) of the control's width (height when vertical),
// never more than the whole trough; a vertical bar grows from the bottom.
ProgressBarShape ProgressBarBar(int width, int height, int pos, int low, int high, bool vertical);

LRESULT CALLBACK ProgressBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PaintProgressBar(HWND progressBar);

}  // namespace skin
