#include "doctest.h"
#include "skin/window/window_region.h"

TEST_CASE("a region is the window's once given, and deleted when the window refuses it") {
  struct Case {
    const char* name;
    bool windowAlive;
  };
  const Case cases[] = {{"a live window", true}, {"a window that is gone", false}};
  for (const Case& c : cases) {
    CAPTURE(c.name);
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 60, 40, nullptr, nullptr, nullptr, nullptr);
    if (!c.windowAlive) DestroyWindow(window);
    HRGN region = CreateRoundRectRgn(0, 0, 61, 41, 5, 5);
    CHECK(skin::GiveWindowRegion(window, ui::UniqueRegion(region)) == c.windowAlive);
    if (c.windowAlive) {
      HRGN copy = CreateRectRgn(0, 0, 0, 0);
      CHECK(GetWindowRgn(window, copy) != ERROR);
      DeleteObject(copy);
      DestroyWindow(window);
    } else {
      CHECK(GetObjectType(region) == 0);
    }
  }
}
