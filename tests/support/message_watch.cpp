#include "tests/support/message_watch.h"

namespace testsupport {
namespace {

constexpr char kProperty[] = "TestMessageWatch";

}  // namespace

MessageWatch::MessageWatch(HWND window, Observer beforeHandling, Observer afterHandling)
    : window_(window), before_(std::move(beforeHandling)), after_(std::move(afterHandling)) {
  SetPropA(window_, kProperty, this);
  previous_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageWatch::Proc)));
}

MessageWatch::~MessageWatch() {
  SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
  RemovePropA(window_, kProperty);
}

LRESULT CALLBACK MessageWatch::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* watch = static_cast<MessageWatch*>(GetPropA(window, kProperty));
  if (watch->before_) watch->before_(message, wParam, lParam);
  const LRESULT result = CallWindowProcA(watch->previous_, window, message, wParam, lParam);
  if (watch->after_) watch->after_(message, wParam, lParam);
  return result;
}

}  // namespace testsupport
