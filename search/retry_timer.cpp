#include "search/retry_timer.h"

#include "ui/window_class.h"

namespace search {
namespace {

constexpr wchar_t kRetryWindowClass[] = L"TarnwickRetryTimer";
constexpr UINT_PTR kTimerId = 1;

}  // namespace

RetryTimer::RetryTimer(DWORD periodMs, std::function<void()> routine)
    : periodMs_(periodMs), routine_(std::move(routine)) {}

RetryTimer::~RetryTimer() {
  if (window_) DestroyWindow(window_);
}

bool RetryTimer::Arm() {
  if (armed_) return true;
  if (!window_) {
    if (!ui::RegisterWindowClassOnce({.name = kRetryWindowClass, .windowProc = WindowProc})) return false;
    window_ = CreateWindowExW(0, kRetryWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!window_) return false;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  armed_ = SetTimer(window_, kTimerId, periodMs_, nullptr) != 0;
  return armed_;
}

void RetryTimer::Disarm() {
  if (!armed_) return;
  KillTimer(window_, kTimerId);
  armed_ = false;
}

LRESULT CALLBACK RetryTimer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_TIMER || wParam != kTimerId) return DefWindowProcW(window, message, wParam, lParam);
  auto* timer = reinterpret_cast<RetryTimer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (timer && timer->armed_) timer->routine_();
  return 0;
}

}  // namespace search
