#include "doctest.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_graphics.h"
#include "graphics/gdi_image.h"
#include "skin/window/shapes.h"
#include "tests/skin/window/skinned_window_fixture.h"

namespace {

// Which pixels of a 120 x 70 picture a filled path covers.
struct Filled {
  graphics::GdiBitmap bitmap;
  explicit Filled(void (*add)(graphics::GdiPath&)) {
    skintest::StartSkin();
    bitmap.CreateBitmapFromScan0(120, 70);
    graphics::GdiGraphics graphics;
    graphics.GetImageGraphicsContext(bitmap);
    graphics::GdiPath path;
    path.CreatePath();
    add(path);
    graphics::GdiSolidBrush brush;
    brush.CreateSolidFill(0xFF000000);
    graphics.FillPath(brush, path);
  }
  bool At(int x, int y) const { return (bitmap.BitmapGetPixel(x, y) >> 24) != 0; }
};

}  // namespace

TEST_CASE("rounded rectangles clamp their corner size to 1..100") {
  // r 0 gives the shape of r 1, r 250 the shape of r 100.
  const Filled zero([](graphics::GdiPath& p) { skin::AddRoundedRect(p, 0, 0, 100, 50, 0); });
  const Filled one([](graphics::GdiPath& p) { skin::AddRoundedRect(p, 0, 0, 100, 50, 1); });
  const Filled huge([](graphics::GdiPath& p) { skin::AddRoundedRect(p, 0, 0, 100, 50, 250); });
  const Filled hundred([](graphics::GdiPath& p) { skin::AddRoundedRect(p, 0, 0, 100, 50, 100); });
  const Filled ten([](graphics::GdiPath& p) { skin::AddRoundedRect(p, 0, 0, 100, 50, 10); });
  int zeroDiffers = 0, hugeDiffers = 0, tenDiffersFromOne = 0;
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 120; ++x) {
      zeroDiffers += zero.At(x, y) != one.At(x, y);
      hugeDiffers += huge.At(x, y) != hundred.At(x, y);
      tenDiffersFromOne += ten.At(x, y) != one.At(x, y);
    }
  CHECK(zeroDiffers == 0);
  CHECK(hugeDiffers == 0);
  CHECK(tenDiffersFromOne > 0);  // the corners are really rounded
  CHECK(one.At(50, 25));
  CHECK_FALSE(ten.At(0, 0));
  CHECK(ten.At(5, 5));
}

TEST_CASE("the bottom-right corner arc reaches one pixel further") {
  // With r 10 the bottom-right arc's box is (89, 39, 11, 11): the shape reaches x 100 at
  // y 44, where the top-right arc (box 90, 0, 10, 10) reaches only x 100 at y 5.
  const Filled filled([](graphics::GdiPath& p) { skin::AddRoundedRect(p, 0, 0, 100, 50, 10); });
  CHECK(filled.At(99, 44));
  CHECK(filled.At(99, 25));
  CHECK_FALSE(filled.At(100, 25));
  CHECK_FALSE(filled.At(99, 50));
}
