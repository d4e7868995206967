#pragma once
// Drawing pieces the combo box, trackbar, up-down and toolbar painters need beyond the
// shared fills and strokes (control_paint.h). Colours are GDI+ ARGB.
#include <windows.h>

#include "graphics/gdi_graphics.h"
#include "graphics/gdi_path.h"

namespace skin::shapes {

// A gradient from the path's outline (surround) to its centre, the centre colour held
// over (xScale, yScale) of the way.
void FillRadial(graphics::GdiGraphics& g, const graphics::GdiPath& path, Gdiplus::ARGB centre,
                Gdiplus::ARGB surround, float xScale, float yScale);
// A one-pixel line.
void StrokeLine(graphics::GdiGraphics& g, float x1, float y1, float x2, float y2, Gdiplus::ARGB colour);

// The embedded picture `resourceId` (a PNG) at its pixel size with its top-left corner
// at (x, y).
void DrawPicture(graphics::GdiGraphics& g, int resourceId, float x, float y);
// Width and height of that picture; (0, 0) when it cannot be read.
SIZE PictureSize(int resourceId);

}  // namespace skin::shapes
