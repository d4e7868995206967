#include "search/gui_thread_call.h"

#include "ui/window_class.h"

namespace search {
namespace {

constexpr char kSinkClass[] = "TarnwickGuiThreadCall";
// wParam: the std::function<void()> to run. Returns 1 once it has run.
constexpr UINT kRunRoutine = WM_APP + 1;

LRESULT CALLBACK SinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunRoutine) return DefWindowProcA(hwnd, message, wParam, lParam);
  (*reinterpret_cast<const std::function<void()>*>(wParam))();
  return 1;
}

}  // namespace

bool GuiThreadCall::Open() {
  if (sink_ && IsWindow(sink_)) return true;
  if (!ui::RegisterWindowClassOnce({.name = kSinkClass, .windowProc = SinkProc})) return false;
  sink_ = CreateWindowExA(0, kSinkClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                          GetModuleHandleA(nullptr), nullptr);
  return sink_ != nullptr;
}

void GuiThreadCall::Close() {
  if (!sink_) return;
  DestroyWindow(sink_);
  // The handle value is kept: a thread that read it before the close gets a failed
  // SendMessage on a window that no longer exists, never a routine run late.
}

bool GuiThreadCall::Run(const std::function<void()>& routine) const {
  return sink_ && SendMessageA(sink_, kRunRoutine, reinterpret_cast<WPARAM>(&routine), 0) == 1;
}

}  // namespace search
