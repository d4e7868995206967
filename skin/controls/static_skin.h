#pragma once
// Static controls inside skinned message boxes: the message text is redrawn as black
// text with a soft white halo over the box's picture, the icon without the grey
// ground of its own.
#include <windows.h>

namespace skin {

enum StaticKind : int { kStaticText = 1, kStaticBitmap = 2, kStaticIcon = 3 };
enum StaticImageMode : int { kImageTopLeft = 0, kImageBottomRight = 1, kImageCentred = 2, kImageStretched = 3 };

struct StaticLook {
  int kind = kStaticText;
  int imageMode = kImageTopLeft;
};
// Kind and image placement from a static's style.
StaticLook StaticLookOfStyle(LONG_PTR style);

LRESULT CALLBACK StaticWindowProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
// Paints entry `entryIndex` of the statics of window record `windowIndex`.
void PaintStatic(int windowIndex, int entryIndex);

}  // namespace skin
