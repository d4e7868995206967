#pragma once
// Text layout options for DrawString, MeasureString and AddPathString.
#include "graphics/gdi_object.h"

namespace graphics {

class GdiStringFormat final
    : public GdiOwner<Gdiplus::GpStringFormat, Gdiplus::DllExports::GdipDeleteStringFormat> {
 public:
  bool DeleteStringFormat() noexcept { return ReleaseNative(); }
  // GDI+ StringFormatFlags and a language id (0 = neutral). A format already held is
  // released first.
  bool CreateStringFormat(int flags = 0, int language = 0) noexcept;
  bool SetStringFormatFlags(int flags) noexcept;
  bool SetStringFormatAlign(int alignment) noexcept;      // StringAlignment
  bool SetStringFormatLineAlign(int alignment) noexcept;  // StringAlignment
  bool SetStringFormatTrimming(int trimming) noexcept;    // StringTrimming

  Gdiplus::GpStringFormat* NativeFormat() const noexcept { return native_; }
};

}  // namespace graphics
