#include <string>

#include "doctest.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_font.h"
#include "graphics/gdi_string_format.h"
#include "graphics/gdiplus_modes.h"
#include "graphics_fixture.h"

using namespace graphics;

namespace {

// Pixels `font` inks when "给我搜 abc" is drawn in black on a clear 200 x 40 canvas.
int InkedPixels(const GdiFont& font) {
  graphics_test::Canvas canvas(200, 40);
  GdiStringFormat format;
  format.CreateStringFormat(0, 0);
  GdiSolidBrush black;
  black.CreateSolidFill(0xFF000000);
  canvas.graphics.DrawString("给我搜 abc", font, black, Gdiplus::RectF(0, 0, 200, 40), format);
  int inked = 0;
  for (int x = 0; x < 200; ++x)
    for (int y = 0; y < 40; ++y)
      if (canvas.Pixel(x, y) != 0) ++inked;
  return inked;
}

}  // namespace

TEST_CASE("an installed face is used as it is named") {
  graphics_test::GdiplusStarted();
  for (const char* name : {"宋体", "黑体"}) {
    const std::string face = name;
    CAPTURE(face);
    GdiFontFamily named;
    REQUIRE(named.CreateFontFamilyFromName(name));
    GdiFontFamily family;
    REQUIRE(family.CreateFontFamilyOrFallback(name));
    CHECK(family.GetFamilyName() == named.GetFamilyName());

    GdiFont font;
    REQUIRE(font.CreateFontOrFallback(name, 16, kFontStyleBold, kUnitPixel));
    GdiFontFamily ofFont;
    REQUIRE(font.GetFamily(ofFont));
    CHECK(ofFont.GetFamilyName() == named.GetFamilyName());
    CHECK(font.GetFontStyle() == kFontStyleBold);
  }
}

TEST_CASE("a face that is not installed falls back to one that is, and text is drawn") {
  graphics_test::GdiplusStarted();
  const std::string cases[] = {
      "无此字体",
      "No Such Face",
      "",
      std::string(40, 'Q'),  // longer than a GDI face name holds
  };
  for (const std::string& name : cases) {
    CAPTURE(name);
    GdiFont named;
    CHECK_FALSE(named.CreateFont(name, 16, 0, kUnitPixel));  // as GDI+ itself has it

    GdiFontFamily family;
    REQUIRE(family.CreateFontFamilyOrFallback(name));
    CHECK_FALSE(family.GetFamilyName().empty());

    GdiFont font;
    REQUIRE(font.CreateFontOrFallback(name, 16, 0, kUnitPixel));
    CHECK(font.GetFontSize() == doctest::Approx(16));
    CHECK(InkedPixels(font) > 40);
  }
}
