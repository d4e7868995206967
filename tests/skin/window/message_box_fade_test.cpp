// Each box's fade-in is its own: a box opened over another fades in and goes by
// itself, and a box answered while it still fades has its fade ended before it
// shrinks away.
#include <string>
#include <vector>

#include "doctest.h"
#include "skin/window/fade_in.h"
#include "skin/window/message_box_hook.h"
#include "tests/skin/box_environment.h"

using namespace skintest;

namespace {

struct BoxSearch {
  HWND except;
  HWND found;
};

BOOL CALLBACK FindOtherBox(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<BoxSearch*>(parameter);
  char name[32] = {};
  GetClassNameA(window, name, sizeof(name));
  if (window == search->except || std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

// The visible dialog of this thread other than `except`, or null.
HWND OtherBoxOfThisThread(HWND except) {
  BoxSearch search{except, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), FindOtherBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Whether the box's fade thread has ended each time the box's WM_SETFOCUS begins and
// ends (the close animation plays inside it).
struct FocusWatch {
  HWND box = nullptr;
  HANDLE fadeThread = nullptr;
  std::vector<bool> endedAtStart;
  std::vector<bool> endedAtEnd;
  bool Ended() const { return WaitForSingleObject(fadeThread, 0) == WAIT_OBJECT_0; }
};

thread_local FocusWatch* focusWatch = nullptr;

LRESULT CALLBACK BeforeMessage(int code, WPARAM wParam, LPARAM lParam) {
  const auto* m = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && focusWatch && focusWatch->fadeThread && m->hwnd == focusWatch->box &&
      m->message == WM_SETFOCUS)
    focusWatch->endedAtStart.push_back(focusWatch->Ended());
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam) {
  const auto* m = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && focusWatch && focusWatch->fadeThread && m->hwnd == focusWatch->box &&
      m->message == WM_SETFOCUS)
    focusWatch->endedAtEnd.push_back(focusWatch->Ended());
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TEST_CASE("a box opened while another is showing fades in and goes by itself") {
  BoxEnvironment environment;
  const int windowsBefore = skin::SkinWindowCount();
  HWND innerBox = nullptr;
  int innerAlpha = -1, outerAlpha = -1;
  bool innerSkinned = false;
  DWORD outerFade = 0, innerFade = 0;
  int recordsWhileBoth = 0, recordsAfterInner = 0;
  const int outerResult = RunSkinnedBox("外面的框", MB_OK, [&](HWND outer) {
    testsupport::PumpUntil([&] { return skin::MessageBoxFadeThreadId() != 0; }, 3000);
    outerFade = skin::MessageBoxFadeThreadId();
    // Opened at once, while the outer box still fades in.
    const int innerResult = RunSkinnedBox("里面的框", MB_OK, [&](HWND) {
      testsupport::PumpUntil([&] { return (innerBox = OtherBoxOfThisThread(outer)) != nullptr; }, 3000);
      innerSkinned = skin::FindSkinnedWindow(innerBox) >= 1;
      recordsWhileBoth = skin::SkinWindowCount();
      WaitForAlpha(innerBox, skin::kFadeFinalAlpha);
      innerAlpha = testsupport::LayeredAlpha(innerBox);
      innerFade = skin::MessageBoxFadeThreadId();
      ClickButton(innerBox, IDOK);
    });
    CHECK(innerResult == 0);
    recordsAfterInner = skin::SkinWindowCount();
    WaitForAlpha(outer, skin::kFadeFinalAlpha);
    outerAlpha = testsupport::LayeredAlpha(outer);
    ClickButton(outer, IDOK);
  });
  CHECK(outerResult == 0);
  REQUIRE(innerBox != nullptr);
  CHECK(innerSkinned);
  CHECK(recordsWhileBoth == windowsBefore + 2);
  CHECK(innerAlpha == skin::kFadeFinalAlpha);
  CHECK(outerFade != 0);
  CHECK(innerFade != 0);
  CHECK(innerFade != outerFade);
  CHECK(recordsAfterInner == windowsBefore + 1);
  CHECK(outerAlpha == skin::kFadeFinalAlpha);
  CHECK(skin::SkinWindowCount() == windowsBefore);
  CHECK_FALSE(skin::MessageBoxFadeStarted());
  CHECK_FALSE(skin::MessageBoxHookInstalled());
}

TEST_CASE("a box answered while it fades in has its fade ended before it shrinks away") {
  BoxEnvironment environment;
  FocusWatch watch;
  focusWatch = &watch;
  HHOOK before = SetWindowsHookExA(WH_CALLWNDPROC, BeforeMessage, nullptr, GetCurrentThreadId());
  HHOOK after = SetWindowsHookExA(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId());
  int alphaWhenAnswered = -1;
  RunSkinnedBox("请输入关键字！", MB_OK, [&](HWND box) {
    testsupport::PumpUntil([&] { return skin::MessageBoxFadeThreadId() != 0; }, 3000);
    watch.box = box;
    watch.fadeThread = OpenThread(SYNCHRONIZE, FALSE, skin::MessageBoxFadeThreadId());
    alphaWhenAnswered = testsupport::LayeredAlpha(box);
    ClickButton(box, IDOK);
  });
  UnhookWindowsHookEx(before);
  UnhookWindowsHookEx(after);
  focusWatch = nullptr;
  REQUIRE(watch.fadeThread != nullptr);
  CHECK(alphaWhenAnswered < skin::kFadeFinalAlpha);
  REQUIRE_FALSE(watch.endedAtEnd.empty());
  CHECK_FALSE(watch.endedAtStart.back());  // answered mid-fade
  CHECK(watch.endedAtEnd.back());
  CloseHandle(watch.fadeThread);
}

TEST_CASE("a box passes on a WM_DRAWITEM that carries no item") {
  BoxEnvironment environment;
  bool open = false;
  RunSkinnedBox("请输入关键字！", MB_OK, [&](HWND box) {
    SendMessageW(box, WM_DRAWITEM, 0, 0);
    open = IsWindow(box) != FALSE;
    ClickButton(box, IDOK);
  });
  CHECK(open);
}
