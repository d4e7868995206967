#pragma once
// The route from the search threads to the GUI thread. A search thread hands a
// routine over and either waits while the GUI thread runs it (Run) or goes on at
// once (Post). Routines run in the order they were handed over, whichever way, so
// control changes keep the order in which the threads made them, and many changes
// cost one thread switch.
#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>

namespace search {

class GuiThreadCall {
 public:
  GuiThreadCall() = default;
  ~GuiThreadCall() { Close(); }
  GuiThreadCall(const GuiThreadCall&) = delete;
  GuiThreadCall& operator=(const GuiThreadCall&) = delete;

  // Opens the route on the calling thread, which becomes the one that runs routines.
  bool Open();
  // Closes the route: later calls return false without running anything, and
  // routines posted but not yet run are dropped. The handle is kept so that a
  // thread racing the close fails instead of reading a half-written value.
  void Close();
  // Runs `routine` on the GUI thread, after every routine posted before it, and
  // returns when it has run; false when the route is closed (then it does not run).
  bool Run(const std::function<void()>& routine) const;
  // Queues `routine` for the GUI thread and returns at once; false when the route
  // is closed (then it never runs).
  bool Post(std::function<void()> routine);

  // On the GUI thread: runs the routine posted first, if any. The sink does this
  // for one routine per message, so the thread answers other messages between two.
  void RunNextPosted();
  // On the GUI thread: runs every routine posted so far.
  void RunAllPosted();

 private:
  // The routine posted first, taken off the queue (empty when none waits); with
  // `signalRest`, another message is posted for the ones left.
  std::function<void()> TakeNextPosted(bool signalRest);

  HWND sink_ = nullptr;  // a message-only window of the GUI thread
  std::mutex mutex_;     // guards the two below
  std::deque<std::function<void()>> posted_;
  bool open_ = false;
};

}  // namespace search
