/*
 * Creates native pens from a colour or a brush and passes the status and pointer to Adopt, whose
 * answer the caller gets.
 */
#include "graphics/gdi_pen.h"

#include "graphics/gdi_brush.h"

namespace graphics {

using namespace Gdiplus::DllExports;

bool GdiPen::CreatePen1(Gdiplus::ARGB colour, float width, int unit) noexcept {
  // Starts null so that a call failing before it writes the pointer still gives Adopt a defined
  // value.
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
  return detail::RecordStatus(GdipSetPenWidth(native_, width));
}

}  // namespace graphics
