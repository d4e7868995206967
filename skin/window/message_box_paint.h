#pragma once
// Painting a skinned message box: the whole box (ground, footer band, frame, title,
// close button) is drawn into its window image and copied to the window's frame DC.
#include <windows.h>

#include <string>

#include "graphics/gdi_graphics.h"
#include "skin/window/window_dc.h"

namespace skin {

// The footer band (the band of the box's buttons) is the lowest 32 % of the box.
inline constexpr double kMessageBoxFooterShare = 0.32;

// Rebuilds the window image of `window` (freeing the previous one) and copies it to
// the screen around the box's children.
void PaintMessageBox(HWND window);

// Draws caption button `button` (1-based) of record `index`. During a paint it goes
// into `graphics` (open on the window image) in its normal look; otherwise
// `graphics` is opened on the window image here, the ground under the button is
// restored (or the hover look drawn) and the button is copied to the screen.
void PaintMessageBoxCloseButton(int index, int button, graphics::GdiGraphics& graphics, bool duringPaint,
                                bool hot);

// The window's DC (whole window) with every visible child left out of its clip region.
ScopedWindowDc GetFrameDcExcludingChildren(HWND window);

// A child's rectangle relative to its parent's window rectangle; empty for a window
// that has a record of its own.
RECT ChildRectInParent(HWND window);
std::string WindowTextOf(HWND window);

}  // namespace skin
