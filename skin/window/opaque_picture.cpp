/*
 * Rewrites the alpha of a 32-bit picture so that pixels inside a region become fully opaque and
 * the rest become zero. The window variant fetches the region and shifts it; the general one then
 * breaks it into rectangles, marks them in a byte mask and applies the mask row by row.
 */
#include "skin/window/opaque_picture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "skin/window/dib_pixels.h"
#include "ui/scoped_handles.h"

namespace skin {
namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// The rectangles `shape` is made of; the whole picture when there is no shape.
std::vector<RECT> ShapeRectangles(HRGN shape, int width, int height) {
  if (!shape) return {RECT{0, 0, width, height}};
  // The first call only asks for the size in bytes, which grows with the number of rectangles.
  const DWORD size = GetRegionData(shape, 0, nullptr);
  if (size == 0) return {};
  std::vector<std::byte> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  if (GetRegionData(shape, size, data) == 0) return {};
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  return std::vector<RECT>(rects, rects + data->rdh.nCount);
}

}  // namespace

void MakeOpaqueInside(HBITMAP picture, HRGN shape) {
  const DibPixels pixels = PixelsOf(picture);
  if (!pixels) return;
  const int width = pixels.width;
  const int height = pixels.height;

  std::vector<uint8_t> inside(static_cast<size_t>(width) * height, 0);
  for (const RECT& r : ShapeRectangles(shape, width, height)) {
    // Clipping keeps the mask index in range: a top of -30 starts at row 0.
    for (int y = std::max(0L, r.top); y < std::min<LONG>(height, r.bottom); ++y) {
      for (int x = std::max(0L, r.left); x < std::min<LONG>(width, r.right); ++x)
        inside[static_cast<size_t>(y) * width + x] = 1;
    }
  }
  for (int y = 0; y < height; ++y) {
    uint32_t* line = pixels.Row(y);
    const uint8_t* flags = inside.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) line[x] = flags[x] ? (line[x] | kOpaque) : 0;
  }
}

void MakeOpaqueInsideShape(HBITMAP picture, HWND window) {
  ui::UniqueRegion shape(CreateRectRgn(0, 0, 0, 0));
  const bool shaped = shape && GetWindowRgn(window, shape.Get()) != ERROR;
  if (shaped) {
    // The window's shape is in window coordinates, the picture in client coordinates.
    RECT frame{};
    GetWindowRect(window, &frame);
    POINT client{0, 0};
    ClientToScreen(window, &client);
    // With the frame at 100 and the client origin at 108, a region edge at 8 lands on picture
    // column 0.
    OffsetRgn(shape.Get(), frame.left - client.x, frame.top - client.y);
  }
  MakeOpaqueInside(picture, shaped ? shape.Get() : nullptr);
}

}  // namespace skin
