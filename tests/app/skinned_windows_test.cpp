#include "app/other_sites_window.h"
#include "doctest.h"
#include "skin/window/skin_theme.h"
#include "skin/window/skin_window_table.h"
#include "tests/app/main_window_fixture.h"

namespace {

// A hook procedure gets no pointer of the caller's, so the window to watch and the findings pass
// through globals.
HWND g_watched = nullptr;
bool g_layeredBeforeDestroy = false;
bool g_destroyed = false;

// Notes whether the window turned layered (the close animation) before it was destroyed.
LRESULT CALLBACK WatchClose(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  // The hook sees messages sent to every window of the thread; those for other windows must not
  // count.
  if (code == HC_ACTION && message->hwnd == g_watched) {
    if (message->message == WM_DESTROY) g_destroyed = true;
    // GWL_EXSTYLE is negative, so it is cast to compare with the unsigned wParam. A layered style
    // that arrives after WM_DESTROY does not count as the animation.
    if (message->message == WM_STYLECHANGED && message->wParam == static_cast<WPARAM>(GWL_EXSTYLE) &&
        (reinterpret_cast<const STYLESTRUCT*>(message->lParam)->styleNew & WS_EX_LAYERED) && !g_destroyed)
      g_layeredBeforeDestroy = true;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TEST_CASE("the main window is skinned with the program's theme and closes with the pulse") {
  apptest::MainWindowFixture fixture;
  HWND window = fixture.window->Window();
  const skin::SkinWindowEntry* entry = skin::SkinWindowOf(window);
  REQUIRE(entry != nullptr);
  CHECK(entry->hwnd == window);
  CHECK(entry->closeEffect == 2);
  CHECK(entry->hasMinimizeButton == 1);
  CHECK(entry->hasMaximizeButton == 0);
  CHECK(entry->captionButtons.size() == 2);
  CHECK(skin::Theme().accentColour == 0xFF8800);
  CHECK(skin::Theme().themeMode == 3);
  CHECK(skin::Theme().controlWashAlpha == 100);
  CHECK(skin::Theme().controlWashTranslucent == 1);
  const bool trimsOnDeactivation = skin::Theme().appDeactivated == &app::OnApplicationDeactivated;
  CHECK(trimsOnDeactivation);
  CHECK(entry->imageShown == 1);

  const int records = skin::SkinWindowCount();
  g_watched = window;
  g_layeredBeforeDestroy = g_destroyed = false;
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchClose, nullptr, GetCurrentThreadId());
  const ULONGLONG started = GetTickCount64();
  SendMessageW(window, WM_CLOSE, 0, 0);
  MESSAGE("closing took " << (GetTickCount64() - started) << " ms");
  UnhookWindowsHookEx(hook);
  CHECK(g_layeredBeforeDestroy);
  CHECK(g_destroyed);
  CHECK_FALSE(IsWindow(window));
  CHECK(skin::SkinWindowCount() == records - 1);
}

TEST_CASE("the other-sites window is skinned like the main window") {
  // Declared before the window, so it is destroyed after it.
  const app::ProgramSkin skin;
  testsupport::TempDirectory directory;
  std::string text = "a.example";
  app::OtherSitesWindow window(text, directory.File("url.txt"));
  REQUIRE(window.Create());
  const skin::SkinWindowEntry* entry = skin::SkinWindowOf(window.Window());
  REQUIRE(entry != nullptr);
  CHECK(entry->closeEffect == 2);
  CHECK(entry->captionButtons.size() == 1);  // close only
  CHECK(entry->buttonStripWidth == 41);
  CHECK(entry->imageShown == 1);
  CHECK(ui::HwndGetText(window.Control("编辑框1")) == "a.example");
}
