#pragma once
// Trackbars: an optional glass panel, a thin dark channel, an accent line from the
// channel's start to the thumb, an optional selection mark and a round thumb that grows
// while the mouse is over the control. The trackbar keeps its own behaviour.
#include <windows.h>

namespace skin {

// What the painter reads from the trackbar and its entry.
struct TrackbarState {
  bool vertical = false;
  bool hot = false;
  bool selectionRange = false;
  int tickMode = 1;  // 3 no ticks, 0 ticks at the top (left), 2 both sides, 1 otherwise
  int rangeMin = 0, rangeMax = 0;
  int selectionStart = 0, selectionEnd = 0;
  RECT channel{};  // TBM_GETCHANNELRECT
  RECT thumb{};    // TBM_GETTHUMBRECT
};

struct FloatRect {
  float x = 0, y = 0, width = 0, height = 0;
};

// The shapes of one trackbar picture, in the control's own coordinates.
struct TrackbarShapes {
  FloatRect channel;  // rounded with corner size 1
  float gradientX1 = 0, gradientY1 = 0, gradientX2 = 0, gradientY2 = 0;
  bool hasSelection = false;
  FloatRect selection;     // outlined
  FloatRect positionLine;  // outlined
  FloatRect thumb;         // the circle's bounding square
};

// The entry's tickMode for a trackbar style.
int TrackbarTickMode(LONG_PTR style);

TrackbarShapes TrackbarLayout(const TrackbarState& state);

// The rectangle of the trackbar that changes between its hover look and its normal
// look (both thumb circles, with room for their soft edges).
RECT TrackbarThumbArea(const TrackbarState& state);

LRESULT CALLBACK TrackbarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Repaints the trackbar; only `changed` (window coordinates of the trackbar) reaches
// the screen when given.
void PaintTrackbar(HWND trackbar, const RECT* changed = nullptr);

}  // namespace skin
