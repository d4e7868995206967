// The first picture of a window the full-screen correction resizes while the picture's
// region is being set.
#include "doctest.h"
#include "skin/window/skinned_window_proc.h"
#include "tests/skin/window/fake_taskbar.h"
#include "tests/skin/window/skinned_window_fixture.h"

namespace {

SIZE BitmapSize(HDC dc) {
  BITMAP bitmap{};
  GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof(bitmap), &bitmap);
  return {bitmap.bmWidth, bitmap.bmHeight};
}

RECT RegionBox(HWND window) {
  RECT box{};
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(window, region) != ERROR) GetRgnBox(region, &box);
  DeleteObject(region);
  return box;
}

RECT RoundedBox(int width, int height) {
  RECT box{};
  HRGN region = CreateRoundRectRgn(0, 0, width + 1, height + 1, 5, 5);
  GetRgnBox(region, &box);
  DeleteObject(region);
  return box;
}

}  // namespace

TEST_CASE("a screen-sized window corrected while its first picture is made is pictured at the corrected size") {
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  skintest::FakeTaskbar bar({0, sh - 40, sw, sh}, true);
  // The window is screen-sized from the start: the first WM_WINDOWPOSCHANGED after the
  // skinning comes from the region step of the first show's composition.
  skintest::SkinnedWindow window({.width = sw, .height = sh, .boxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX});
  testsupport::PumpFor(50);
  RECT client{};
  GetClientRect(window.Hwnd(), &client);
  REQUIRE(client.right == sw);
  REQUIRE(client.bottom == sh - 40);  // corrected
  const skin::SkinWindowEntry& entry = window.Entry();
  CHECK(entry.maximized == 1);
  CHECK(entry.imageWidth == client.right);
  CHECK(entry.imageHeight == client.bottom);
  const SIZE image = BitmapSize(entry.backgroundDc.Dc());
  CHECK(image.cx == client.right);
  CHECK(image.cy == client.bottom);
  const RECT region = RegionBox(window.Hwnd());
  const RECT expected = RoundedBox(client.right, client.bottom);
  CHECK(EqualRect(&region, &expected));
}
