#pragma once
// Pictures of a window taken off the screen for the close animations.
#include <windows.h>

namespace skin {

// Makes the 32-bit DIB `picture` (a picture of `window`'s client area) opaque inside
// the window's shape and clear outside it. GDI leaves the alpha byte of what it draws
// (text, lines) at zero: shown with per-pixel alpha, such a picture loses its text, and
// the display has to cut one hole per glyph out of the window, which costs the X server
// a quarter of a second a frame for a list full of rows.
void MakeOpaqueInsideShape(HBITMAP picture, HWND window);

// The same with the shape given: `shape` in the picture's coordinates, or null for
// the whole picture.
void MakeOpaqueInside(HBITMAP picture, HRGN shape);

}  // namespace skin
