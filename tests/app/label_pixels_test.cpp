#include <vector>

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

TEST_CASE("the status line's repaint leaves the filter box, its caption and its button that lie over it") {
  apptest::MainWindowFixture fixture;
  HWND window = fixture.window->Window();
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  testsupport::PumpFor(100);
  // The caption 480..528, the box 531..659 and the button 659..679, all at 232..248,
  // lie inside the status line's 0..696 x 223..247.
  ScreenPixels screen(window);
  std::vector<COLORREF> before;
  for (int x = 480; x < 679; ++x)
    for (int y = 232; y < 247; ++y) before.push_back(screen.At(x, y));

  // As a search does: the filter box and its button are put away while it runs, the
  // status line counts every batch of rows, and the box and button come back.
  HWND box = fixture.Control("编辑框2"), button = fixture.Control("超级按钮1");
  ui::HwndSetEnabled(box, false);
  ui::HwndSetVisible(button, false);
  testsupport::PumpFor(100);
  for (const char* count : {"资源数：50", "资源数：100"}) {
    fixture.SetText("透明标签2", count);
    UpdateWindow(fixture.Control("透明标签2"));
  }
  ui::HwndSetEnabled(box, true);
  ui::HwndSetVisible(button, true);
  testsupport::PumpFor(100);
  int changed = 0;
  size_t i = 0;
  for (int x = 480; x < 679; ++x)
    for (int y = 232; y < 247; ++y)
      if (screen.At(x, y) != before[i++]) ++changed;
  CHECK(changed == 0);
}
