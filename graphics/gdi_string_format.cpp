/*
 * Creates a GDI+ text layout object through Adopt; the setters then change the held object in
 * place.
 */
#include "graphics/gdi_string_format.h"

namespace graphics {

using namespace Gdiplus::DllExports;

bool GdiStringFormat::CreateStringFormat(int flags, int language) noexcept {
  Gdiplus::GpStringFormat* format = nullptr;
  auto status = GdipCreateStringFormat(flags, static_cast<LANGID>(language), &format);
  return Adopt(status, format);
}

// Replaces the whole flag set, so pass the flags that should stay as well.
bool GdiStringFormat::SetStringFormatFlags(int flags) noexcept {
  return detail::RecordStatus(GdipSetStringFormatFlags(native_, flags));
}

// Along the reading direction: in left-to-right text 0 is left, 1 centre, 2 right.
bool GdiStringFormat::SetStringFormatAlign(int alignment) noexcept {
  return detail::RecordStatus(
      GdipSetStringFormatAlign(native_, static_cast<Gdiplus::StringAlignment>(alignment)));
}

// Across the lines: in horizontal text 0 is top, 2 bottom.
bool GdiStringFormat::SetStringFormatLineAlign(int alignment) noexcept {
  return detail::RecordStatus(
      GdipSetStringFormatLineAlign(native_, static_cast<Gdiplus::StringAlignment>(alignment)));
}

bool GdiStringFormat::SetStringFormatTrimming(int trimming) noexcept {
  return detail::RecordStatus(
      GdipSetStringFormatTrimming(native_, static_cast<Gdiplus::StringTrimming>(trimming)));
}

}  // namespace graphics
