#pragma once
// The window procedure of skinned top-level windows, and the pieces of it others use.
#include <windows.h>

#include "skin/window/child_clipped_dc.h"
#include "skin/window/skin_window_entry.h"

namespace skin {

LRESULT CALLBACK SkinnedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The largest size beside the task bar.
SIZE TaskbarAwareSize();
// 1 when the point in lParam lies in the caption button strip.
bool HitTestCaptionStrip(const SkinWindowEntry& entry, LPARAM lParam);
// The caption button whose rectangle holds (x, y) strictly inside, or 0.
int HitTestCaptionButton(const SkinWindowEntry& entry, int x, int y);
// Copies the cached window image onto the window, leaving visible opaque children out:
// over the whole window while the first composition is shown, else over what the paint
// DC updates. Returns the region it reached, in client coordinates.
UniqueRegion BlitWindowImage(SkinWindowEntry& entry, HDC paintDc);
// Has the transparent children in `painted`, which the copy covered, paint themselves
// again over the picture.
void InvalidateTransparentChildren(HWND window, HRGN painted);
void RefreshListViews(SkinWindowEntry& entry);
// The background-refresh flags a size change sets on the window's skinned controls.
void MarkControlBackgroundsDirty(SkinWindowEntry& entry);
void DispatchOwnerDraw(SkinWindowEntry& entry, const DRAWITEMSTRUCT& item);

}  // namespace skin
