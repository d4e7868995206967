/*
 * Drives a skinned window with mouse, hover, timer and size messages sent by hand, then checks its
 * record and its off-screen picture. Fades are measured as the colour distance of one glow pixel
 * per button from the colour read before the mouse came near, so the normal colours must be read
 * first. A move followed by WM_MOUSEHOVER begins the first fade, and each tick advances it by one
 * step. Hot button, first-size flag and the window and DC counts are shared by the whole process,
 * so the tests set them or compare them with a value taken at the start.
 */
#include "doctest.h"
#include "skin/window/frame_rendering.h"
#include "skin/window/memory_dc_registry.h"
#include "skin/window/skin_theme.h"
#include "skin/window/skinned_window_proc.h"
#include "tests/skin/window/skinned_window_fixture.h"

using skintest::ColourDistance;
using skintest::SkinnedWindow;

namespace {

// These x positions fit a window with a minimize and a close button only. With a maximize box as
// well, 635 would fall on the maximize button, which then takes the place starting at x 625.
constexpr int kMinimizeX = 635, kCloseX = 670, kButtonY = 10;

// A pixel of a button's glow, away from its glyph.
COLORREF GlowPixel(const SkinnedWindow& window, int button) {
  // Button numbers count from 1, so button 1 is element 0, and 0 must not be passed. For a
  // minimize button at x 625 the pixel read is (627, 3).
  const skin::CaptionButton& b = window.Entry().captionButtons[button - 1];
  return window.ImagePixel(static_cast<int>(b.rect.x) + 2, 3);
}

// The timer id is the window handle itself. Sending the message by hand makes the number of fade
// steps exact, whatever the real timer does.
void Tick(const SkinnedWindow& window) { window.Send(WM_TIMER, reinterpret_cast<WPARAM>(window.Hwnd())); }

}  // namespace

TEST_CASE("caption buttons fade in and out over eight ticks, two at a time when the mouse crosses") {
  SkinnedWindow window;
  const COLORREF minimizeNormal = GlowPixel(window, 1);
  const COLORREF closeNormal = GlowPixel(window, 2);

  window.MouseAt(WM_MOUSEMOVE, kMinimizeX, kButtonY);
  window.Send(WM_MOUSEHOVER);
  CHECK(window.Entry().fadeTimerOn == 1);
  CHECK(window.Entry().hotButton == 1);
  CHECK(skin::Theme().hotCaptionButton == 1);
  int last = 0;
  for (int step = 1; step <= 8; ++step) {
    CAPTURE(step);
    Tick(window);
    CHECK(window.Entry().fadeIn.step == step);
    const int distance = ColourDistance(GlowPixel(window, 1), minimizeNormal);
    // The comparison is strict and starts from 0, so a step that draws nothing, the first
    // included, fails.
    CHECK(distance > last);
    last = distance;
  }
  Tick(window);  // a ninth tick changes nothing
  CHECK(ColourDistance(GlowPixel(window, 1), minimizeNormal) == last);

  // Straight to the close button: one fades out while the other fades in.
  window.MouseAt(WM_MOUSEMOVE, kCloseX, kButtonY);
  CHECK(window.Entry().fadeOut.button == 1);
  CHECK(window.Entry().fadeIn.button == 2);
  // The fade-out starts from the full glow reached above, so its first tick must already dim the
  // button.
  int lastOut = last, lastIn = 0;
  for (int step = 1; step <= 8; ++step) {
    CAPTURE(step);
    Tick(window);
    const int out = ColourDistance(GlowPixel(window, 1), minimizeNormal);
    const int in = ColourDistance(GlowPixel(window, 2), closeNormal);
    CHECK(out < lastOut);
    CHECK(in > lastIn);
    lastOut = out;
    lastIn = in;
  }
  CHECK(GlowPixel(window, 1) == minimizeNormal);  // alpha 0 is the normal look exactly

  // Off the strip: the close button fades out and the timer stops.
  window.MouseAt(WM_MOUSEMOVE, 300, 300);
  // The flag is 0 straight after the move, yet the ticks sent by hand below still carry the
  // fade-out to its end.
  CHECK(window.Entry().fadeTimerOn == 0);
  for (int step = 1; step <= 8; ++step) Tick(window);
  CHECK(GlowPixel(window, 2) == closeNormal);
  CHECK(window.Entry().hotButton == 0);
  CHECK(window.Entry().fadeOut.button == 0);
  // KillTimer returns zero when no such timer exists, which shows that the real timer is gone and
  // not only the flag.
  CHECK_FALSE(KillTimer(window.Hwnd(), reinterpret_cast<UINT_PTR>(window.Hwnd())));  // already killed
  // The screen shows the window image.
  HDC screen = GetDC(window.Hwnd());
  CHECK(GetPixel(screen, kCloseX, 3) == window.ImagePixel(kCloseX, 3));
  ReleaseDC(window.Hwnd(), screen);
}

