#include "doctest.h"
#include "skin/window/skinned_window_proc.h"
#include "tests/skin/window/fake_taskbar.h"
#include "tests/skin/window/skinned_window_fixture.h"

using skintest::FakeTaskbar;

TEST_CASE("the maximized size leaves the task bar visible") {
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    const char* name;
    RECT bar;
    bool visible;
    SIZE expected;    // TaskbarAwareSize
    SIZE maxTrack;    // WM_GETMINMAXINFO of a maximized window
  };
  // Only a bar that lies on the screen up to its edge takes space: one shifted to -2 or hanging
  // below the bottom leaves the full size. The last two rows differ in visibility alone: the
  // direct calculation subtracts 62 either way, the window message only for a visible bar.
  const Case cases[] = {
      {"bottom, 40 high", {0, sh - 40, sw, sh}, true, {sw, sh - 40}, {sw, sh - 40}},
      {"top edge above the screen", {0, -2, sw, 38}, true, {sw, sh}, {sw, sh}},
      {"auto-hidden below the screen", {0, sh - 5, sw, sh + 35}, true, {sw, sh}, {sw, sh}},
      {"left, 62 wide", {0, 0, 62, sh}, true, {sw - 62, sh}, {sw - 62, sh}},
      {"left, 62 wide, hidden", {0, 0, 62, sh}, false, {sw - 62, sh}, {sw, sh}},
  };
  for (const Case& c : cases) {
    CAPTURE(c.name);
    FakeTaskbar bar(c.bar, c.visible);
    // If another task bar were found first, every expected size below would be about the wrong
    // window, so the test stops here.
    REQUIRE(FindWindowA("Shell_TrayWnd", nullptr) == bar.Hwnd());
    const SIZE size = skin::TaskbarAwareSize();
    CHECK(size.cx == c.expected.cx);
    CHECK(size.cy == c.expected.cy);

    skintest::SkinnedWindow window({.boxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX, .show = false});
    // The state is set by hand, which tests the message's answer without really maximizing the
    // window.
    window.Entry().maximized = 1;
    MINMAXINFO info{};
    info.ptMaxSize = {123, 456};
    window.Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    CHECK(info.ptMaxTrackSize.x == c.maxTrack.cx);
    CHECK(info.ptMaxTrackSize.y == c.maxTrack.cy);
    CHECK(info.ptMinTrackSize.x == 200);
    CHECK(info.ptMinTrackSize.y == 150);
    // The same window, when not maximized, may track to the full screen even though the bar is
    // still there.
    window.Entry().maximized = 0;
    window.Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    CHECK(info.ptMaxTrackSize.x == sw);
    CHECK(info.ptMaxTrackSize.y == sh);
  }
  // Each fake bar is destroyed at the end of its pass, so this part runs only on a desktop that
  // has no task bar of its own.
  if (!FindWindowA("Shell_TrayWnd", nullptr)) {
    const SIZE none = skin::TaskbarAwareSize();  // no task bar: the whole screen
    CHECK(none.cx == sw);
    CHECK(none.cy == sh);
  }
}

TEST_CASE("a window the system makes screen-sized is corrected once, without looping") {
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  skintest::SkinnedWindow window({.boxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX});
  // The size messages are handled before SetWindowPos returns, so the corrected size can be read
  // at once.
  SetWindowPos(window.Hwnd(), nullptr, 0, 0, sw, sh, SWP_NOZORDER);
  CHECK(window.Entry().maximized == 1);
  RECT client{};
  GetClientRect(window.Hwnd(), &client);
  const SIZE expected = skin::TaskbarAwareSize();
  CHECK(client.right == expected.cx);
  CHECK(client.bottom == expected.cy);
  // With an expected width of 1920 the strip starts at 1920 - 95 + 1 = 1826.
  CHECK(window.Entry().correctingFullScreen == 0);
  // The caption buttons follow the new width.
  CHECK(window.Entry().buttonStripX == expected.cx - 95 + 1);
}
