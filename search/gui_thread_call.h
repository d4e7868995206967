#pragma once
// The route from the search threads to the GUI thread. A search thread hands a
// routine over and waits while the GUI thread runs it, so control changes keep the
// order in which the thread made them, and many changes cost one thread switch.
#include <windows.h>

#include <functional>

namespace search {

class GuiThreadCall {
 public:
  GuiThreadCall() = default;
  ~GuiThreadCall() { Close(); }
  GuiThreadCall(const GuiThreadCall&) = delete;
  GuiThreadCall& operator=(const GuiThreadCall&) = delete;

  // Opens the route on the calling thread, which becomes the one that runs routines.
  bool Open();
  // Closes the route: later calls return false without running anything. The
  // handle is kept so that a thread racing the close fails instead of reading a
  // half-written value.
  void Close();
  // Runs `routine` on the GUI thread and returns when it has run; false when the
  // route is closed (then the routine does not run).
  bool Run(const std::function<void()>& routine) const;

 private:
  HWND sink_ = nullptr;  // a message-only window of the GUI thread
};

}  // namespace search
