#pragma once
// Fills, strokes and outlines the control painters share. Colours are GDI+ ARGB.
#include <windows.h>

#include "graphics/gdi_graphics.h"
#include "graphics/gdi_path.h"

namespace skin {

// A rounded rectangle outline (corner arcs of size r) as a path of its own.
graphics::GdiPath RoundedPath(float x, float y, float w, float h, int r);
graphics::GdiPath RectanglePath(float x, float y, float w, float h);
graphics::GdiPath EllipsePath(float x, float y, float w, float h);

void FillSolid(graphics::GdiGraphics& g, const graphics::GdiPath& path, Gdiplus::ARGB colour);
void FillSolidRect(graphics::GdiGraphics& g, float x, float y, float w, float h, Gdiplus::ARGB colour);
// A two-colour linear gradient from (x1, y1) to (x2, y2) over the path.
void FillGradient(graphics::GdiGraphics& g, const graphics::GdiPath& path, float x1, float y1,
                  float x2, float y2, Gdiplus::ARGB from, Gdiplus::ARGB to);
// A gradient that runs from the path's outline (surround) to its centre, the centre
// colour held over `focus` of the way.
void FillPathGlow(graphics::GdiGraphics& g, const graphics::GdiPath& path, Gdiplus::ARGB centre,
                  Gdiplus::ARGB surround, float focus);
void StrokePath(graphics::GdiGraphics& g, const graphics::GdiPath& path, Gdiplus::ARGB colour,
                float width = 1.0f);
void StrokeRect(graphics::GdiGraphics& g, float x, float y, float w, float h, Gdiplus::ARGB colour,
                float width = 1.0f);

// The light plate of a disabled button or check box: an opaque grey square with a
// rounded, shaded outline inside it.
void PaintDisabledPlate(graphics::GdiGraphics& g, float x, float y, int width, int height);

}  // namespace skin
