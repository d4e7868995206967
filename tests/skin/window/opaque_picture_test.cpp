/*
 * Exercises the alpha channel of 32-bit GDI bitmaps, which plain GDI drawing leaves at 0. Each
 * case fills a Picture with one known value, lets the skin code rewrite it through a region, a
 * null region or a window's own shape, and reads single pixels back from the bitmap's memory.
 * Inside the shape the colour must survive with alpha 255; outside, the whole pixel must be 0.
 */
#include <windows.h>

#include <cstdint>

#include "doctest.h"
#include "skin/window/dib_bitmap.h"
#include "skin/window/opaque_picture.h"
#include "tests/skin/window/skinned_window_fixture.h"
#include "ui/scoped_handles.h"

using skintest::SkinnedWindow;

namespace {

// A bottom-up 32-bit picture whose every pixel is `pixel`, with direct access to them.
struct Picture {
  Picture(int w, int h, uint32_t pixel) : width(w), height(h), bitmap(skin::CreateDibBitmap(w, h)) {
    DIBSECTION dib{};
    // Only a DIB section fills the whole DIBSECTION structure; its bmBits then points at the live
    // pixels, which stay valid as long as the bitmap does.
    GetObjectA(bitmap.Get(), sizeof dib, &dib);
    bits = static_cast<uint32_t*>(dib.dsBm.bmBits);
    for (int i = 0; i < w * h; ++i) bits[i] = pixel;
  }
  uint32_t At(int x, int y) const {
    // GDI may batch drawing calls, so the queue is flushed before memory is read directly;
    // otherwise a read could see old pixels.
    GdiFlush();
    // Rows are stored from the bottom up: in a 20 x 15 picture, (2, 3) is at (15 - 1 - 3) * 20 + 2
    // = 222.
    return bits[static_cast<size_t>(height - 1 - y) * width + x];
  }
  int width, height;
  ui::UniqueBitmap bitmap;
  uint32_t* bits = nullptr;
};

constexpr uint32_t kClearGrey = 0x00808080;  // what GDI leaves: a colour with alpha 0

}  // namespace

TEST_CASE("a picture is made opaque inside the shape and clear outside it") {
  struct Case {
    const char* shape;
    HRGN (*make)();
    POINT inside;
    POINT outside;  // {-1, -1}: every pixel is inside
  };
  // Region edges on the right and bottom are exclusive: the rectangle covers x 2..7 and y 3..5, so
  // (2, 3) is its first pixel and (8, 6) lies just past its last.
  const Case cases[] = {
      {"none", [] { return HRGN{}; }, {0, 0}, {-1, -1}},
      {"rectangle", [] { return CreateRectRgn(2, 3, 8, 6); }, {2, 3}, {8, 6}},
      {"rounded corners", [] { return CreateRoundRectRgn(0, 0, 21, 16, 5, 5); }, {10, 8}, {0, 0}},
  };
  for (const Case& c : cases) {
    CAPTURE(c.shape);
    Picture picture(20, 15, kClearGrey);
    ui::UniqueRegion shape(c.make());
    skin::MakeOpaqueInside(picture.bitmap.Get(), shape.Get());
    CHECK(picture.At(c.inside.x, c.inside.y) == (kClearGrey | 0xFF000000u));
    if (c.outside.x >= 0) CHECK(picture.At(c.outside.x, c.outside.y) == 0u);
  }
}

TEST_CASE("text GDI drew into a picture stays visible once the picture is made opaque") {
  Picture picture(60, 20, 0xFFFFFFFF);  // opaque white, as the window picture is
  ui::UniqueDc dc(CreateCompatibleDC(nullptr));
  const HGDIOBJ previous = SelectObject(dc.Get(), picture.bitmap.Get());
  SetBkMode(dc.Get(), TRANSPARENT);
  TextOutA(dc.Get(), 2, 2, "WWW", 3);
  // A bitmap can be selected into only one DC at a time, so it is taken out here before other code
  // works on it.
  SelectObject(dc.Get(), previous);

  auto darkPixels = [&](bool opaqueOnly) {
    int count = 0;
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x) {
        const uint32_t p = picture.At(x, y);
        if ((p & 0xFFFFFF) != 0xFFFFFF && (!opaqueOnly || (p >> 24) == 0xFF)) ++count;
      }
    return count;
  };
  const int dark = darkPixels(false);
  REQUIRE(dark > 0);
  CHECK(darkPixels(true) < dark);  // GDI cleared the alpha of what it drew
  skin::MakeOpaqueInside(picture.bitmap.Get(), nullptr);
  CHECK(darkPixels(true) == dark);
}

TEST_CASE("a skinned window's picture is clear in its rounded corners") {
  SkinnedWindow window;  // 690 x 547, region (0, 0, 691, 548) with 5 x 5 corners
  Picture picture(690, 547, kClearGrey);
  skin::MakeOpaqueInsideShape(picture.bitmap.Get(), window.Hwnd());
  CHECK(picture.At(0, 0) == 0u);
  CHECK(picture.At(689, 546) == 0u);
  CHECK(picture.At(345, 0) == (kClearGrey | 0xFF000000u));
  CHECK(picture.At(0, 273) == (kClearGrey | 0xFF000000u));
}
