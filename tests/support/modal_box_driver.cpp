/*
 * RunWithBox sets a thread timer and calls the blocking `show`; the box's modal loop then
 * dispatches the timer, which looks for the dialog and runs the test's steps. A second timer, set
 * after those steps, ends a box left open. The callbacks find their run through a thread-local
 * pointer, as a timer procedure gets no context argument.
 */
#include "tests/support/modal_box_driver.h"

#include <string>

namespace testsupport {
namespace {

constexpr UINT kPollMs = 10;
constexpr UINT kWatchdogMs = 5000;

struct BoxRun {
  const std::function<void(HWND)>* whileShown = nullptr;
  int fallbackResult = IDABORT;
  HWND box = nullptr;
  UINT_PTR pollTimer = 0;
  UINT_PTR watchdogTimer = 0;
};

thread_local BoxRun* currentRun = nullptr;

BOOL CALLBACK FindVisibleDialog(HWND window, LPARAM found) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof(name));
  if (std::string(name) == "#32770" && IsWindowVisible(window)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK OnWatchdog(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (currentRun && currentRun->watchdogTimer == timer) {
    currentRun->watchdogTimer = 0;
    if (IsWindow(currentRun->box)) EndDialog(currentRun->box, currentRun->fallbackResult);
  }
}

void CALLBACK OnPoll(HWND, UINT, UINT_PTR timer, DWORD) {
  BoxRun* run = currentRun;
  if (!run || run->pollTimer != timer) return;
  HWND box = VisibleDialogOfThisThread();
  if (!box) return;
  // Stopped before the steps run: if they pump messages, another tick would start them again.
  KillTimer(nullptr, timer);
  run->pollTimer = 0;
  run->box = box;
  (*run->whileShown)(box);
  if (currentRun == run) run->watchdogTimer = SetTimer(nullptr, 0, kWatchdogMs, OnWatchdog);
}

}  // namespace

HWND VisibleDialogOfThisThread() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindVisibleDialog, reinterpret_cast<LPARAM>(&found));
  return found;
}

int LayeredAlpha(HWND window) {
  BYTE alpha = 0;
  DWORD flags = 0;
  // A window layered with just a color key also succeeds here, hence the flag test; 0 stays a real
  // alpha.
  if (!GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) || !(flags & LWA_ALPHA)) return -1;
  return alpha;
}

int RunWithBox(const std::function<int()>& show, const std::function<void(HWND box)>& whileShown,
               int fallbackResult) {
  BoxRun run;
  run.whileShown = &whileShown;
  run.fallbackResult = fallbackResult;
  BoxRun* outer = currentRun;
  currentRun = &run;
  run.pollTimer = SetTimer(nullptr, 0, kPollMs, OnPoll);
  const int result = show();
  // Still set when `show` returned before a dialog was found.
  if (run.pollTimer) KillTimer(nullptr, run.pollTimer);
  if (run.watchdogTimer) KillTimer(nullptr, run.watchdogTimer);
  // Puts back the enclosing run when calls are nested.
  currentRun = outer;
  return result;
}

}  // namespace testsupport
