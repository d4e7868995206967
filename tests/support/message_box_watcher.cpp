#include "tests/support/message_box_watcher.h"
#include "text/wide_text.h"

#include <set>

namespace testsupport {
namespace {

constexpr int kMessageBoxTextId = 0xFFFF;

std::string WindowText(HWND hwnd) {
  wchar_t buffer[4096] = {};
  GetWindowTextW(hwnd, buffer, 4096);
  return text::GbkFromWide(buffer);
}

BOOL CALLBACK CollectDialog(HWND hwnd, LPARAM list) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  char cls[64] = {};
  GetClassNameA(hwnd, cls, sizeof(cls));
  // "#32770" is the class of dialogs in general, so a visible dialog that is no message box counts
  // too.
  if (pid == GetCurrentProcessId() && std::string(cls) == "#32770" && IsWindowVisible(hwnd))
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
  return TRUE;
}

// The skin restyles a box as the system activates it, a moment after it becomes visible.
bool BecomesSkinned(HWND dialog) {
  for (int i = 0; i < 10; ++i) {
    if (GetPropA(dialog, "Hw_hProc")) return true;
    Sleep(20);
  }
  return false;
}

std::vector<HWND> DialogsOfThisProcess() {
  std::vector<HWND> dialogs;
  EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
  return dialogs;
}

}  // namespace

// The thread starts here, so thread_ must stay the last member: Watch already uses the mutex, list
// and flag.
MessageBoxWatcher::MessageBoxWatcher() : thread_([this] { Watch(); }) {}

MessageBoxWatcher::~MessageBoxWatcher() {
  stop_ = true;
  thread_.join();
}

std::vector<SeenMessageBox> MessageBoxWatcher::Seen() const {
  std::lock_guard lock(mutex_);
  return seen_;
}

void MessageBoxWatcher::Watch() {
  std::set<HWND> answered;
  while (!stop_) {
    for (HWND dialog : DialogsOfThisProcess()) {
      if (answered.count(dialog)) continue;
      HWND textControl = GetDlgItem(dialog, kMessageBoxTextId);
      {
        std::lock_guard lock(mutex_);
        seen_.push_back({WindowText(dialog), textControl ? WindowText(textControl) : "", BecomesSkinned(dialog)});
      }
      answered.insert(dialog);
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    Sleep(20);
  }
}

}  // namespace testsupport
