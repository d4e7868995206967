#include "doctest.h"
#include "skin/window/skin_window_table.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/screen_pixels.h"

using testsupport::ScreenPixels;

TEST_CASE("the status label draws its text onto the window's picture") {
  apptest::MainWindowFixture fixture;
  HWND window = fixture.window->Window();
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  fixture.SetText("透明标签2", "资源数：123456");
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  testsupport::PumpFor(100);

  ScreenPixels screen(window);
  // What lies behind the label: the skinned window's picture.
  HDC picture = skin::SkinWindowOf(window)->backgroundDc.Dc();
  auto background = [&](int x, int y) { return GetPixel(picture, x, y); };
  // The label spans 0..696 x 223..247; its text starts at the left edge.
  CHECK(screen.At(300, 235) == background(300, 235));  // no box of its own behind the text
  int textPixels = 0;
  for (int x = 0; x < 120; ++x)
    for (int y = 223; y < 247; ++y)
      if (screen.At(x, y) != background(x, y)) ++textPixels;
  CHECK(textPixels > 20);

  // A shorter text leaves no trace of the longer one.
  fixture.SetText("透明标签2", "资");
  UpdateWindow(fixture.Control("透明标签2"));
  testsupport::PumpFor(100);
  int leftover = 0;
  for (int x = 40; x < 120; ++x)
    for (int y = 223; y < 247; ++y)
      if (screen.At(x, y) != background(x, y)) ++leftover;
  CHECK(leftover == 0);
}
