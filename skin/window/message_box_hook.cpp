#include "skin/window/message_box_hook.h"

#include <cstring>
#include <utility>

#include "skin/window/message_box_skin.h"
#include "text/wide_text.h"
#include "skin/window/window_properties.h"

namespace skin {
namespace {

// The hook of the box being created on this thread.
thread_local HHOOK messageBoxHook = nullptr;

// One installation for the length of one ShowSkinnedMessageBox call. A box shown
// from inside another box's modal loop gets its own hook; the outer one is
// remembered and is tracked again afterwards.
class MessageBoxHookScope {
 public:
  MessageBoxHookScope() : outer_(std::exchange(messageBoxHook, nullptr)) { InstallMessageBoxHook(); }
  ~MessageBoxHookScope() {
    RemoveMessageBoxHook();
    messageBoxHook = outer_;
  }
  MessageBoxHookScope(const MessageBoxHookScope&) = delete;
  MessageBoxHookScope& operator=(const MessageBoxHookScope&) = delete;

 private:
  HHOOK outer_;
};

}  // namespace

void InstallMessageBoxHook() {
  RemoveMessageBoxHook();
  messageBoxHook = SetWindowsHookExW(WH_CBT, MessageBoxHookProc, nullptr, GetCurrentThreadId());
}

void RemoveMessageBoxHook() {
  if (HHOOK hook = std::exchange(messageBoxHook, nullptr)) UnhookWindowsHookEx(hook);
}

bool MessageBoxHookInstalled() { return messageBoxHook != nullptr; }

LRESULT CALLBACK MessageBoxHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (ClassNameOf(window) == L"#32770" && !GetPropValue(window, kPropOldProc)) SkinMessageBoxDialog(window);
  }
  return CallNextHookEx(messageBoxHook, code, wParam, lParam);
}

int ShowSkinnedMessageBox(HWND owner, const char* text, UINT style, const char* title) {
  MessageBoxHookScope hook;
  int result = MessageBoxExW(owner, text::WideArg(text).Get(), text::WideArg(title).Get(), style, 0);
  // 0 is the system's failure; a failed dialog can also come back as -1.
  if (result <= 0) return -1;
  // A box with only an OK button can only be answered with OK; some systems report
  // its Esc key and close button as Cancel.
  if ((style & MB_TYPEMASK) == MB_OK) result = IDOK;
  return result - 1;
}

}  // namespace skin
