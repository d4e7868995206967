#include <cmath>

#include "graphics/gdi_font.h"
#include "skin/controls/control_skin_framework.h"

namespace skin {

ControlFont ReadControlFont(HWND control) {
  ControlFont result;
  auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  if (!font) return result;
  ScopedWindowDc dc(control);
  graphics::GdiFont gdiFont;
  if (!gdiFont.CreateFontFromDC(dc.Get(), font)) return result;
  const float size = gdiFont.GetFontSize();
  result.size = std::fabs(size) <= 1e-7f ? 12 : static_cast<int>(size);
  result.style = gdiFont.GetFontStyle();
  graphics::GdiFontFamily family;
  if (gdiFont.GetFamily(family)) result.name = family.GetFamilyName();
  if (result.name.empty()) result.name = "宋体";
  return result;
}

}  // namespace skin
