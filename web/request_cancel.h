#pragma once
// Ending requests from another thread. A request made with a cancel is known to it
// while it runs; Cancel ends reception on the socket of every such request (and
// again every few milliseconds while any runs, as a socket may be made only after
// the cancel), so the wait under way returns at once and the request fails. A
// request made after the cancel is not made at all. The cancel outlives every
// request made with it.
#include <windows.h>
#include <wininet.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "web/dropped_connection.h"

namespace web {

class RequestCancel {
 public:
  RequestCancel() = default;
  // Waits for an ending of reception under way.
  ~RequestCancel();
  RequestCancel(const RequestCancel&) = delete;
  RequestCancel& operator=(const RequestCancel&) = delete;

  // From any thread, and cheap: the work is done on the timer thread. Once
  // cancelled, for good.
  void Cancel();
  bool Cancelled() const { return cancelled_; }

 private:
  friend class CancelWatch;
  struct Watched {
    HINTERNET request;
    SocketTimeouts timeouts;
  };
  void Watch(const Watched* watched);
  void Unwatch(const Watched* watched);
  static void CALLBACK OnLook(PVOID self, BOOLEAN);

  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;  // guards the members below; held while reception is ended
  std::vector<const Watched*> watched_;
  HANDLE timer_ = nullptr;
};

// A request's time under a cancel, from before it is sent until before its handle is
// closed. Closing the handles from another thread would not do: Wine's WinINet keeps
// a handle's connection alive while a call on it runs.
class CancelWatch {
 public:
  // Watches nothing without a cancel.
  CancelWatch(RequestCancel* cancel, HINTERNET request, const SocketTimeouts& timeouts);
  // Waits for an ending of reception under way: the request handle outlives the watch.
  ~CancelWatch();
  CancelWatch(const CancelWatch&) = delete;
  CancelWatch& operator=(const CancelWatch&) = delete;

 private:
  RequestCancel* cancel_;
  RequestCancel::Watched watched_;
};

}  // namespace web