TEST_CASE("leaving the window mid-fade puts the button back and fades it out") {
  SkinnedWindow window;
  const COLORREF normal = GlowPixel(window, 1);
  window.MouseAt(WM_MOUSEMOVE, kMinimizeX, kButtonY);
  window.Send(WM_MOUSEHOVER);
  // Two ticks leave the glow at step 2 of 8, so the leave arrives between the normal and the full
  // look.
  Tick(window);
  Tick(window);
  window.Send(WM_MOUSELEAVE);
  CHECK(window.Entry().mouseInside == 0);
  CHECK(window.Entry().fadeOut.button == 1);
  CHECK(window.Entry().fadeIn.button == 0);
  CHECK(window.Entry().hotButton == 0);
  for (int step = 1; step <= 8; ++step) Tick(window);
  CHECK(GlowPixel(window, 1) == normal);
  CHECK(window.Entry().fadeTimerOn == 0);
}

TEST_CASE("a window destroyed in the middle of a fade leaves nothing behind") {
  // Both counts cover the whole process, so only the difference from these starting values says
  // something about this window.
  const int records = skin::SkinWindowCount();
  const int dcs = skin::MemoryDcCount();
  {
    SkinnedWindow window;
    CHECK(skin::MemoryDcCount() == dcs + 1);  // the composition image
    window.MouseAt(WM_MOUSEMOVE, kMinimizeX, kButtonY);
    window.Send(WM_MOUSEHOVER);
    // The block ends with the fade at step 1 and its timer still on, so the fixture destroys the
    // window in mid-fade.
    Tick(window);
  }
  testsupport::PumpFor(60);  // a timer left running would fire into a dead window here
  CHECK(skin::SkinWindowCount() == records);
  CHECK(skin::MemoryDcCount() == dcs);
}

TEST_CASE("pressed caption buttons cover their rectangles") {
  SkinnedWindow window({.boxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX});
  struct Case {
    int pressX, left, right;
  };
  // The buttons start at x 598, 625 and 652. Each changed area begins one column further left, at
  // 597, 624 and 651.
  const Case cases[] = {{610, 597, 622}, {637, 624, 649}, {670, 651, 688}};
  for (const Case& c : cases) {
    CAPTURE(c.pressX);
    // Composing again replaces the picture that shows the previous case's pressed button, so the
    // rows copied next are a clean base for comparison.
    skin::ComposeWindowImage(window.Index(), nullptr, false);
    const std::vector<COLORREF> before = window.ImageRows(0, 25);
    window.MouseAt(WM_LBUTTONDOWN, c.pressX, 2);
    const skintest::Box box = skintest::ChangedBox(before, window.ImageRows(0, 25), 690, 0);
    CHECK(box.left == c.left);
    CHECK(box.right == c.right);
    CHECK(box.top == 1);
    CHECK(box.bottom <= 18);
  }
}

TEST_CASE("pressing and releasing caption buttons") {
  SUBCASE("a press at y = 1 presses nothing, at y = 2 it presses the button") {
    SkinnedWindow window;
    const std::vector<COLORREF> before = window.ImageRows(0, 25);
    window.MouseAt(WM_LBUTTONDOWN, kMinimizeX, 1);
    CHECK(skin::Theme().hotCaptionButton == 0);
    CHECK(window.ImageRows(0, 25) == before);
    window.MouseAt(WM_LBUTTONUP, kMinimizeX, 1);
    CHECK_FALSE(IsIconic(window.Hwnd()));
    window.MouseAt(WM_LBUTTONDOWN, kMinimizeX, 2);
    CHECK(skin::Theme().hotCaptionButton == 1);
    CHECK(window.ImageRows(0, 25) != before);
  }
  SUBCASE("released over another button: that button acts") {
    SkinnedWindow window;
    window.MouseAt(WM_LBUTTONDOWN, kMinimizeX, kButtonY);
    window.MouseAt(WM_MOUSEMOVE, kCloseX, kButtonY);
    window.MouseAt(WM_LBUTTONUP, kCloseX, kButtonY);
    CHECK_FALSE(IsWindow(window.Hwnd()));
  }
  SUBCASE("released between the buttons: nothing happens") {
    SkinnedWindow window;
    window.MouseAt(WM_LBUTTONDOWN, kMinimizeX, kButtonY);
    // By its rectangle the close button starts at x 652, yet a release on that very column still
    // counts as between the buttons.
    window.MouseAt(WM_MOUSEMOVE, 652, kButtonY);
    window.MouseAt(WM_LBUTTONUP, 652, kButtonY);
    CHECK(IsWindow(window.Hwnd()));
    CHECK(window.Entry().minimized == 0);
  }
}

