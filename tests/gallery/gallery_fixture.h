#pragma once
// A skinned control gallery on top of the screen, with the skin's records and the
// screen's pixels read back.
#include <windows.h>

#include <memory>

#include "gallery/gallery_window.h"
#include "skin/window/skin_startup.h"
#include "skin/window/skin_window_table.h"
#include "tests/support/message_pump.h"

namespace gallerytest {

struct Rgb {
  int r, g, b;
};

inline Rgb ToRgb(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

// Reads what a window shows: the pixels of the picture the window system holds for
// it (the desktop DC would lag behind, as Wine hands window pictures to X later).
class ScreenPixels {
 public:
  // (x, y) in `window`'s own window coordinates.
  COLORREF At(HWND window, int x, int y) const {
    HDC dc = GetWindowDC(window);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return colour;
  }
  Rgb RgbAt(HWND window, int x, int y) const { return ToRgb(At(window, x, y)); }
};

// Paints `colour` over the control's whole window on the screen, so that a test sees
// which parts the skin paints again.
inline void Smear(HWND control, COLORREF colour) {
  HDC dc = GetWindowDC(control);
  RECT r;
  GetWindowRect(control, &r);
  RECT all{0, 0, r.right - r.left, r.bottom - r.top};
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  ReleaseDC(control, dc);
  GdiFlush();
}

constexpr COLORREF kSmear = RGB(255, 0, 255);

struct GalleryFixture {
  explicit GalleryFixture(int skinControls = 1, int x = 40, int y = 40)
      : gallery(gallery::ControlGallery::Create(skinControls, x, y)) {
    REQUIRE(gallery);
    SetWindowPos(gallery->Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetCursorPos(1000, 900);  // away from the gallery
    testsupport::PumpFor(150);
  }

  HWND Window() const { return gallery->Window(); }
  const gallery::GalleryControls& Controls() const { return gallery->Controls(); }
  int WindowIndex() const { return skin::FindSkinnedWindow(gallery->Window()); }
  skin::SkinWindowEntry& Record() const { return *skin::SkinWindowAt(WindowIndex()); }

  skin::ScopedSkinStartup skinStartup;
  std::unique_ptr<gallery::ControlGallery> gallery;
};

}  // namespace gallerytest
