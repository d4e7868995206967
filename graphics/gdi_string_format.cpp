#include "graphics/gdi_string_format.h"

namespace graphics {

using namespace Gdiplus::DllExports;

GdiStringFormat::~GdiStringFormat() {
  if (nativeFormat_) DeleteStringFormat();
}

GdiStringFormat& GdiStringFormat::operator=(GdiStringFormat&& other) noexcept {
  if (this != &other) {
    if (nativeFormat_) DeleteStringFormat();
    SetNativeObject(TakeNativeObject(other));
  }
  return *this;
}

bool GdiStringFormat::DeleteStringFormat() noexcept {
  if (!nativeFormat_) return false;
  bool ok = detail::RecordStatus(GdipDeleteStringFormat(nativeFormat_));
  SetNativeObject(nullptr);
  return ok;
}

bool GdiStringFormat::CreateStringFormat(int flags, int language) noexcept {
  if (nativeFormat_) GdipDeleteStringFormat(nativeFormat_);
  Gdiplus::GpStringFormat* format = nullptr;
  auto status = GdipCreateStringFormat(flags, static_cast<LANGID>(language), &format);
  SetNativeObject(status == Gdiplus::Ok ? format : nullptr);
  return detail::RecordStatus(status);
}

bool GdiStringFormat::SetStringFormatFlags(int flags) noexcept {
  return detail::RecordStatus(GdipSetStringFormatFlags(nativeFormat_, flags));
}

bool GdiStringFormat::SetStringFormatAlign(int alignment) noexcept {
  return detail::RecordStatus(
      GdipSetStringFormatAlign(nativeFormat_, static_cast<Gdiplus::StringAlignment>(alignment)));
}

bool GdiStringFormat::SetStringFormatLineAlign(int alignment) noexcept {
  return detail::RecordStatus(
      GdipSetStringFormatLineAlign(nativeFormat_, static_cast<Gdiplus::StringAlignment>(alignment)));
}

bool GdiStringFormat::SetStringFormatTrimming(int trimming) noexcept {
  return detail::RecordStatus(
      GdipSetStringFormatTrimming(nativeFormat_, static_cast<Gdiplus::StringTrimming>(trimming)));
}

}  // namespace graphics
