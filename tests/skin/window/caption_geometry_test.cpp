#include "doctest.h"
#include "skin/window/frame_rendering.h"
#include "tests/skin/window/skinned_window_fixture.h"

using skintest::SkinnedWindow;

TEST_CASE("caption buttons are laid out from the window's boxes") {
  struct Case {
    const char* name;
    DWORD boxes;
    int stripWidth;
    int stripX;
    std::vector<float> buttonX;
    std::vector<int> kinds;
  };
  // Every box adds 27 to the 41 of a lone close button: 41, 68, 95. The strip starts at 691 minus
  // its width, for example 691 - 68 = 623, and the first button two pixels further in, at 625.
  const Case cases[] = {
      {"minimize box only", WS_MINIMIZEBOX, 68, 623, {625, 652}, {skin::kCaptionMinimize, skin::kCaptionClose}},
      {"both boxes", WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 95, 596, {598, 625, 652},
       {skin::kCaptionMinimize, skin::kCaptionMaximize, skin::kCaptionClose}},
      {"neither box", 0, 41, 650, {652}, {skin::kCaptionClose}},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    SkinnedWindow window({.boxes = c.boxes, .show = false});
    const skin::SkinWindowEntry& entry = window.Entry();
    CHECK(entry.buttonStripWidth == c.stripWidth);
    CHECK(entry.buttonStripX == c.stripX);
    CHECK(entry.buttonStripHeight == 22);
    // The loop indexes the record by the expected count, so a wrong number of buttons must stop
    // the test here.
    REQUIRE(entry.captionButtons.size() == c.buttonX.size());
    for (size_t i = 0; i < c.buttonX.size(); ++i) {
      const skin::CaptionButton& button = entry.captionButtons[i];
      CHECK(button.kind == c.kinds[i]);
      CHECK(button.rect.x == c.buttonX[i]);
      CHECK(button.rect.y == 1);
      // Only the close button has a rectangle wider than its width field. From x 652 the rectangle
      // reaches 692, while the width of 38 ends at 690, the window's edge.
      CHECK(button.rect.width == (button.kind == skin::kCaptionClose ? 40 : 26));
      CHECK(button.width == (button.kind == skin::kCaptionClose ? 38 : 26));
      CHECK_FALSE(button.glyph.empty());  // the PNG of the program's resources
    }
    CHECK(entry.maxTrackWidth == GetSystemMetrics(SM_CXSCREEN));
    CHECK(entry.titleFontName == "宋体");
  }
}

TEST_CASE("skinning a window twice leaves one record and one subclassing") {
  SkinnedWindow window({.show = false});
  const int count = skin::SkinWindowCount();
  const LONG_PTR procedure = GetWindowLongPtrW(window.Hwnd(), GWLP_WNDPROC);
  skin::SkinWindow(window.Hwnd());
  CHECK(skin::SkinWindowCount() == count);
  CHECK(GetWindowLongPtrW(window.Hwnd(), GWLP_WNDPROC) == procedure);
  CHECK(skin::GetPropIndex(window.Hwnd(), skin::kPropIndex) == window.Index());
  CHECK(GetPropW(window.Hwnd(), skin::kPropOldProc) == reinterpret_cast<HANDLE>(DefWindowProcW));
  CHECK((GetWindowLongPtrW(window.Hwnd(), GWL_STYLE) & WS_CLIPCHILDREN) == 0);
  CHECK((GetWindowLongPtrW(window.Hwnd(), GWL_STYLE) & WS_SYSMENU) != 0);
}

