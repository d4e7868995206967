/*
 * Wraps GDI+ calls for control painters: a radial fill, a thin line, and embedded pictures that
 * are loaded and decoded again on each call, whether they are drawn or only measured. A picture
 * that cannot be loaded is left undrawn.
 */
#include "skin/controls/shape_painting.h"

#include "graphics/gdi_brush.h"
#include "graphics/gdi_image.h"
#include "graphics/gdiplus_modes.h"
#include "graphics/gdi_pen.h"
#include "skin/window/module_resource.h"

namespace skin::shapes {

void FillRadial(graphics::GdiGraphics& g, const graphics::GdiPath& path, Gdiplus::ARGB centre,
                Gdiplus::ARGB surround, float xScale, float yScale) {
  graphics::GdiPathBrush brush;
  brush.CreatePathGradientFromPath(path);
  brush.SetPathGradientCenterColor(centre);
  // A single surround colour applies to the whole outline, however many points the path has.
  const Gdiplus::ARGB surrounds[] = {surround};
  brush.SetPathGradientSurroundColorsWithCount(surrounds);
  // With both scales at 0.5, the centre colour fills a copy of the path half as wide and high, and
  // the blend starts at its edge.
  brush.SetPathGradientFocusScales(xScale, yScale);
  g.FillPath(brush, path);
}

void StrokeLine(graphics::GdiGraphics& g, float x1, float y1, float x2, float y2, Gdiplus::ARGB colour) {
  graphics::GdiPen pen;
  pen.CreatePen1(colour, 1.0f);
  g.DrawLine(pen, x1, y1, x2, y2);
}

void DrawPicture(graphics::GdiGraphics& g, int resourceId, float x, float y) {
  graphics::GdiBitmap picture;
  // Drawn at its pixel size: GDI+ would scale a picture by its stored resolution.
  if (picture.CreateBitmapFromStream(LoadModuleResource(resourceId)))
    g.DrawImageRectRect(picture, x, y, static_cast<float>(picture.GetImageWidth()),
                        static_cast<float>(picture.GetImageHeight()), graphics::kUnitPixel);
}

SIZE PictureSize(int resourceId) {
  graphics::GdiBitmap picture;
  if (!picture.CreateBitmapFromStream(LoadModuleResource(resourceId))) return {0, 0};
  return {static_cast<LONG>(picture.GetImageWidth()), static_cast<LONG>(picture.GetImageHeight())};
}

}  // namespace skin::shapes
