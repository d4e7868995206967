/*
 * Creates and adjusts the brush kinds through GDI+'s flat functions. A create method passes the
 * call's status and the new native brush to Adopt, while the setters act on the typed handle that
 * SetKindHandle stored, so a brush must be created before it is adjusted. Statuses go through
 * detail::RecordStatus, whose result the setters return.
 */
#include "graphics/gdi_brush.h"

#include "graphics/gdi_image.h"
#include "graphics/gdi_path.h"

namespace graphics {

using namespace Gdiplus::DllExports;

int GdiBrush::GetBrushType() const noexcept {
  Gdiplus::GpBrushType type{};
  if (!detail::RecordStatus(GdipGetBrushType(native_, &type))) return -1;
  return static_cast<int>(type);
}

bool GdiSolidBrush::CreateSolidFill(Gdiplus::ARGB colour) noexcept {
  Gdiplus::GpSolidFill* brush = nullptr;
  auto status = GdipCreateSolidFill(colour, &brush);
  return Adopt(status, brush);
}

bool GdiLinearBrush::CreateLineBrush(float x1, float y1, float x2, float y2,
                                     Gdiplus::ARGB startColour, Gdiplus::ARGB endColour) noexcept {
  Gdiplus::PointF start(x1, y1);
  Gdiplus::PointF end(x2, y2);
  // Starts null, so a failed call leaves no stray pointer to hand to Adopt.
  Gdiplus::GpLineGradient* brush = nullptr;
  auto status = GdipCreateLineBrush(&start, &end, startColour, endColour, Gdiplus::WrapModeTile, &brush);
  return Adopt(status, brush);
}

bool GdiLinearBrush::SetLinePresetBlend(std::span<const Gdiplus::ARGB> colours,
                                        std::span<const float> positions) noexcept {
  if (colours.size() != positions.size()) return detail::RecordStatus(Gdiplus::InvalidParameter);
  return detail::RecordStatus(GdipSetLinePresetBlend(nativeLine_, colours.data(), positions.data(),
                                                     static_cast<INT>(colours.size())));
}

// Shapes the gradient as a triangle: with focus 0.5 and scale 1 the end colour peaks midway and
// both ends show the start colour.
bool GdiLinearBrush::SetLineLinearBlend(float focus, float scale) noexcept {
  return detail::RecordStatus(GdipSetLineLinearBlend(nativeLine_, focus, scale));
}

bool GdiPathBrush::CreatePathGradientFromPath(const GdiPath& path) noexcept {
  Gdiplus::GpPathGradient* brush = nullptr;
  auto status = GdipCreatePathGradientFromPath(path.NativePath(), &brush);
  return Adopt(status, brush);
}

bool GdiPathBrush::SetPathGradientCenterColor(Gdiplus::ARGB colour) noexcept {
  return detail::RecordStatus(GdipSetPathGradientCenterColor(nativeGradient_, colour));
}

bool GdiPathBrush::SetPathGradientSurroundColorsWithCount(std::span<const Gdiplus::ARGB> colours,
                                                          int* count) noexcept {
  INT passed = static_cast<INT>(colours.size());
  if (count) {
    // The negative test comes first, since the cast would turn -1 into a huge number. With four
    // colours, a count of 2 passes two, while 5 is refused and stays unchanged.
    if (*count < 0 || static_cast<size_t>(*count) > colours.size())
      return detail::RecordStatus(Gdiplus::InvalidParameter);
    passed = *count;
  }
  bool ok = detail::RecordStatus(
      GdipSetPathGradientSurroundColorsWithCount(nativeGradient_, colours.data(), &passed));
  // Written back even when the call fails, so check the result before relying on the count.
  if (count) *count = passed;
  return ok;
}

bool GdiPathBrush::SetPathGradientFocusScales(float xScale, float yScale) noexcept {
  return detail::RecordStatus(GdipSetPathGradientFocusScales(nativeGradient_, xScale, yScale));
}

bool GdiTextureBrush::CreateTexture(const GdiImage& image, int wrapMode) noexcept {
  Gdiplus::GpTexture* brush = nullptr;
  auto status = GdipCreateTexture(image.NativeImage(), static_cast<Gdiplus::GpWrapMode>(wrapMode), &brush);
  return Adopt(status, brush);
}

}  // namespace graphics
