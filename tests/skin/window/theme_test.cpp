/*
 * Checks what a theme set-up call stores in the shared theme, and how a picture's edges are faded
 * into a colour. Calls may leave arguments out, so the central table starts every row from the
 * same full theme, takes a snapshot, makes the partial call and compares each field with either a
 * new value or the old one. The fade test decodes the resulting PNG and compares single pixels
 * with the original photograph, inside and outside the faded bands.
 */
#include "doctest.h"
#include "graphics/gdi_image.h"
#include "skin/window/colour.h"
#include "skin/window/skin_theme.h"
#include "tests/skin/window/skinned_window_fixture.h"

using skin::Theme;

namespace {

struct ThemeSnapshot {
  COLORREF accent, colour;
  int mode;
  std::vector<unsigned char> image;
};

// Returns copies, the picture bytes included, so the next set-up call cannot alter them.
ThemeSnapshot Snapshot() {
  return {Theme().accentColour, Theme().themeColour, Theme().themeMode, Theme().themeImage};
}

}  // namespace

TEST_CASE("theme set-up") {
  skintest::StartSkin();
  const std::vector<unsigned char>& photo = skintest::Photograph();
  REQUIRE(photo.size() > 1000);

  SUBCASE("the program's call: the photograph as stored, its mean colour, accent and mode 3") {
    skin::SetupTheme({.picture = {.bytes = photo}, .accent = 0xFF8800, .mode = 3});
    CHECK(Theme().accentColour == 0xFF8800);
    CHECK(Theme().themeMode == 3);
    CHECK(Theme().themeImage == photo);
    // A colour computed from the picture carries 0xFF in its top byte, unlike the plain colours
    // passed in elsewhere.
    CHECK((Theme().themeColour >> 24) == 0xFF);
    CHECK(Theme().themeColour == skin::MeanImageColour({.bytes = photo}, 2000));  // same day, same samples
    // A meadow: more green than red or blue.
    CHECK(GetGValue(Theme().themeColour) > GetRValue(Theme().themeColour));
  }
  SUBCASE("table of partial calls") {
    // An empty optional means that the field must keep its value from the snapshot.
    struct Case {
      const char* name;
      skin::ThemeArgs args;
      bool imageCleared;
      std::optional<COLORREF> colour;
      std::optional<COLORREF> accent;
      std::optional<int> mode;
    };
    const Case cases[] = {
        {"only an accent of -1 changes nothing", {.accent = skin::kAccentFromTheme}, false, {}, {}, {}},
        {"nothing at all resets the accent", {}, false, {}, COLORREF{0xDDCA22}, {}},
        {"only a colour clears the picture and keeps the mode", {.colour = 0x123456}, true, COLORREF{0x123456},
         COLORREF{0xDDCA22}, {}},
        {"a colour with accent -1 takes it as accent",
         {.colour = 0x654321, .accent = skin::kAccentFromTheme}, true, COLORREF{0x654321}, COLORREF{0x654321}, {}},
        {"bytes without a mode: mode 4", {.picture = {.bytes = photo}, .colour = 0x102030}, false,
         COLORREF{0x102030}, COLORREF{0xDDCA22}, 4},
    };
    for (const Case& c : cases) {
      CAPTURE(c.name);
      // This starting theme differs from what the rows set: accent 0x00FF00 is not the default
      // 0xDDCA22, and mode 2 is not 4. An empty call, for example, must change the accent to
      // 0xDDCA22 and leave colour, mode 2 and picture alone.
      skin::SetupTheme({.picture = {.bytes = photo}, .accent = 0x00FF00, .mode = 2});
      const ThemeSnapshot before = Snapshot();
      skin::SetupTheme(c.args);
      CHECK(Theme().accentColour == c.accent.value_or(before.accent));
      CHECK(Theme().themeColour == c.colour.value_or(before.colour));
      CHECK(Theme().themeMode == c.mode.value_or(before.mode));
      CHECK(Theme().themeImage.empty() == c.imageCleared);
      if (!c.imageCleared) CHECK(Theme().themeImage == photo);
    }
  }
  SUBCASE("modes 0 and 1 keep a pre-faded PNG") {
    // A PNG begins with an eight-byte signature whose second and third bytes are 'P' and 'N', so
    // the stored bytes were encoded anew.
    skin::SetupTheme({.picture = {.bytes = photo}, .colour = 0x0000FF, .mode = 0});
    REQUIRE(Theme().themeImage.size() > 8);
    CHECK(Theme().themeImage[1] == 'P');
    CHECK(Theme().themeImage[2] == 'N');
  }
  // Runs after each subcase and gives the shared theme back the program's values, since later
  // tests in the same process see it.
  skin::SetupTheme({.picture = {.bytes = photo}, .accent = 0xFF8800, .mode = 3});
}

TEST_CASE("fading a picture's edges uses a band of 30 % of its width on the side and the bottom") {
  skintest::StartSkin();
  const COLORREF red = 0x0000FF;
  struct Case {
    skin::FadeSide side;
    int fadedX;      // a column fully in the colour
    int untouchedX;  // a column outside the side band
  };
  // 30 % of 640 is 192: the right band starts at x 448, so column 446 is outside it, and the left
  // band ends at 191, so column 193 is.
  const Case cases[] = {{skin::FadeSide::kRight, 639, 640 - 192 - 2}, {skin::FadeSide::kLeft, 0, 193}};
  for (const Case& c : cases) {
    // No width is passed, so this tests the default band.
    const std::vector<unsigned char> png = skin::FadeImageEdges({.bytes = skintest::Photograph()}, red, c.side);
    graphics::GdiBitmap faded, original;
    REQUIRE(faded.CreateBitmapFromStream(png));
    REQUIRE(original.CreateBitmapFromStream(skintest::Photograph()));
    CHECK(faded.GetImageWidth() == 640);
    CHECK(faded.GetImageHeight() == 480);
    // The outermost column may differ slightly from full red, hence a tolerance of 30 out of 765.
    // Outside the band equality is exact, as PNG loses nothing. Row 100 is far above the bottom
    // band.
    CHECK(skintest::ColourDistance(skin::ArgbToColor(faded.BitmapGetPixel(c.fadedX, 100)).colour, red) < 30);
    CHECK(skin::ArgbToColor(faded.BitmapGetPixel(c.untouchedX, 100)).colour ==
          skin::ArgbToColor(original.BitmapGetPixel(c.untouchedX, 100)).colour);
    // Bottom band: the last row is the colour, rows above 480 - 192 are the picture.
    CHECK(skintest::ColourDistance(skin::ArgbToColor(faded.BitmapGetPixel(320, 479)).colour, red) < 30);
    // Row 286 is above the bottom band, which starts at 288, and column 320 is outside both side
    // bands, so this pixel must be untouched.
    CHECK(skin::ArgbToColor(faded.BitmapGetPixel(320, 480 - 192 - 2)).colour ==
          skin::ArgbToColor(original.BitmapGetPixel(320, 480 - 192 - 2)).colour);
  }
}
