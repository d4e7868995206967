#pragma once
// The route from the search threads to the GUI thread. A search thread hands a
// routine over and either waits while the GUI thread runs it (Run) or goes on at
// once (Post). Routines run in the order they were handed over, whichever way, so
// control changes keep the order in which the threads made them, and many changes
// cost one thread switch.
//
// Waking the GUI thread is what a posted routine costs most. While the GUI thread
// holds wakes (it will soon run what waits anyway), a routine posted to wait for
// that does not wake it.
#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>

namespace search {

// Whether posting a routine wakes the GUI thread.
enum class Wake {
  Always,
  UnlessHeld,  // not while the GUI thread holds wakes
};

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
  bool Post(std::function<void()> routine, Wake wake = Wake::Always);

  // On the GUI thread, which promises to run what is posted (RunAllPosted) before
  // long: routines posted with Wake::UnlessHeld wait for that instead of waking it.
  void HoldWakes();
  // Ends the hold: what waits is signalled as if just posted.
  void ReleaseWakes();

  // On the GUI thread: runs the routine posted first, if any. The sink does this
  // for one routine per message, so the thread answers other messages between two.
  void RunNextPosted();
  // On the GUI thread: runs every routine posted so far.
  void RunAllPosted();

 private:
  // The routine posted first, taken off the queue (empty when none waits). With
  // `bySignal` it is taken for the message that signalled the queue, and another is
  // posted for the ones left.
  std::function<void()> TakeNextPosted(bool bySignal);
  // With the mutex held: posts the message that runs the queue, unless one is on
  // its way.
  void SignalLocked();

  HWND sink_ = nullptr;  // a message-only window of the GUI thread
  std::mutex mutex_;     // guards the four below
  std::deque<std::function<void()>> posted_;
  bool open_ = false;
  bool signalled_ = false;  // a message to run the queue is on its way
  bool wakesHeld_ = false;
};

}  // namespace search
