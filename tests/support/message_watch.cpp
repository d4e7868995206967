#include "tests/support/message_watch.h"

#include <algorithm>
#include <vector>

namespace testsupport {
namespace {

// The watches alive on this thread. A window property would cost a call to the wine
// server for every message the window gets, which is what some tests measure.
thread_local std::vector<std::pair<HWND, MessageWatch*>> tWatches;

}  // namespace

MessageWatch::MessageWatch(HWND window, Observer beforeHandling, Observer afterHandling)
    : window_(window), before_(std::move(beforeHandling)), after_(std::move(afterHandling)) {
  tWatches.emplace_back(window_, this);
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageWatch::Proc)));
}

MessageWatch::~MessageWatch() {
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
  std::erase(tWatches, std::pair{window_, this});
}

LRESULT CALLBACK MessageWatch::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto found = std::find_if(tWatches.begin(), tWatches.end(),
                                  [window](const auto& entry) { return entry.first == window; });
  MessageWatch* watch = found->second;
  if (watch->before_) watch->before_(message, wParam, lParam);
  const LRESULT result = CallWindowProcW(watch->previous_, window, message, wParam, lParam);
  if (watch->after_) watch->after_(message, wParam, lParam);
  return result;
}

}  // namespace testsupport
