/*
 * Each method forwards to one GDI+ flat function on the handle that GdiOwner holds, and hands the
 * returned status to RecordStatus, which keeps it for GdiLastStatus() and turns it into the bool
 * result. CreatePath comes first: the other methods add to, close or reset the path it adopted.
 * Text takes one extra step, from GBK to UTF-16, before it reaches GDI+.
 */
#include "graphics/gdi_path.h"

#include "text/wide_text.h"
#include "graphics/gdi_font.h"
#include "graphics/gdi_string_format.h"

namespace graphics {

using namespace Gdiplus::DllExports;

bool GdiPath::CreatePath(int fillMode) noexcept {
  Gdiplus::GpPath* path = nullptr;
  auto status = GdipCreatePath(static_cast<Gdiplus::GpFillMode>(fillMode), &path);
  // Adopt also deletes the old path when the create failed, so a false result leaves the wrapper
  // empty, not holding the previous path.
  return Adopt(status, path);
}

// Drops the figures but keeps the handle, so the same object can be filled again without another
// CreatePath.
bool GdiPath::ResetPath() noexcept { return detail::RecordStatus(GdipResetPath(native_)); }

bool GdiPath::ClosePathFigure() noexcept {
  return detail::RecordStatus(GdipClosePathFigure(native_));
}

bool GdiPath::AddPathLine(float x1, float y1, float x2, float y2) noexcept {
  return detail::RecordStatus(GdipAddPathLine(native_, x1, y1, x2, y2));
}

bool GdiPath::AddPathArc(float x, float y, float width, float height, float startAngle,
                         float sweepAngle) noexcept {
  // Angles are in degrees, clockwise from the x axis. GDI+ joins the arc to the end of an open
  // figure with a straight line, so a rounded corner needs no line of its own.
  return detail::RecordStatus(
      GdipAddPathArc(native_, x, y, width, height, startAngle, sweepAngle));
}

bool GdiPath::AddPathRectangle(float x, float y, float width, float height) noexcept {
  return detail::RecordStatus(GdipAddPathRectangle(native_, x, y, width, height));
}

bool GdiPath::AddPathEllipse(float x, float y, float width, float height) noexcept {
  return detail::RecordStatus(GdipAddPathEllipse(native_, x, y, width, height));
}

bool GdiPath::AddPathString(std::string_view text, const GdiFontFamily& family, float emSize,
                            const Gdiplus::RectF& layout, int fontStyle,
                            const GdiStringFormat& format) noexcept {
  std::wstring wide = ::text::WideFromGbk(text);
  // The length goes in explicitly, counted in UTF-16 units of the converted text, not in bytes of
  // `text`.
  return detail::RecordStatus(GdipAddPathString(native_, wide.c_str(), static_cast<INT>(wide.size()),
                                                family.NativeFamily(), fontStyle, emSize, &layout,
                                                format.NativeFormat()));
}

}  // namespace graphics
