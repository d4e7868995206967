#pragma once
// Outline pens, by colour or painting with a brush.
#include "graphics/gdi_object.h"

namespace graphics {

class GdiBrush;

class GdiPen final : public GdiOwner<Gdiplus::GpPen, Gdiplus::DllExports::GdipDeletePen> {
 public:
  bool DeletePen() noexcept { return ReleaseNative(); }
  // Unit 0 is UnitWorld. A pen already held is released first.
  bool CreatePen1(Gdiplus::ARGB colour, float width, int unit = 0) noexcept;
  bool CreatePen2(const GdiBrush& brush, float width, int unit = 0) noexcept;
  bool SetPenWidth(float width) noexcept;

  Gdiplus::GpPen* NativePen() const noexcept { return native_; }
};

}  // namespace graphics
