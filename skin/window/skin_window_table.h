#pragma once
// One record per skinned window, in the order the windows were skinned; a window's
// 1-based position is its "Hw_lbID" property.
#include <windows.h>

#include <memory>

#include "skin/window/skin_window_entry.h"

namespace skin {

int SkinWindowCount();
// The record at 1-based `index`, or null outside 1..count.
SkinWindowEntry* SkinWindowAt(int index);
// Appends a record and returns its index.
int AppendSkinWindow(std::unique_ptr<SkinWindowEntry> entry);
// Takes the record at `index` out of the table (later records move up) and hands it over.
std::unique_ptr<SkinWindowEntry> RemoveSkinWindow(int index);
// Index of the first record of `window`, or 0.
int FindSkinnedWindow(HWND window);
// The record a window names through its "Hw_lbID" property, or null.
SkinWindowEntry* SkinWindowOf(HWND window);
// The record of a control's top-level window: "Hw_FuID", or the control's own
// "Hw_lbID" when it is the top-level window itself. Null when neither names a record.
SkinWindowEntry* SkinWindowOfControl(HWND control);

// The brush and bitmap `entry` keeps for the colour answers of `control` (one of its
// controls or a control's own child), added empty the first time.
ControlColourObjects& ColourObjectsOf(SkinWindowEntry& entry, HWND control);
// Deletes the brush and bitmap `entry` keeps for `control`, if any.
void ForgetColourObjects(SkinWindowEntry& entry, HWND control);

}  // namespace skin
