#include "doctest.h"
#include <memory>

#include "skin/window/close_animation.h"
#include "skin/window/memory_dc_registry.h"
#include "skin/window/window_release.h"
#include "tests/skin/window/skinned_window_fixture.h"

using skintest::SkinnedWindow;

namespace {

HWND AddChild(HWND parent, const char* className) {
  return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE, 10, 40, 80, 24, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

TEST_CASE("releasing a window renumbers the windows and controls behind it") {
  const int before = skin::SkinWindowCount();
  const int dcs = skin::MemoryDcCount();
  auto first = std::make_unique<SkinnedWindow>();
  auto second = std::make_unique<SkinnedWindow>();
  auto third = std::make_unique<SkinnedWindow>();
  REQUIRE(third->Index() == before + 3);

  // Controls of the third window as the control skins record them.
  HWND button = AddChild(third->Hwnd(), "BUTTON");
  HWND edit = AddChild(third->Hwnd(), "EDIT");
  HWND overlay = AddChild(third->Hwnd(), "STATIC");
  HWND toolbar = AddChild(third->Hwnd(), "STATIC");
  skin::SkinWindowEntry& entry = third->Entry();
  entry.buttonSkins[0].hwnd = button;
  entry.editSkins[0].hwnd = edit;
  entry.editSkins[0].verticalOverlay = overlay;
  entry.toolbarSkins[0].hwnd = toolbar;
  for (HWND control : {button, edit, overlay}) skin::SetPropValue(control, skin::kPropWindowIndex, before + 3);
  skin::SetPropValue(toolbar, skin::kPropToolbarWindowIndex, before + 3);

  const LONG_PTR skinnedProcedure = GetWindowLongPtrW(second->Hwnd(), GWLP_WNDPROC);
  HWND secondWindow = second->Hwnd();
  DestroyWindow(secondWindow);
  CHECK(skin::SkinWindowCount() == before + 2);
  CHECK(skin::FindSkinnedWindow(secondWindow) == 0);
  CHECK(skin::MemoryDcCount() == dcs + 2);  // the other two composition images
  CHECK(skin::GetPropIndex(first->Hwnd(), skin::kPropIndex) == before + 1);
  CHECK(skin::GetPropIndex(third->Hwnd(), skin::kPropIndex) == before + 2);
  CHECK(third->Index() == before + 2);
  for (HWND control : {button, edit, overlay}) CHECK(skin::GetPropIndex(control, skin::kPropWindowIndex) == before + 2);
  CHECK(skin::GetPropIndex(toolbar, skin::kPropToolbarWindowIndex) == before + 2);
  (void)skinnedProcedure;

  third.reset();
  first.reset();
  second.reset();
  CHECK(skin::SkinWindowCount() == before);
  CHECK(skin::MemoryDcCount() == dcs);
}

TEST_CASE("release gives the window its previous procedure back") {
  SkinnedWindow window;
  HWND hwnd = window.Hwnd();
  CHECK(GetWindowLongPtrW(hwnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(DefWindowProcW));
  skin::ReleaseSkinnedWindow(hwnd);
  CHECK(GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(DefWindowProcW));
  CHECK(skin::FindSkinnedWindow(hwnd) == 0);
}

namespace {

HWND g_watched = nullptr;
bool g_becameLayered = false;

// Catches the style change while it happens, because the window is gone once the close returns. A
// hook procedure takes no user pointer, hence the globals. The code test comes first so that the
// message is read only for HC_ACTION.
LRESULT CALLBACK WatchStyles(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && message->hwnd == g_watched && message->message == WM_STYLECHANGED &&
      message->wParam == static_cast<WPARAM>(GWL_EXSTYLE) &&
      (reinterpret_cast<const STYLESTRUCT*>(message->lParam)->styleNew & WS_EX_LAYERED))
    g_becameLayered = true;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TEST_CASE("close effects") {
  SkinnedWindow window;
  CHECK(skin::SetCloseEffect(window.Hwnd(), skin::kClosePulse));
  CHECK(window.Entry().closeEffect == 2);
  HWND plain = CreateWindowExW(0, skintest::TestWindowClass(), L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  CHECK_FALSE(skin::SetCloseEffect(plain, 2));
  DestroyWindow(plain);

  for (int effect : {skin::kClosePulse, skin::kCloseShrink}) {
    CAPTURE(effect);
    SkinnedWindow closing;
    skin::SetCloseEffect(closing.Hwnd(), effect);
    const int dcs = skin::MemoryDcCount();
    g_watched = closing.Hwnd();
    g_becameLayered = false;
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchStyles, nullptr, GetCurrentThreadId());
    closing.Send(WM_CLOSE);  // the animation, then the default handling destroys the window
    UnhookWindowsHookEx(hook);
    CHECK(g_becameLayered);
    CHECK_FALSE(IsWindow(closing.Hwnd()));
    CHECK(skin::MemoryDcCount() == dcs - 1);  // the animation's two images and the composition image
  }
}

TEST_CASE("the pulse shrinks by 2 % for five frames and grows back for five") {
  SkinnedWindow window;  // 690 x 547 at (40, 40): dx 13, dy 10
  skin::PulseAndFadeOut(window.Hwnd());
  CHECK((GetWindowLongPtrW(window.Hwnd(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0);
  RECT rect{};
  GetWindowRect(window.Hwnd(), &rect);
  // x: 46, 52, 58, 64, 70 then 63, 56, 49, 42, 35 (half steps truncated); y back at 40.
  CHECK(rect.left == 35);
  CHECK(rect.top == 40);
  CHECK(rect.right - rect.left == 690);
  CHECK(rect.bottom - rect.top == 547);
}

TEST_CASE("shrink and fade ends nearly gone at the centre") {
  SkinnedWindow window({.width = 300, .height = 200});  // at (40, 40): dx 30, dy 20
  // Each frame takes off a tenth of the starting size and moves by half of that: after nine, the
  // width is 300 - 270 = 30 and the left edge 40 + 9 * 15 = 175. The checks are bounds so that
  // they also accept a tenth frame.
  skin::ShrinkAndFadeOut(window.Hwnd());
  RECT rect{};
  GetWindowRect(window.Hwnd(), &rect);
  CHECK(rect.right - rect.left <= 30);
  CHECK(rect.bottom - rect.top <= 20);
  // The ninth frame is 30 x 20 at (175, 130); the tenth has no size left.
  CHECK(rect.left >= 175);
  CHECK(rect.top >= 130);
}