TEST_CASE("caption button actions") {
  SUBCASE("minimize") {
    SkinnedWindow window;
    skin::ClickCaptionButton(window.Index(), 1);
    CHECK(window.Entry().minimized == 1);
    CHECK(IsIconic(window.Hwnd()));
  }
  SUBCASE("maximize twice restores, and the glyph follows") {
    SkinnedWindow window({.boxes = WS_MINIMIZEBOX | WS_MAXIMIZEBOX});
    const int index = window.Index();
    // Numbers are positions in the strip, not kinds: with both boxes 2 is maximize, while in a
    // window without a maximize box 2 is close.
    skin::ClickCaptionButton(index, 2);
    CHECK(window.Entry().maximized == 1);
    // Pending messages are handled before the client rectangle is read, so the size compared is
    // the settled one.
    testsupport::PumpPendingMessages();
    RECT maximized{};
    GetClientRect(window.Hwnd(), &maximized);
    const SIZE screenBeside = skin::TaskbarAwareSize();
    CHECK(maximized.right == screenBeside.cx);
    CHECK(maximized.bottom == screenBeside.cy);
    skin::ClickCaptionButton(index, 2);
    CHECK(window.Entry().maximized == 0);
    testsupport::PumpPendingMessages();
    skin::ComposeWindowImage(index, nullptr, false);
    RECT client{};
    GetClientRect(window.Hwnd(), &client);
    CHECK(client.right == 690);
  }
  SUBCASE("close, and numbers outside the buttons") {
    SkinnedWindow window;
    // 0 and 3 lie just outside the two buttons. They are tried before 2, because 2 destroys the
    // window and nothing could be checked afterwards.
    skin::ClickCaptionButton(window.Index(), 0);
    skin::ClickCaptionButton(window.Index(), 3);
    CHECK(IsWindow(window.Hwnd()));
    CHECK(window.Entry().minimized == 0);
    skin::ClickCaptionButton(window.Index(), 2);
    CHECK_FALSE(IsWindow(window.Hwnd()));
  }
}

TEST_CASE("only the process's first WM_SIZE leaves the picture alone") {
  SkinnedWindow first({.show = false});
  SkinnedWindow second({.show = false});
  // The flag belongs to the process, and an earlier window may have used it up. Setting it to 1
  // replays the first WM_SIZE.
  skin::Theme().firstSizePending = 1;
  // needsRedraw is preset to the opposite of the expected result here and for the second window,
  // so a handler that leaves it alone fails.
  first.Entry().needsRedraw = 1;
  first.Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(690, 547));
  CHECK(first.Entry().needsRedraw == 0);
  CHECK(skin::Theme().firstSizePending == 0);
  second.Entry().needsRedraw = 0;
  second.Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(690, 547));
  CHECK(second.Entry().needsRedraw == 1);
  // The window that was let off the first time is now marked too, which shows that the exception
  // is not kept per window.
  first.Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(690, 547));
  CHECK(first.Entry().needsRedraw == 1);
}

TEST_CASE("deactivating the application runs the deactivation routine") {
  SkinnedWindow window({.show = false});
  const int before = skintest::DeactivationCount();
  window.Send(WM_ACTIVATEAPP, 1);
  CHECK(window.Entry().active == 1);
  // Activation must leave the counter alone; only the later message with 0 may raise it, and by
  // exactly one.
  CHECK(skintest::DeactivationCount() == before);
  window.Send(WM_ACTIVATEAPP, 0);
  CHECK(window.Entry().active == 0);
  CHECK(skintest::DeactivationCount() == before + 1);
}
