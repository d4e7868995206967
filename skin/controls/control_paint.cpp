/*
 * Wraps the GDI+ steps of building a path, filling it and stroking it into single calls for the
 * control painters. The path builders return a finished path, which the fill and stroke routines
 * take by reference and leave unchanged. Brushes and pens are made for one call and kept nowhere,
 * so no state passes between calls except through the surface drawn on. PaintDisabledPlate
 * combines these routines into a complete picture.
 */
#include "skin/controls/control_paint.h"

#include <array>

#include "graphics/gdi_brush.h"
#include "graphics/gdi_pen.h"
#include "skin/window/colour.h"
#include "skin/window/shapes.h"

namespace skin {

graphics::GdiPath RoundedPath(float x, float y, float w, float h, int r) {
  graphics::GdiPath path;
  path.CreatePath();
  AddRoundedRect(path, x, y, w, h, r);
  return path;
}

graphics::GdiPath RectanglePath(float x, float y, float w, float h) {
  graphics::GdiPath path;
  path.CreatePath();
  path.AddPathRectangle(x, y, w, h);
  return path;
}

graphics::GdiPath EllipsePath(float x, float y, float w, float h) {
  graphics::GdiPath path;
  path.CreatePath();
  path.AddPathEllipse(x, y, w, h);
  return path;
}

void FillSolid(graphics::GdiGraphics& g, const graphics::GdiPath& path, Gdiplus::ARGB colour) {
  graphics::GdiSolidBrush brush;
  brush.CreateSolidFill(colour);
  g.FillPath(brush, path);
}

void FillSolidRect(graphics::GdiGraphics& g, float x, float y, float w, float h, Gdiplus::ARGB colour) {
  graphics::GdiSolidBrush brush;
  brush.CreateSolidFill(colour);
  g.FillRectangle(brush, x, y, w, h);
}

// The gradient line is given apart from the path, so one gradient can run across several shapes,
// or start and end outside the shape being filled.
void FillGradient(graphics::GdiGraphics& g, const graphics::GdiPath& path, float x1, float y1,
                  float x2, float y2, Gdiplus::ARGB from, Gdiplus::ARGB to) {
  graphics::GdiLinearBrush brush;
  brush.CreateLineBrush(x1, y1, x2, y2, from, to);
  g.FillPath(brush, path);
}

void FillPathGlow(graphics::GdiGraphics& g, const graphics::GdiPath& path, Gdiplus::ARGB centre,
                  Gdiplus::ARGB surround, float focus) {
  graphics::GdiPathBrush brush;
  brush.CreatePathGradientFromPath(path);
  brush.SetPathGradientCenterColor(centre);
  // One surround colour is enough: GDI+ applies it to the whole outline.
  const std::array<Gdiplus::ARGB, 1> surroundColours{surround};
  brush.SetPathGradientSurroundColorsWithCount(surroundColours);
  // The same scale is used across and down. At 0 the centre colour is a single point; at 0.5 it
  // fills an inner copy of the path half as large.
  brush.SetPathGradientFocusScales(focus, focus);
  g.FillPath(brush, path);
}

void StrokePath(graphics::GdiGraphics& g, const graphics::GdiPath& path, Gdiplus::ARGB colour,
                float width) {
  graphics::GdiPen pen;
  pen.CreatePen1(colour, width);
  g.DrawPath(pen, path);
}

void StrokeRect(graphics::GdiGraphics& g, float x, float y, float w, float h, Gdiplus::ARGB colour,
                float width) {
  graphics::GdiPen pen;
  pen.CreatePen1(colour, width);
  g.DrawRectangle(pen, x, y, w, h);
}

void PaintDisabledPlate(graphics::GdiGraphics& g, float x, float y, int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  FillSolidRect(g, x, y, w, h, ColorToArgb(0xC0C0C0, 255));
  // One pixel less each way keeps the outline inside the plate: at width 20 it runs from x to x +
  // 19.
  const graphics::GdiPath plate = RoundedPath(x, y, w - 1, h - 1, 5);
  graphics::GdiLinearBrush shade;
  // The two end colours given here are replaced by the preset blend below; what counts is the
  // line, which runs straight down over the full height.
  shade.CreateLineBrush(x, y, x, y + h, ColorToArgb(0xFFFFFF, 50), ColorToArgb(0xFFFFFF, 50));
  const std::array<Gdiplus::ARGB, 3> colours{ColorToArgb(0xFFFFFF, 50), ColorToArgb(0, 10),
                                             ColorToArgb(0xFFFFFF, 50)};
  // The positions are fractions of that line and must start at 0 and end at 1. On a plate 20 high
  // the dark tint is strongest 12 pixels down.
  const std::array<float, 3> positions{0.0f, 0.6f, 1.0f};
  shade.SetLinePresetBlend(colours, positions);
  g.FillPath(shade, plate);
  StrokePath(g, plate, ColorToArgb(0, 80));
}

}  // namespace skin
