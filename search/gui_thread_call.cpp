#include "search/gui_thread_call.h"

#include "ui/window_class.h"

namespace search {
namespace {

constexpr wchar_t kSinkClass[] = L"TarnwickGuiThreadCall";
// wParam: the std::function<void()> to run. Returns 1 once it has run.
constexpr UINT kRunRoutine = WM_APP + 1;
// Posted when a routine is posted and none is on its way (unless wakes are held),
// and again after each routine run while more wait.
constexpr UINT kRunPosted = WM_APP + 2;

GuiThreadCall* RouteOf(HWND sink) { return reinterpret_cast<GuiThreadCall*>(GetWindowLongPtrW(sink, GWLP_USERDATA)); }

LRESULT CALLBACK SinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kRunRoutine:
      // What was posted before this call goes first: its order is kept.
      if (GuiThreadCall* route = RouteOf(hwnd)) route->RunAllPosted();
      (*reinterpret_cast<const std::function<void()>*>(wParam))();
      return 1;
    case kRunPosted:
      if (GuiThreadCall* route = RouteOf(hwnd)) route->RunNextPosted();
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

bool GuiThreadCall::Open() {
  if (sink_ && IsWindow(sink_)) return true;
  if (!ui::RegisterWindowClassOnce({.name = kSinkClass, .windowProc = SinkProc})) return false;
  HWND sink = CreateWindowExW(0, kSinkClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  if (!sink) return false;
  SetWindowLongPtrW(sink, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  std::lock_guard lock(mutex_);
  sink_ = sink;
  open_ = true;
  signalled_ = false;
  wakesHeld_ = false;
  return true;
}

void GuiThreadCall::Close() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    if (!open_) return;
    open_ = false;
    dropped.swap(posted_);
  }
  DestroyWindow(sink_);
  // The handle value is kept: a thread that read it before the close gets a failed
  // SendMessage on a window that no longer exists, never a routine run late.
}

bool GuiThreadCall::Run(const std::function<void()>& routine) const {
  return sink_ && SendMessageW(sink_, kRunRoutine, reinterpret_cast<WPARAM>(&routine), 0) == 1;
}

bool GuiThreadCall::Post(std::function<void()> routine, Wake wake) {
  std::lock_guard lock(mutex_);
  if (!open_) return false;
  posted_.push_back(std::move(routine));
  if (wake == Wake::Always || !wakesHeld_) SignalLocked();
  return true;
}

void GuiThreadCall::HoldWakes() {
  std::lock_guard lock(mutex_);
  wakesHeld_ = true;
}

void GuiThreadCall::ReleaseWakes() {
  std::lock_guard lock(mutex_);
  wakesHeld_ = false;
  if (open_ && !posted_.empty()) SignalLocked();
}

void GuiThreadCall::SignalLocked() {
  if (!signalled_) signalled_ = PostMessageW(sink_, kRunPosted, 0, 0) != FALSE;
}

std::function<void()> GuiThreadCall::TakeNextPosted(bool bySignal) {
  std::lock_guard lock(mutex_);
  if (bySignal) signalled_ = false;
  if (posted_.empty()) return nullptr;
  std::function<void()> next = std::move(posted_.front());
  posted_.pop_front();
  if (bySignal && !posted_.empty()) SignalLocked();
  return next;
}

void GuiThreadCall::RunNextPosted() {
  if (const std::function<void()> next = TakeNextPosted(/*bySignal=*/true)) next();
}

void GuiThreadCall::RunAllPosted() {
  while (const std::function<void()> next = TakeNextPosted(/*bySignal=*/false)) next();
}

}  // namespace search
