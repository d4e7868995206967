#include "doctest.h"
#include "skin/window/fade_in.h"
#include "tests/support/message_pump.h"
#include "tests/support/modal_box_driver.h"

namespace {

// A plain layered top-level window of this thread at a known opacity.
class LayeredWindow {
 public:
  explicit LayeredWindow(BYTE alpha)
      : window_(CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50,
                                50, nullptr, nullptr, nullptr, nullptr)) {
    // The system does not show a layered window, nor report its alpha, until its attributes have
    // been set once.
    SetLayeredWindowAttributes(window_, 0, alpha, LWA_ALPHA);
  }
  ~LayeredWindow() { DestroyWindow(window_); }
  // A copy would destroy the same handle a second time.
  LayeredWindow(const LayeredWindow&) = delete;
  LayeredWindow& operator=(const LayeredWindow&) = delete;
  HWND Get() const { return window_; }

 private:
  HWND window_;
};

}  // namespace

TEST_CASE("a fade raises the window in ten steps to 240") {
  LayeredWindow window(0);
  skin::FadeInTarget target(window.Get());
  skin::FadeInWindow(target);
  CHECK(testsupport::LayeredAlpha(window.Get()) == 240);
}

TEST_CASE("a fade whose box is gone touches no window any more") {
  // Stands for a window that received the destroyed box's handle.
  LayeredWindow window(100);
  skin::FadeInTarget target(window.Get());
  target.Detach();
  // 24 is the first of the ten steps to 240. A detached target refuses it, so the window keeps its
  // 100.
  CHECK_FALSE(target.SetAlpha(24));
  skin::FadeInWindow(target);
  CHECK(testsupport::LayeredAlpha(window.Get()) == 100);
}

TEST_CASE("the box's fade starts once, and again for the next box") {
  LayeredWindow first(0);
  skin::StartMessageBoxFade(first.Get());
  const DWORD thread = skin::MessageBoxFadeThreadId();
  CHECK(thread != 0);
  skin::StartMessageBoxFade(first.Get());  // a repaint
  CHECK(skin::MessageBoxFadeThreadId() == thread);
  skin::EndMessageBoxFade(first.Get());
  CHECK_FALSE(skin::MessageBoxFadeStarted());

  LayeredWindow second(0);
  skin::StartMessageBoxFade(second.Get());
  CHECK(skin::MessageBoxFadeStarted());
  CHECK(skin::MessageBoxFadeThreadId() != 0);
  CHECK(testsupport::PumpUntil([&] { return testsupport::LayeredAlpha(second.Get()) == 240; }, 3000));
  skin::EndMessageBoxFade(second.Get());
}
