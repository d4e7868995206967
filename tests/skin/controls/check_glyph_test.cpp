#include "doctest.h"
#include "graphics/gdi_image.h"
#include "skin/controls/check_glyph.h"
#include "skin/window/skin_theme.h"
#include "tests/skin/controls/skinned_window_fixture.h"

TEST_CASE("a tick pixel is tinted by the accent and made the more opaque the darker it is") {
  struct Case {
    unsigned pixel;
    unsigned tinted;
  };
  const Case cases[] = {
      {0xFF000000, 0xFF000000},  // black: fully opaque, stays black
      {0xFF00A000, 0xCA005500},  // the tick's green: green 160 x 136/255, alpha 255 - 160/3
      {0x11808080, 0x7F004480},  // grey: its own alpha is dropped
      {0x00FFFFFF, 0x00FFFFFF},  // the transparent white surround stays transparent
      {0x80FFFFFF, 0x80FFFFFF},  // white keeps its own alpha
  };
  for (const Case& c : cases) {
    CAPTURE(c.pixel);
    CHECK(skin::TintGlyphPixel(c.pixel, skintest::kAccent) == c.tinted);
  }
}

TEST_CASE("the embedded tick comes back tinted with the theme's accent as a 13 x 12 picture") {
  skintest::SkinForTests();
  const COLORREF saved = skin::Theme().accentColour;
  skin::Theme().accentColour = skintest::kAccent;
  const std::vector<unsigned char> png = skin::TintCheckGlyph();
  skin::Theme().accentColour = saved;
  graphics::GdiBitmap tick;
  REQUIRE(tick.CreateBitmapFromStream(png));
  CHECK(tick.GetImageWidth() == 13);
  CHECK(tick.GetImageHeight() == 12);
  int opaque = 0;
  for (int x = 0; x < 13; ++x) {
    for (int y = 0; y < 12; ++y) {
      const unsigned pixel = tick.BitmapGetPixel(x, y);
      if ((pixel & 0xFFFFFF) == 0xFFFFFF) continue;
      CHECK((pixel >> 16 & 0xFF) == 0);  // accent red is 0
      if ((pixel >> 24) > 128) ++opaque;
    }
  }
  CHECK(opaque > 5);
}
