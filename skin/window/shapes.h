#pragma once
// The outlines frames, buttons and controls are built from (GDI+ paths).
#include "graphics/gdi_path.h"

namespace skin {

// A closed rounded rectangle; `r` is the size (diameter) of the corner arcs, clamped
// to 1..100. The bottom-right arc is one pixel larger, shifted up and left.
void AddRoundedRect(graphics::GdiPath& path, float x, float y, float w, float h, int r);
// Left side, rounded top corners, right side; the bottom stays open.
void AddTopRoundedOutline(graphics::GdiPath& path, int x, int y, int w, int h, int r);
// As above with a square top-left corner.
void AddTopRightRoundedOutline(graphics::GdiPath& path, int x, int y, int w, int h, int r);

}  // namespace skin
