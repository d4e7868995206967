// The gallery's controls lie side by side, none over another, also with the drop-down
// list open as the gallery shows it.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "doctest.h"
#include "tests/gallery/gallery_fixture.h"
#include "ui/control_state.h"

using namespace gallerytest;

namespace {

struct Placed {
  std::string name;
  RECT rect;  // screen coordinates
};

std::string Describe(HWND control) {
  char className[64] = {};
  GetClassNameA(control, className, sizeof(className));
  const std::string text = ui::HwndGetText(control);
  RECT r;
  GetWindowRect(control, &r);
  return std::string(className) + " \"" + text + "\" at " + std::to_string(r.left) + "," + std::to_string(r.top);
}

// The window's own controls (a toolbar's children lie on the toolbar by design); an
// up-down control with its buddy is one piece, the pair sharing the buddy's edge.
std::vector<Placed> PlacedControls(const GalleryFixture& fixture) {
  const gallery::GalleryControls& c = fixture.Controls();
  std::vector<Placed> placed;
  for (HWND child = GetWindow(fixture.Window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child) || child == c.buddyUpDown) continue;
    RECT r;
    GetWindowRect(child, &r);
    if (child == c.buddyEdit) {
      RECT arrows;
      GetWindowRect(c.buddyUpDown, &arrows);
      UnionRect(&r, &r, &arrows);
    }
    placed.push_back({Describe(child), r});
  }
  return placed;
}

bool Overlap(const RECT& a, const RECT& b) {
  RECT common;
  return IntersectRect(&common, &a, &b) != FALSE;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

TEST_CASE("no control of the gallery lies over another, the open drop-down list included") {
  GalleryFixture fixture;
  fixture.gallery->ShowInteractiveStates();
  testsupport::PumpFor(100);
  const gallery::GalleryControls& c = fixture.Controls();
  RECT window;
  GetWindowRect(fixture.Window(), &window);
  RECT client = window;
  client.top += 25;  // under the caption

  const std::vector<Placed> placed = PlacedControls(fixture);
  REQUIRE(placed.size() >= 20);
  for (size_t i = 0; i < placed.size(); ++i) {
    CAPTURE(placed[i].name);
    CHECK(Inside(placed[i].rect, client));
    for (size_t j = i + 1; j < placed.size(); ++j) {
      CAPTURE(placed[j].name);
      CHECK_FALSE(Overlap(placed[i].rect, placed[j].rect));
    }
  }

  REQUIRE(SendMessageW(c.dropDownList, CB_GETDROPPEDSTATE, 0, 0));
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  REQUIRE(SendMessageW(c.dropDownList, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info)));
  REQUIRE(IsWindowVisible(info.hwndList));
  RECT dropped;
  GetWindowRect(info.hwndList, &dropped);
  CHECK(Inside(dropped, client));  // the picture of the gallery shows it whole
  RECT list;
  GetWindowRect(c.dropDownList, &list);
  for (const Placed& other : placed) {
    if (EqualRect(&other.rect, &list)) continue;
    CAPTURE(other.name);
    CHECK_FALSE(Overlap(dropped, other.rect));
  }
  SendMessageW(c.dropDownList, CB_SHOWDROPDOWN, FALSE, 0);
}
