#include "skin/window/layered_window.h"

#include "skin/window/skin_window_table.h"

namespace skin {

void SetLayeredStyle(HWND window) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  if (!(style & WS_EX_LAYERED)) SetWindowLongPtrW(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
}

void ClearLayeredStyle(HWND window) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
  SetWindowLongPtrW(window, GWL_EXSTYLE, style & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
}

void UpdateLayeredImage(HWND window, const LayeredImage& image) {
  RECT rect{};
  GetWindowRect(window, &rect);
  HDC source = image.sourceDc;
  if (!source) {
    if (SkinWindowEntry* entry = SkinWindowOf(window)) source = entry->backgroundDc.Dc();
  }
  POINT position{image.x.value_or(rect.left), image.y.value_or(rect.top)};
  SIZE size{image.width.value_or(rect.right - rect.left), image.height.value_or(rect.bottom - rect.top)};
  POINT sourcePoint{image.sourceX, image.sourceY};
  // AC_SRC_ALPHA blends by the pixels' own alpha, which must already be multiplied into their
  // colours; the constant alpha, 255 when none is given, scales on top of that.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(image.alpha.value_or(255)), AC_SRC_ALPHA};
  UpdateLayeredWindow(window, nullptr, &position, &size, source, &sourcePoint, 0, &blend, ULW_ALPHA);
}

}  // namespace skin
