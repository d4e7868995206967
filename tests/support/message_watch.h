#pragma once
// Watches the messages a window of the calling thread handles: for the watch's
// lifetime the window is subclassed and the observers see every message, one just
// before the window handles it and one just after.
#include <windows.h>

#include <functional>

namespace testsupport {

class MessageWatch {
 public:
  using Observer = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;

  MessageWatch(HWND window, Observer beforeHandling, Observer afterHandling);
  ~MessageWatch();
  MessageWatch(const MessageWatch&) = delete;
  MessageWatch& operator=(const MessageWatch&) = delete;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_;
  WNDPROC previous_ = nullptr;
  Observer before_;
  Observer after_;
};

}  // namespace testsupport
