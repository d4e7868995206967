#pragma once
#include <windows.h>

namespace skin {

// A new bottom-up 32-bit DIB section whose pixels are all 0 (transparent black); null
// for a zero or negative size. The caller owns it.
HBITMAP CreateDibBitmap(int width, int height);

// A new DIB holding a copy of the top-left width x height pixels of `source`.
HBITMAP CopyDcImage(HDC source, int width, int height);

}  // namespace skin
