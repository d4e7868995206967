#pragma once
// One paint of a control: the off-screen image holding what lies behind the control,
// a GDI+ surface on it, and the way the finished image reaches the window's
// composition image and the screen.
#include <windows.h>

#include <optional>

#include "graphics/gdi_graphics.h"
#include "skin/window/dib_surface.h"
#include "skin/window/memory_dc_registry.h"

namespace skin {

class ControlCanvas {
 public:
  // `area` is in the control's own coordinates (its client rectangle, or the whole
  // window rectangle for frame painters).
  ControlCanvas(HWND control, const RECT& area);
  ControlCanvas(const ControlCanvas&) = delete;
  ControlCanvas& operator=(const ControlCanvas&) = delete;

  // False when the control has no skinned window above it: nothing is drawn then.
  bool Ready() const { return static_cast<bool>(image_) && (surface_ || !dcGraphics_.IsEmpty()); }
  // Valid until EndDrawing.
  graphics::GdiGraphics& Graphics();
  HDC Dc() const { return image_.Get(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Lets GDI use the image: GDI+ is done with it.
  void EndDrawing();
  // Ends the drawing and copies the image onto `target` at (0, 0).
  void Blit(HDC target);
  // Ends the drawing: the image goes into the composition image over the control's
  // client area, then onto `target` at (0, 0).
  void Finish(HDC target);
  // The same through the control's own DC.
  void FinishOnControl();

 private:
  HWND control_;
  int width_;
  int height_;
  ScopedRegisteredDc image_;
  // GDI+ draws straight into the image's pixels: much faster than through its DC,
  // which stays the fallback.
  std::optional<DibSurface> surface_;
  graphics::GdiGraphics dcGraphics_;
};

}  // namespace skin
