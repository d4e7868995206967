#include "skin/controls/control_canvas.h"

#include "skin/controls/control_skin_framework.h"

namespace skin {

ControlCanvas::ControlCanvas(HWND control, const RECT& area)
    : control_(control),
      width_(area.right - area.left),
      height_(area.bottom - area.top),
      image_(BeginControlImage(control, area)) {
  if (image_) graphics_.CreateFromHDC(image_.Get());
}

void ControlCanvas::Blit(HDC target) {
  if (!Ready()) return;
  graphics_.DeleteGraphics();
  BitBlt(target, 0, 0, width_, height_, image_.Get(), 0, 0, SRCCOPY);
}

void ControlCanvas::Finish(HDC target) {
  if (!Ready()) return;
  graphics_.DeleteGraphics();
  ComposeControlImage(control_, image_.Get());
  BitBlt(target, 0, 0, width_, height_, image_.Get(), 0, 0, SRCCOPY);
}

void ControlCanvas::FinishOnControl() {
  HDC dc = GetDC(control_);
  Finish(dc);
  ReleaseDC(control_, dc);
}

}  // namespace skin
