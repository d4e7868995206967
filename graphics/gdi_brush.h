#pragma once
// The four fill kinds. They share the brush level, which holds the handle as a GpBrush
// (what pens and fills take) while each kind keeps it as its own type.
#include <span>
#include <utility>

#include "graphics/gdi_object.h"

namespace graphics {

class GdiImage;
class GdiPath;

class GdiBrush : public GdiOwner<Gdiplus::GpBrush, Gdiplus::DllExports::GdipDeleteBrush> {
 public:
  bool DeleteBrush() noexcept { return ReleaseNative(); }
  // GDI+ BrushType; -1 with the status stored when it cannot be read.
  int GetBrushType() const noexcept;

  Gdiplus::GpBrush* NativeBrush() const noexcept { return native_; }

 protected:
  GdiBrush() = default;

  // The kinds move here, once their own level exists to receive the handle.
  void MoveFrom(GdiBrush& other) noexcept { GdiOwner::operator=(std::move(other)); }

  virtual void SetKindHandle(void* handle) noexcept = 0;

 private:
  void SetClassHandle(void* handle) noexcept final {
    GdiOwner::SetClassHandle(handle);
    SetKindHandle(handle);
  }
};

class GdiSolidBrush final : public GdiBrush {
 public:
  GdiSolidBrush() = default;
  GdiSolidBrush(GdiSolidBrush&& other) noexcept { MoveFrom(other); }
  GdiSolidBrush& operator=(GdiSolidBrush&& other) noexcept {
    MoveFrom(other);
    return *this;
  }

  bool CreateSolidFill(Gdiplus::ARGB colour) noexcept;

 private:
  void SetKindHandle(void* handle) noexcept override {
    nativeSolid_ = static_cast<Gdiplus::GpSolidFill*>(handle);
  }
  Gdiplus::GpSolidFill* nativeSolid_ = nullptr;
};

class GdiLinearBrush final : public GdiBrush {
 public:
  GdiLinearBrush() = default;
  GdiLinearBrush(GdiLinearBrush&& other) noexcept { MoveFrom(other); }
  GdiLinearBrush& operator=(GdiLinearBrush&& other) noexcept {
    MoveFrom(other);
    return *this;
  }

  // Each colour holds at its point; the gradient tiles beyond them (wrap mode 0).
  bool CreateLineBrush(float x1, float y1, float x2, float y2, Gdiplus::ARGB startColour,
                       Gdiplus::ARGB endColour) noexcept;
  // One position (0..1) per colour; lists of different lengths are refused with
  // InvalidParameter rather than letting GDI+ read past the shorter one.
  bool SetLinePresetBlend(std::span<const Gdiplus::ARGB> colours,
                          std::span<const float> positions) noexcept;
  bool SetLineLinearBlend(float focus, float scale) noexcept;

 private:
  void SetKindHandle(void* handle) noexcept override {
    nativeLine_ = static_cast<Gdiplus::GpLineGradient*>(handle);
  }
  Gdiplus::GpLineGradient* nativeLine_ = nullptr;
};

class GdiPathBrush final : public GdiBrush {
 public:
  GdiPathBrush() = default;
  GdiPathBrush(GdiPathBrush&& other) noexcept { MoveFrom(other); }
  GdiPathBrush& operator=(GdiPathBrush&& other) noexcept {
    MoveFrom(other);
    return *this;
  }

  bool CreatePathGradientFromPath(const GdiPath& path) noexcept;
  bool SetPathGradientCenterColor(Gdiplus::ARGB colour) noexcept;
  // `count`, when given, says how many colours to pass (at most colours.size(), else
  // InvalidParameter) and receives the number GDI+ accepted.
  bool SetPathGradientSurroundColorsWithCount(std::span<const Gdiplus::ARGB> colours,
                                              int* count = nullptr) noexcept;
  bool SetPathGradientFocusScales(float xScale, float yScale) noexcept;

 private:
  void SetKindHandle(void* handle) noexcept override {
    nativeGradient_ = static_cast<Gdiplus::GpPathGradient*>(handle);
  }
  Gdiplus::GpPathGradient* nativeGradient_ = nullptr;
};

class GdiTextureBrush final : public GdiBrush {
 public:
  GdiTextureBrush() = default;
  GdiTextureBrush(GdiTextureBrush&& other) noexcept { MoveFrom(other); }
  GdiTextureBrush& operator=(GdiTextureBrush&& other) noexcept {
    MoveFrom(other);
    return *this;
  }

  // GDI+ keeps its own copy of the picture; the image may go away afterwards.
  bool CreateTexture(const GdiImage& image, int wrapMode = 0) noexcept;

 private:
  void SetKindHandle(void* handle) noexcept override {
    nativeTexture_ = static_cast<Gdiplus::GpTexture*>(handle);
  }
  Gdiplus::GpTexture* nativeTexture_ = nullptr;
};

}  // namespace graphics
