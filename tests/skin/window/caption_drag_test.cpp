// Dragging a window by its caption: the system's move loop runs inside the press, and
// anything may happen to the window meanwhile.
#include <functional>
#include <memory>

#include "doctest.h"
#include "skin/window/frame_rendering.h"
#include "skin/window/skin_theme.h"
#include "tests/skin/window/skinned_window_fixture.h"

using skintest::SkinnedWindow;

namespace {

// Runs `step` once from the message loop that is running `delayMs` from now.
class LaterInLoop {
 public:
  LaterInLoop(UINT delayMs, std::function<void()> step) : step_(std::move(step)) {
    pending_ = this;
    timer_ = SetTimer(nullptr, 0, delayMs, Fire);
  }
  ~LaterInLoop() {
    if (timer_) KillTimer(nullptr, timer_);
    pending_ = nullptr;
  }
  LaterInLoop(const LaterInLoop&) = delete;
  LaterInLoop& operator=(const LaterInLoop&) = delete;
  bool Ran() const { return ran_; }

 private:
  static void CALLBACK Fire(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    LaterInLoop* self = pending_;
    if (!self || self->timer_ != timer) return;
    self->timer_ = 0;
    self->ran_ = true;
    self->step_();
  }

  static inline LaterInLoop* pending_ = nullptr;
  std::function<void()> step_;
  UINT_PTR timer_ = 0;
  bool ran_ = false;
};

// A press on the caption left of the buttons runs the system's move loop; `during`
// runs inside that loop, and the loop ends after it.
struct DragRun {
  bool loopRan = false;
};

DragRun PressCaptionAndDrag(const SkinnedWindow& window, POINT press, const std::function<void()>& during) {
  ShowWindow(window.Hwnd(), SW_SHOW);
  SetForegroundWindow(window.Hwnd());
  testsupport::PumpPendingMessages();
  LaterInLoop step(50, [&] {
    during();
    PostMessageW(nullptr, WM_LBUTTONUP, 0, 0);  // ends the move loop
  });
  skin::Theme().hotCaptionButton = 0;
  window.MouseAt(WM_LBUTTONDOWN, press.x, press.y);
  return {step.Ran()};
}

// The client width that puts caption button 1 of a window with `stripWidth` over x.
int WidthWithFirstButtonAt(int x, int stripWidth) {
  const int stripX = x - 12;  // button 1 spans stripX + 2 .. stripX + 28
  return stripX + stripWidth - 1;
}

}  // namespace

TEST_CASE("a press that drags the caption presses no button, whatever the drag did to the window") {
  const POINT press{300, 10};
  SUBCASE("the window is made narrower during the drag, bringing a button under the press") {
    SkinnedWindow window({.boxes = WS_MINIMIZEBOX});
    REQUIRE(press.x < window.Entry().buttonStripX);
    const int width = WidthWithFirstButtonAt(press.x, window.Entry().buttonStripWidth);
    const DragRun run = PressCaptionAndDrag(window, press, [&] {
      SetWindowPos(window.Hwnd(), nullptr, 0, 0, width, 547, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
    REQUIRE(run.loopRan);
    const skin::CaptionRect& button = window.Entry().captionButtons[0].rect;
    REQUIRE(button.x < press.x);
    REQUIRE(press.x < button.x + button.width);
    CHECK(skin::Theme().hotCaptionButton == 0);
    window.MouseAt(WM_LBUTTONUP, press.x, press.y);
    CHECK_FALSE(IsIconic(window.Hwnd()));
    CHECK(window.Entry().minimized == 0);
  }
  SUBCASE("the window is closed during the drag and another one opens") {
    auto dragged = std::make_unique<SkinnedWindow>(skintest::WindowArgs{.boxes = WS_MINIMIZEBOX});
    const int width = WidthWithFirstButtonAt(press.x, dragged->Entry().buttonStripWidth);
    std::unique_ptr<SkinnedWindow> next;
    const DragRun run = PressCaptionAndDrag(*dragged, press, [&] {
      DestroyWindow(dragged->Hwnd());
      next = std::make_unique<SkinnedWindow>(skintest::WindowArgs{.width = width, .boxes = WS_MINIMIZEBOX});
    });
    REQUIRE(run.loopRan);
    CHECK_FALSE(IsWindow(dragged->Hwnd()));
    REQUIRE(next);
    const std::vector<COLORREF> shown = next->ImageRows(0, 25);
    skin::ComposeWindowImage(next->Index(), nullptr, false);
    CHECK(next->ImageRows(0, 25) == shown);  // no pressed look drawn into it
    CHECK(skin::Theme().hotCaptionButton == 0);
  }
}
