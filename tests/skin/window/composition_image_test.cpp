/*
 * Takes one skinned window through a series of sizes, spoils its composition image each time and
 * checks that the next composition restores it. The restored image must have the window's size and
 * agree with the window image at sampled points.
 */
#include <windows.h>

#include "doctest.h"
#include "skin/window/frame_rendering.h"
#include "skin/window/skin_theme.h"
#include "tests/skin/window/skinned_window_fixture.h"

using skintest::SkinnedWindow;

namespace {

SIZE CompositionSize(HDC composition) {
  BITMAP bitmap{};
  // A memory DC does not report the size of its image itself; the bitmap selected into it does.
  GetObjectA(GetCurrentObject(composition, OBJ_BITMAP), sizeof(bitmap), &bitmap);
  return {bitmap.bmWidth, bitmap.bmHeight};
}

}  // namespace

TEST_CASE("every composition starts the composition image again as the window picture, at the window's size") {
  SkinnedWindow window;
  const int index = window.Index();
  struct Case {
    const char* name;
    int width, height;
  };
  // The order matters, as each case starts from the image the previous one left: same size,
  // smaller, taller, then back.
  const Case cases[] = {
      {"the same size", 690, 547}, {"the same size again", 690, 547}, {"a smaller window", 420, 300},
      {"a taller window", 420, 600}, {"the first size", 690, 547},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    SetWindowPos(window.Hwnd(), nullptr, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A control's picture put into the composition image since the last composition,
    // and a clip that leaves it out.
    HDC composition = window.Entry().compositionDc;
    REQUIRE(composition != nullptr);
    const RECT control{100, 100, 200, 150};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(composition, &control, red);
    DeleteObject(red);
    // A clip that outlived the composition would keep the copy out of this area and leave the red
    // visible.
    ExcludeClipRect(composition, control.left, control.top, control.right, control.bottom);

    skin::ComposeWindowImage(index, nullptr, false);
    // Composing may replace the DC, so the handle is read again from the record.
    composition = window.Entry().compositionDc;
    REQUIRE(composition != nullptr);
    const SIZE size = CompositionSize(composition);
    CHECK(size.cx == c.width);
    CHECK(size.cy == c.height);
    // (150, 120) lies inside the red, clipped area; the others lie outside it. At 420 by 300 the
    // last point is (408, 288).
    for (const POINT p : {POINT{150, 120}, POINT{10, 60}, POINT{c.width - 12, c.height - 12}}) {
      CAPTURE(p.x);
      CAPTURE(p.y);
      CHECK(GetPixel(composition, p.x, p.y) == window.ImagePixel(p.x, p.y));
    }
  }
}
