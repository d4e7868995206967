/*
 * Appends outlines to a GDI+ path, relying on GDI+ to join each arc or line to the end of the one
 * before it with a straight line. The two open outlines run from the bottom left over the top to
 * the bottom right.
 */
#include "skin/window/shapes.h"

#include <algorithm>

namespace skin {

void AddRoundedRect(graphics::GdiPath& path, float x, float y, float w, float h, int r) {
  const float d = static_cast<float>(std::clamp(r, 1, 100));
  // An `r` of 0 becomes 1, and 150 becomes 100.
  path.AddPathArc(x + w - d, y, d, d, 270, 90);
  path.AddPathArc(x + w - d - 1, y + h - d - 1, d + 1, d + 1, 0, 90);
  path.AddPathArc(x, y + h - d, d, d, 90, 90);
  path.AddPathArc(x, y, d, d, 180, 90);
  path.ClosePathFigure();
}

void AddTopRoundedOutline(graphics::GdiPath& path, int x, int y, int w, int h, int r) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), fr = static_cast<float>(r);
  path.AddPathLine(fx, fy + fh, fx, fy + fr);
  // The arc's box is `fr` wide, so the curve spans half of that: with `r` 8 the line stops at y +
  // 8, the arc begins at y + 4, and the join fills the gap.
  path.AddPathArc(fx, fy, fr, fr, 180, 90);
  path.AddPathLine(fx + fr, fy, fx + fw - fr, fy);
  path.AddPathArc(fx + fw - fr, fy, fr, fr, 270, 90);
  path.AddPathLine(fx + fw, fy + fr, fx + fw, fy + fh);
}

void AddTopRightRoundedOutline(graphics::GdiPath& path, int x, int y, int w, int h, int r) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), fr = static_cast<float>(r);
  path.AddPathLine(fx, fy + fh, fx, fy);
  path.AddPathLine(fx, fy, fx + fw - fr, fy);
  path.AddPathArc(fx + fw - fr, fy, fr, fr, 270, 90);
  path.AddPathLine(fx + fw, fy + fr, fx + fw, fy + fh);
}

}  // namespace skin
