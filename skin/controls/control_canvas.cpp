/*
 * Carries one paint of a control from background image to screen: the constructor fetches the
 * image and opens GDI+ on it, the caller draws, and Blit or Finish closes GDI+ before GDI copies
 * the pixels.
 */
#include "skin/controls/control_canvas.h"

#include "skin/controls/control_skin_framework.h"
#include "skin/window/window_dc.h"

namespace skin {

ControlCanvas::ControlCanvas(HWND control, const RECT& area)
    : control_(control),
      width_(area.right - area.left),
      height_(area.bottom - area.top),
      image_(BeginControlImage(control, area)) {
  if (!image_) return;
  surface_.emplace(static_cast<HBITMAP>(GetCurrentObject(image_.Get(), OBJ_BITMAP)));
  if (*surface_) return;
  surface_.reset();
  dcGraphics_.CreateFromHDC(image_.Get());
}

graphics::GdiGraphics& ControlCanvas::Graphics() { return surface_ ? surface_->Graphics() : dcGraphics_; }

// Whichever of the two surfaces was in use is closed; no drawing may follow, since nothing here
// opens them again.
void ControlCanvas::EndDrawing() {
  surface_.reset();
  dcGraphics_.DeleteGraphics();
}

void ControlCanvas::Blit(HDC target) {
  if (!image_) return;
  EndDrawing();
  BitBlt(target, 0, 0, width_, height_, image_.Get(), 0, 0, SRCCOPY);
}

void ControlCanvas::Finish(HDC target) {
  if (!image_) return;
  EndDrawing();
  ComposeControlImage(control_, image_.Get());
  BitBlt(target, 0, 0, width_, height_, image_.Get(), 0, 0, SRCCOPY);
}

void ControlCanvas::FinishOnControl() {
  const ScopedWindowDc dc(control_);
  Finish(dc.Get());
}

}  // namespace skin
