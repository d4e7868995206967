// Skinned message boxes against the same boxes as the system shows them:
// 1. Time from the call to the box fully painted (the box visible and nothing of it
//    waiting for a paint; the fade-in still running), median of alternating rounds,
//    and the ratio skinned / system.
// 2. Private bytes after 200 skinned boxes shown and answered, against before them.
#include <cstdio>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/bench_memory.h"
#include "resources/resource_ids.h"
#include "skin/window/message_box_hook.h"
#include "skin/window/module_resource.h"
#include "skin/window/skin_startup.h"
#include "skin/window/theme_setup.h"
#include "tests/support/modal_box_driver.h"

namespace {

constexpr int kRounds = 21;
constexpr int kLeakBoxes = 200;
constexpr char kText[] = "请输入关键字！";
constexpr char kTitle[] = "提示";

// Set when the box on screen is fully painted.
LARGE_INTEGER paintedAt{};

bool NeedsPaint(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return true;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) return true;
  return false;
}

// A thread timer comes after every paint of the thread, so the first tick that finds
// the box visible with nothing of it waiting for a paint is when it is fully painted
// (to the timer's 10 ms step, the same for both kinds of box).
void CALLBACK OnTick(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = testsupport::VisibleDialogOfThisThread();
  if (!box || NeedsPaint(box)) return;
  QueryPerformanceCounter(&paintedAt);
  KillTimer(nullptr, timer);
  EndDialog(box, IDOK);
}

double Elapsed(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double TimeToPainted(bool skinned) {
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  paintedAt = {};
  SetTimer(nullptr, 0, USER_TIMER_MINIMUM, OnTick);
  if (skinned) {
    skin::ShowSkinnedMessageBox(nullptr, kText, MB_OK, kTitle);
  } else {
    MessageBoxExA(nullptr, kText, kTitle, MB_OK, 0);
  }
  return Elapsed(start, paintedAt);
}

}  // namespace

int main() {
  skin::ScopedSkinStartup skinStartup;
  const std::vector<unsigned char> photo = skin::LoadModuleResource(IDR_BACKGROUND_PHOTO);
  skin::ThemeArgs theme;
  theme.picture.bytes = photo;
  theme.accent = 0xFF8800;
  theme.mode = 3;
  skin::SetupTheme(theme);

  std::vector<double> system, skinned;
  for (int i = 0; i < kRounds; ++i) {
    system.push_back(TimeToPainted(false));
    skinned.push_back(TimeToPainted(true));
  }
  const double systemMs = bench::Median(system), skinnedMs = bench::Median(skinned);
  std::printf("time to fully painted, median of %d: system %.2f ms, skinned %.2f ms, ratio %.2f\n", kRounds,
              systemMs, skinnedMs, skinnedMs / systemMs);
  std::fflush(stdout);

  for (int i = 0; i < 10; ++i) TimeToPainted(true);  // settle
  const SIZE_T before = bench::PrivateBytes();
  for (int i = 0; i < kLeakBoxes; ++i) TimeToPainted(true);
  Sleep(300);  // the last fade thread ends
  const SIZE_T after = bench::PrivateBytes();
  std::printf("private bytes: %zu before, %zu after %d skinned boxes (%+lld)\n", static_cast<size_t>(before),
              static_cast<size_t>(after), kLeakBoxes,
              static_cast<long long>(after) - static_cast<long long>(before));
  return 0;
}
