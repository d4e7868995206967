#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "doctest.h"
#include "skin/window/frame_rendering.h"
#include "skin/window/window_dc.h"
#include "tests/skin/window/skinned_window_fixture.h"

using skintest::SkinnedWindow;

namespace {

constexpr int kCaptionRows = 30;

bool NearWhite(COLORREF c) { return GetRValue(c) > 225 && GetGValue(c) > 225 && GetBValue(c) > 225; }

// Pixels of the title area (right of the icon, left of the caption buttons) that the
// title changed, and how many of those are the title's white letters.
struct TitleInk {
  int changed = 0;
  int white = 0;
  skintest::Box box;
};

TitleInk InkOfTitle(const std::vector<COLORREF>& untitled, const std::vector<COLORREF>& titled, int width,
                    int titleRight) {
  TitleInk ink;
  for (int y = 0; y < kCaptionRows; ++y)
    for (int x = 27; x < titleRight; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      if (untitled[i] == titled[i]) continue;
      ++ink.changed;
      if (NearWhite(titled[i]) && !NearWhite(untitled[i])) ++ink.white;
      ink.box.left = std::min(ink.box.left, x);
      ink.box.right = std::max(ink.box.right, x);
      ink.box.top = std::min(ink.box.top, y);
      ink.box.bottom = std::max(ink.box.bottom, y);
    }
  return ink;
}

}  // namespace

TEST_CASE("a title face that is not installed is drawn in an installed one") {
  struct Case {
    const char* face;
  };
  const Case cases[] = {{"宋体"}, {"无此字体 No Such Face"}, {"No Such Face At All"}};
  for (const Case& c : cases) {
    const std::string face = c.face;
    CAPTURE(face);
    SkinnedWindow window({.title = ""});
    const int index = window.Index();
    window.Entry().titleFontName = c.face;
    skin::ComposeWindowImage(index, nullptr, true);
    const std::vector<COLORREF> untitled = window.ImageRows(0, kCaptionRows);

    SetWindowTextW(window.Hwnd(), L"控件一览 Tarnwick");
    skin::ComposeWindowImage(index, nullptr, true);
    const int width = window.Entry().imageWidth;
    const TitleInk ink = InkOfTitle(untitled, window.ImageRows(0, kCaptionRows), width,
                                    window.Entry().buttonStripX);
    REQUIRE_FALSE(ink.box.Empty());
    CHECK(ink.changed > 100);
    CHECK(ink.white > 30);
    CHECK(ink.box.left >= 28);
    CHECK(ink.box.top >= 4);
    CHECK(ink.box.bottom < 25);

    // What the window shows is that picture.
    const skin::ScopedWindowDc screen(window.Hwnd());
    int shownWhite = 0;
    for (int y = ink.box.top; y <= ink.box.bottom; ++y)
      for (int x = ink.box.left; x <= ink.box.right; ++x)
        if (NearWhite(GetPixel(screen.Get(), x, y))) ++shownWhite;
    CHECK(shownWhite >= ink.white);
  }
}
