/*
 * Checks that a window's composed image shows the theme's current picture, stretched to the
 * current size, even though the decoded picture is cached. The first test watches the cache
 * itself: equal bytes must keep the same native image, different bytes must replace it. The second
 * drives one window through a chain of theme and size changes. After each step it compares sample
 * points with a reference that decodes the bytes afresh and draws them without the cache, so a
 * stale picture, colour or size shows up as a pixel difference.
 */
#include <windows.h>

#include <span>
#include <vector>

#include "doctest.h"
#include "graphics/gdi_image.h"
#include "skin/window/colour.h"
#include "skin/window/dib_surface.h"
#include "skin/window/frame_rendering.h"
#include "skin/window/memory_dc.h"
#include "skin/window/skin_theme.h"
#include "skin/window/theme_picture.h"
#include "tests/skin/window/skinned_window_fixture.h"

using skintest::SkinnedWindow;

namespace {

// The photograph with its right side and bottom faded into red: a second picture of
// the same size whose pixels differ from the photograph's.
const std::vector<unsigned char>& RedFadedPhotograph() {
  // Made once and kept, so the table rows below can hold its address and every use sees identical
  // bytes. As a COLORREF, 0x0000FF is red.
  static const std::vector<unsigned char> png =
      skin::FadeImageEdges({.bytes = skintest::Photograph()}, 0x0000FF, skin::FadeSide::kRight, 320);
  return png;
}

std::vector<POINT> InteriorPoints(int width, int height) {
  // Below the caption (icon, title, buttons) and inside the two frame lines.
  std::vector<POINT> points;
  // For 690 x 547 this gives 13 rows (y 60 to 504) of 17 points (x 12 to 668).
  for (int y = 60; y < height - 10; y += 37)
    for (int x = 12; x < width - 12; x += 41) points.push_back({x, y});
  // The grid stops short of x = width - 12, so this adds a point near the bottom-right corner,
  // (678, 535) at the first size.
  points.push_back({width - 12, height - 12});
  return points;
}

// What the window picture holds at `points` for a background of `colour` with
// `picture` (when not empty) decoded afresh and stretched over width x height.
std::vector<COLORREF> StretchedPicture(std::span<const unsigned char> picture, COLORREF colour, int width,
                                       int height, const std::vector<POINT>& points) {
  skin::MemoryDc image = skin::MemoryDc::CreateWithDib(width, height);
  {
    // The inner scope ends the GDI+ surface before GetPixel reads the same bitmap through GDI, so
    // its drawing is complete by then.
    skin::DibSurface surface(image.Bitmap());
    // Clearing comes first: with an empty or undecodable picture, the plain colour is the whole
    // result.
    surface.Graphics().GraphicsClear(skin::ColorToArgb(colour, 255));
    graphics::GdiImage decoded;
    if (!picture.empty() && decoded.LoadImageFromStream(picture)) {
      surface.Graphics().DrawImageRectRect(decoded, 0, 0, static_cast<float>(width), static_cast<float>(height),
                                           Gdiplus::UnitPixel);
    }
  }
  std::vector<COLORREF> pixels;
  for (const POINT& p : points) pixels.push_back(GetPixel(image.Dc(), p.x, p.y));
  return pixels;
}

// Keeps the order of the points, so the result can be compared element by element with
// StretchedPicture.
std::vector<COLORREF> WindowPixels(const SkinnedWindow& window, const std::vector<POINT>& points) {
  std::vector<COLORREF> pixels;
  for (const POINT& p : points) pixels.push_back(window.ImagePixel(p.x, p.y));
  return pixels;
}

void ResizeAndRepaint(const SkinnedWindow& window, int width, int height) {
  // SWP_NOMOVE makes the two zeros irrelevant: only the size changes.
  SetWindowPos(window.Hwnd(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A size change recomposes on the next paint.
  RedrawWindow(window.Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  testsupport::PumpPendingMessages();
}

}  // namespace

TEST_CASE("the theme picture decodes its bytes once and again only when they change") {
  skintest::StartSkin();
  skin::ThemePicture picture;
  const graphics::GdiImage* photo = picture.Decode(skintest::Photograph());
  REQUIRE(photo != nullptr);
  CHECK(photo->GetImageWidth() == 640);
  CHECK(photo->GetImageHeight() == 480);
  // The address of the native image identifies one decoding; while it stays the same, the picture
  // was not replaced.
  const Gdiplus::GpImage* kept = photo->NativeImage();
  CHECK(picture.Decode(skintest::Photograph())->NativeImage() == kept);

  // An equal copy in other memory is the same picture.
  const std::vector<unsigned char> copy = skintest::Photograph();
  CHECK(picture.Decode(copy)->NativeImage() == kept);

  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    bool decodes;
  };
  // The rows share one ThemePicture, so their order counts: the photograph comes last to show that
  // it decodes again after another picture and two failures.
  const Case cases[] = {
      {"another picture", RedFadedPhotograph(), true},
      {"no bytes", {}, false},
      {"bytes of no picture format", std::vector<unsigned char>(300, 0x5A), false},
      {"the photograph again", skintest::Photograph(), true},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    const graphics::GdiImage* decoded = picture.Decode(c.bytes);
    // Empty bytes and bytes in no picture format both have to give null, not the picture decoded
    // before.
    REQUIRE((decoded != nullptr) == c.decodes);
    if (!decoded) continue;
    graphics::GdiBitmap fresh;
    REQUIRE(fresh.CreateBitmapFromStream(c.bytes));
    graphics::GdiBitmap fromKept;
    REQUIRE(fromKept.CreateBitmapFromScan0(640, 480));
    graphics::GdiGraphics onKept;
    REQUIRE(onKept.GetImageGraphicsContext(fromKept));
    // Drawn at its own 640 x 480, the kept image can be compared with a fresh decoding pixel for
    // pixel, without scaling in between.
    REQUIRE(onKept.DrawImageRectRect(*decoded, 0, 0, 640, 480, Gdiplus::UnitPixel));
    for (const POINT p : {POINT{10, 10}, POINT{320, 240}, POINT{630, 470}}) {
      CAPTURE(p.x);
      CHECK(fromKept.BitmapGetPixel(p.x, p.y) == fresh.BitmapGetPixel(p.x, p.y));
    }
  }
  picture.Release();
}

TEST_CASE("the window picture follows the theme's photograph through changes of theme and size") {
  SkinnedWindow window;
  skin::Theme().firstSizePending = 0;  // every size change here recomposes
  const std::vector<unsigned char>& photo = skintest::Photograph();
  // Copied after the window's constructor has set the program's theme, because later rows
  // overwrite the theme's colour and the last two expect this one again.
  const COLORREF colour = skin::Theme().themeColour;

  struct Case {
    const char* name;
    void (*change)(const SkinnedWindow& window);
    const std::vector<unsigned char>* picture;  // null: no picture, only the colour
    COLORREF colour;
    int width, height;
  };
  // An empty vector rather than a null pointer, since the comparison below dereferences every
  // row's picture.
  static const std::vector<unsigned char> none;
  // The steps build on each other: the third row changes only the picture and so keeps colour
  // 0x204060 from the second, and the size 500 x 380 lasts until the final row.
  const Case cases[] = {
      {"shown with the program's theme", [](const SkinnedWindow&) {}, &photo, colour, 690, 547},
      {"another picture through the theme set-up",
       [](const SkinnedWindow&) {
         // Nothing here asks for a repaint, so the row also requires the theme set-up to recompose
         // windows that are already skinned.
         skin::SetupTheme({.picture = {.bytes = RedFadedPhotograph()}, .colour = 0x204060, .mode = 3});
       },
       &RedFadedPhotograph(), 0x204060, 690, 547},
      {"the photograph put straight into the theme, then composed",
       [](const SkinnedWindow& w) {
         // Writing the bytes straight into the theme bypasses the set-up, so the image has to be
         // composed explicitly, and the cache can notice the change only from the bytes.
         skin::Theme().themeImage = skintest::Photograph();
         skin::ComposeWindowImage(w.Index(), nullptr, false);
       },
       &photo, 0x204060, 690, 547},
      {"a smaller window", [](const SkinnedWindow& w) { ResizeAndRepaint(w, 500, 380); }, &photo, 0x204060, 500,
       380},
      {"only a colour", [](const SkinnedWindow&) { skin::SetupTheme({.colour = 0x0080FF}); }, &none, 0x0080FF, 500,
       380},
      {"the program's theme again", [](const SkinnedWindow&) { skintest::UseProgramTheme(); }, &photo, colour, 500,
       380},
      {"the first size again", [](const SkinnedWindow& w) { ResizeAndRepaint(w, 690, 547); }, &photo, colour, 690,
       547},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    c.change(window);
    // The sample points are laid out for this size; with another image size the comparison would
    // mean nothing.
    REQUIRE(window.Entry().imageWidth == c.width);
    REQUIRE(window.Entry().imageHeight == c.height);
    const std::vector<POINT> points = InteriorPoints(c.width, c.height);
    // Compared for exact equality, so the window must clear, decode and stretch the same way as
    // the reference.
    CHECK(WindowPixels(window, points) == StretchedPicture(*c.picture, c.colour, c.width, c.height, points));
  }
}
