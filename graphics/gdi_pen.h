#pragma once
// Outline pens, by colour or painting with a brush.
#include "graphics/gdi_object.h"

namespace graphics {

class GdiBrush;

class GdiPen final : public GdiObject {
 public:
  GdiPen() = default;
  ~GdiPen();
  GdiPen(GdiPen&& other) noexcept { SetNativeObject(TakeNativeObject(other)); }
  GdiPen& operator=(GdiPen&& other) noexcept;

  bool DeletePen() noexcept;
  // Unit 0 is UnitWorld. A pen already held is released first.
  bool CreatePen1(Gdiplus::ARGB colour, float width, int unit = 0) noexcept;
  bool CreatePen2(const GdiBrush& brush, float width, int unit = 0) noexcept;
  bool SetPenWidth(float width) noexcept;

  Gdiplus::GpPen* NativePen() const noexcept { return nativePen_; }

 private:
  void SetClassHandle(void* handle) noexcept override {
    nativePen_ = static_cast<Gdiplus::GpPen*>(handle);
  }
  bool Adopt(Gdiplus::GpStatus status, Gdiplus::GpPen* pen) noexcept;

  Gdiplus::GpPen* nativePen_ = nullptr;
};

}  // namespace graphics
