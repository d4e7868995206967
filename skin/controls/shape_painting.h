#pragma once
// Fills and strokes the painters of the combo box, trackbar, progress bar, up-down
// control and toolbar share. Colours are GDI+ ARGB; every pen is one pixel wide unless
// told otherwise.
#include <windows.h>

#include "graphics/gdi_graphics.h"
#include "graphics/gdi_path.h"

namespace skin::shapes {

// A rounded rectangle (corner arcs of size r) as a path of its own.
graphics::GdiPath RoundedPath(float x, float y, float w, float h, int r);
graphics::GdiPath EllipsePath(float x, float y, float w, float h);

void FillSolid(graphics::GdiGraphics& g, const graphics::GdiPath& path, Gdiplus::ARGB colour);
void FillSolidRect(graphics::GdiGraphics& g, float x, float y, float w, float h, Gdiplus::ARGB colour);
// A two-colour linear gradient from (x1, y1) to (x2, y2) over the path.
void FillGradient(graphics::GdiGraphics& g, const graphics::GdiPath& path, float x1, float y1,
                  float x2, float y2, Gdiplus::ARGB from, Gdiplus::ARGB to);
// A gradient from the path's outline (surround) to its centre, the centre colour held
// over (xScale, yScale) of the way.
void FillRadial(graphics::GdiGraphics& g, const graphics::GdiPath& path, Gdiplus::ARGB centre,
                Gdiplus::ARGB surround, float xScale, float yScale);
void StrokePath(graphics::GdiGraphics& g, const graphics::GdiPath& path, Gdiplus::ARGB colour);
void StrokeRect(graphics::GdiGraphics& g, float x, float y, float w, float h, Gdiplus::ARGB colour);
void StrokeLine(graphics::GdiGraphics& g, float x1, float y1, float x2, float y2, Gdiplus::ARGB colour);

// The embedded picture `resourceId` (a PNG) at its natural size with its top-left
// corner at (x, y).
void DrawPicture(graphics::GdiGraphics& g, int resourceId, float x, float y);
// Width and height of that picture; (0, 0) when it cannot be read.
SIZE PictureSize(int resourceId);

}  // namespace skin::shapes
