#include <windows.h>

#include <span>

#include "doctest.h"
#include "graphics/gdi_image.h"
#include "graphics/gdiplus_startup.h"
#include "resources/resource_ids.h"

using graphics::GdiBitmap;

namespace {

bool GdiplusStarted() {
  static graphics::ScopedGdiplusStartup startup;
  return startup.Started();
}

// The bytes of an RCDATA resource of this executable; empty when it is missing.
std::span<const unsigned char> ResourceBytes(int id) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));  // RT_RCDATA
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  if (!loaded) return {};
  return {static_cast<const unsigned char*>(LockResource(loaded)), SizeofResource(module, found)};
}

unsigned Alpha(Gdiplus::ARGB c) { return c >> 24; }
unsigned Red(Gdiplus::ARGB c) { return (c >> 16) & 0xFF; }
unsigned Green(Gdiplus::ARGB c) { return (c >> 8) & 0xFF; }
unsigned Blue(Gdiplus::ARGB c) { return c & 0xFF; }

enum class Look { White, Dark, Green, Shadow };

// Whether a pixel looks as the picture means it to at that place.
bool Looks(Gdiplus::ARGB c, Look look) {
  switch (look) {
    case Look::White: return c == 0xFFFFFFFFu;
    case Look::Dark: return Alpha(c) == 255 && Red(c) < 0x60 && Green(c) < 0x60 && Blue(c) < 0x60;
    case Look::Green: return Alpha(c) == 255 && Green(c) > Red(c) + 0x40 && Green(c) > Blue(c) + 0x20;
    case Look::Shadow:  // translucent grey under a white symbol
      return Alpha(c) > 0 && Alpha(c) < 255 && Red(c) == Green(c) && Green(c) == Blue(c) && Red(c) < 0x80;
  }
  return false;
}

struct Spot {
  int x, y;
  Look look;
};

struct GlyphCase {
  const char* name;
  int id;
  int width, height;
  Spot symbol;   // a pixel inside the symbol
  Spot edge;     // the shadow, the outline or a second symbol pixel
  POINT clear;   // a pixel of the transparent ground
};

const GlyphCase kGlyphs[] = {
    {"minimize", IDR_GLYPH_MINIMIZE, 26, 18, {12, 11, Look::White}, {12, 13, Look::Shadow}, {12, 4}},
    {"maximize", IDR_GLYPH_MAXIMIZE, 26, 18, {8, 5, Look::White}, {12, 6, Look::Shadow}, {12, 10}},
    {"restore", IDR_GLYPH_RESTORE, 26, 18, {12, 8, Look::White}, {17, 12, Look::Shadow}, {5, 9}},
    {"close", IDR_GLYPH_CLOSE, 38, 18, {18, 8, Look::White}, {17, 13, Look::Shadow}, {18, 1}},
    {"message box close", IDR_GLYPH_BOX_CLOSE, 38, 18, {18, 8, Look::White}, {18, 6, Look::Dark}, {18, 3}},
    {"check mark", IDR_GLYPH_CHECK_MARK, 13, 12, {4, 8, Look::Green}, {6, 7, Look::Green}, {1, 1}},
    {"up arrow", IDR_GLYPH_ARROW_UP, 7, 4, {3, 0, Look::Dark}, {6, 3, Look::Dark}, {6, 0}},
    {"down arrow", IDR_GLYPH_ARROW_DOWN, 7, 4, {3, 3, Look::Dark}, {0, 0, Look::Dark}, {0, 3}},
    {"left arrow", IDR_GLYPH_ARROW_LEFT, 4, 7, {0, 3, Look::Dark}, {3, 6, Look::Dark}, {0, 0}},
    {"right arrow", IDR_GLYPH_ARROW_RIGHT, 4, 7, {3, 3, Look::Dark}, {0, 6, Look::Dark}, {3, 0}},
};

}  // namespace

TEST_CASE("every embedded glyph is an 8-bit RGBA PNG of its size with its symbol on a clear ground") {
  REQUIRE(GdiplusStarted());
  for (const GlyphCase& glyph : kGlyphs) {
    INFO(glyph.name);
    std::span<const unsigned char> bytes = ResourceBytes(glyph.id);
    REQUIRE(bytes.size() > 33);
    // Signature, then the IHDR chunk: bit depth at byte 24, colour type at byte 25.
    CHECK(bytes[0] == 0x89);
    CHECK(bytes[1] == 'P');
    CHECK(bytes[24] == 8);
    CHECK(bytes[25] == 6);

    GdiBitmap bitmap;
    REQUIRE(bitmap.CreateBitmapFromStream(bytes));
    CHECK(bitmap.GetImageWidth() == static_cast<unsigned>(glyph.width));
    CHECK(bitmap.GetImageHeight() == static_cast<unsigned>(glyph.height));
    for (const Spot& spot : {glyph.symbol, glyph.edge}) {
      CAPTURE(spot.x);
      CAPTURE(spot.y);
      CHECK(Looks(bitmap.BitmapGetPixel(spot.x, spot.y), spot.look));
    }
    CHECK(Alpha(bitmap.BitmapGetPixel(glyph.clear.x, glyph.clear.y)) == 0);
  }
}

// The tint keeps pure white pixels as they are and makes every other pixel more
// opaque the darker it is, so the ground must be white with alpha 0 all over.
TEST_CASE("the check mark's clear pixels are transparent white, which the tint leaves alone") {
  REQUIRE(GdiplusStarted());
  GdiBitmap bitmap;
  REQUIRE(bitmap.CreateBitmapFromStream(ResourceBytes(IDR_GLYPH_CHECK_MARK)));
  int clear = 0;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 13; ++x) {
      Gdiplus::ARGB c = bitmap.BitmapGetPixel(x, y);
      if (Alpha(c) != 0) continue;
      CAPTURE(x);
      CAPTURE(y);
      CHECK(c == 0x00FFFFFFu);
      ++clear;
    }
  }
  CHECK(clear > 13 * 12 / 2);
}
