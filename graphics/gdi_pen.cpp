#include "graphics/gdi_pen.h"

#include "graphics/gdi_brush.h"

namespace graphics {

using namespace Gdiplus::DllExports;

GdiPen::~GdiPen() {
  if (nativePen_) DeletePen();
}

GdiPen& GdiPen::operator=(GdiPen&& other) noexcept {
  if (this != &other) {
    if (nativePen_) DeletePen();
    SetNativeObject(TakeNativeObject(other));
  }
  return *this;
}

bool GdiPen::DeletePen() noexcept {
  if (!nativePen_) return false;
  bool ok = detail::RecordStatus(GdipDeletePen(nativePen_));
  SetNativeObject(nullptr);
  return ok;
}

bool GdiPen::Adopt(Gdiplus::GpStatus status, Gdiplus::GpPen* pen) noexcept {
  if (nativePen_) GdipDeletePen(nativePen_);
  SetNativeObject(status == Gdiplus::Ok ? pen : nullptr);
  return detail::RecordStatus(status);
}

bool GdiPen::CreatePen1(Gdiplus::ARGB colour, float width, int unit) noexcept {
  Gdiplus::GpPen* pen = nullptr;
  auto status = GdipCreatePen1(colour, width, static_cast<Gdiplus::GpUnit>(unit), &pen);
  return Adopt(status, pen);
}

bool GdiPen::CreatePen2(const GdiBrush& brush, float width, int unit) noexcept {
  Gdiplus::GpPen* pen = nullptr;
  auto status = GdipCreatePen2(brush.NativeBrush(), width, static_cast<Gdiplus::GpUnit>(unit), &pen);
  return Adopt(status, pen);
}

bool GdiPen::SetPenWidth(float width) noexcept {
  return detail::RecordStatus(GdipSetPenWidth(nativePen_, width));
}

}  // namespace graphics
