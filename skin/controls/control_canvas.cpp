#include "skin/controls/control_canvas.h"

#include "skin/controls/control_skin_framework.h"

namespace skin {
namespace {

constexpr int kPixelFormat32bppRgb = 0x22009;

// A GDI+ bitmap over the pixels of the DIB section selected into `dc`.
bool WrapDibPixels(HDC dc, graphics::GdiBitmap& pixels) {
  DIBSECTION dib{};
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  if (!bitmap || GetObjectA(bitmap, sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits) return false;
  const int stride = dib.dsBm.bmWidthBytes;
  auto* bits = static_cast<BYTE*>(dib.dsBm.bmBits);
  const bool bottomUp = dib.dsBmih.biHeight > 0;
  BYTE* firstRow = bottomUp ? bits + static_cast<ptrdiff_t>(dib.dsBm.bmHeight - 1) * stride : bits;
  GdiFlush();  // GDI's copy of the background must be in the pixels first
  return pixels.CreateBitmapFromScan0(dib.dsBm.bmWidth, dib.dsBm.bmHeight, kPixelFormat32bppRgb,
                                      bottomUp ? -stride : stride, firstRow);
}

}  // namespace

ControlCanvas::ControlCanvas(HWND control, const RECT& area)
    : control_(control),
      width_(area.right - area.left),
      height_(area.bottom - area.top),
      image_(BeginControlImage(control, area)) {
  if (!image_) return;
  if (WrapDibPixels(image_.Get(), pixels_) && graphics_.GetImageGraphicsContext(pixels_)) return;
  pixels_.DisposeImage();
  graphics_.CreateFromHDC(image_.Get());
}

void ControlCanvas::EndDrawing() {
  graphics_.DeleteGraphics();
  pixels_.DisposeImage();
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
  HDC dc = GetDC(control_);
  Finish(dc);
  ReleaseDC(control_, dc);
}

}  // namespace skin