TEST_CASE("the first show composes the picture and gives the window its rounded region") {
  SkinnedWindow window({.boxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX});
  const skin::SkinWindowEntry& entry = window.Entry();
  CHECK(entry.imageShown == 1);
  CHECK(entry.needsRedraw == 0);
  CHECK(entry.imageWidth == 690);
  CHECK(entry.imageHeight == 547);
  REQUIRE(entry.backgroundDc);
  REQUIRE(entry.compositionDc != nullptr);

  // GetWindowRgn copies into a region that exists already, so an empty one is made first. It
  // returns ERROR when the window has no region.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  REQUIRE(GetWindowRgn(window.Hwnd(), region) != ERROR);
  RECT box{};
  GetRgnBox(region, &box);
  CHECK(box.left == 0);
  CHECK(box.top == 0);
  CHECK(box.right == 690);  // CreateRoundRectRgn(0, 0, 691, 548, 5, 5) covers x 0..689
  CHECK(box.bottom == 547);
  CHECK(PtInRegion(region, 345, 0));
  CHECK(PtInRegion(region, 2, 2));
  CHECK_FALSE(PtInRegion(region, 0, 0));      // corners are cut
  CHECK_FALSE(PtInRegion(region, 689, 546));
  DeleteObject(region);

  // The two frame lines: dark outside, light inside, on every side.
  struct Edge {
    int outerX, outerY, innerX, innerY;
  };
  // Each entry pairs an edge pixel with its neighbour one step inwards, near the middle of a side
  // (345 is half of 690, 273 half of 547), away from the cut corners.
  const Edge edges[] = {{0, 273, 1, 273}, {689, 273, 688, 273}, {345, 546, 345, 545}, {345, 0, 345, 1}};
  for (const Edge& e : edges) {
    CAPTURE(e.outerX);
    CAPTURE(e.outerY);
    const COLORREF outer = window.ImagePixel(e.outerX, e.outerY);
    const COLORREF inner = window.ImagePixel(e.innerX, e.innerY);
    // The three channels are summed, so the limits mean an average below 90 for the outer line and
    // above 150 for the inner one.
    CHECK(GetRValue(outer) + GetGValue(outer) + GetBValue(outer) < 3 * 90);
    CHECK(GetRValue(inner) + GetGValue(inner) + GetBValue(inner) > 3 * 150);
  }
  // The composition copy starts as the window image.
  CHECK(GetPixel(entry.compositionDc, 300, 300) == window.ImagePixel(300, 300));
}

TEST_CASE("icon and title sit in the caption, the title clipped before the buttons") {
  SkinnedWindow window({.boxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX, .title = ""});
  const int index = window.Index();
  skin::ComposeWindowImage(index, nullptr, false);
  const std::vector<COLORREF> untitled = window.ImageRows(0, 60);

  // The icon alone: only (9, 4)-(25, 20) differs from the caption band.
  std::vector<COLORREF> band;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 690; ++x) band.push_back(GetPixel(window.Entry().captionBandDc.Dc(), x, y));
  const std::vector<COLORREF> caption(untitled.begin(), untitled.begin() + 690 * 25);
  const skintest::Box icon = skintest::ChangedBox(band, caption, 690, 0);
  // (the caption buttons differ too; look left of them)
  skintest::Box left;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 500; ++x)
      if (band[y * 690 + x] != caption[y * 690 + x]) {
        left.left = std::min(left.left, x), left.right = std::max(left.right, x);
        left.top = std::min(left.top, y), left.bottom = std::max(left.bottom, y);
      }
  REQUIRE_FALSE(left.Empty());
  CHECK(left.left >= 9);
  CHECK(left.top >= 4);
  CHECK(left.right <= 25);
  CHECK(left.bottom <= 20);
  (void)icon;

  const std::string longTitle(400, 'W');
  SetWindowTextW(window.Hwnd(), std::wstring(400, L'W').c_str());
  skin::ComposeWindowImage(index, nullptr, false);
  const skintest::Box title = skintest::ChangedBox(untitled, window.ImageRows(0, 60), 690, 0);
  REQUIRE_FALSE(title.Empty());
  CHECK(title.left >= 28);                  // halo one pixel left of x 29
  CHECK(title.right < 29 + 690 - 95 - 16 + 1);  // width 579, halo one pixel right
  CHECK(title.right > 29 + 400);
  CHECK(title.top >= 5);
  CHECK(title.bottom <= 6 + 42);
}

TEST_CASE("a repaint with nothing new copies the cached picture") {
  SkinnedWindow window;
  skin::ComposeWindowImage(window.Index(), nullptr, true);
  CHECK(window.Entry().needsRedraw == 0);
  const HANDLE image = GetPropW(window.Hwnd(), skin::kPropImageBitmap);
  for (int i = 0; i < 3; ++i) {
    InvalidateRect(window.Hwnd(), nullptr, FALSE);
    UpdateWindow(window.Hwnd());
    CHECK(window.Entry().needsRedraw == 0);
  }
  CHECK(GetPropW(window.Hwnd(), skin::kPropImageBitmap) == image);  // no new composition
  HDC screen = GetDC(window.Hwnd());
  CHECK(GetPixel(screen, 300, 300) == window.ImagePixel(300, 300));
  ReleaseDC(window.Hwnd(), screen);
}
