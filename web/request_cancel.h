#pragma once
// Ending requests from another thread. A request made with a cancel looks at it
// while it waits (for the connection, the answer, the next piece of the body) and
// ends within a moment of Cancel, as a failed request; one made after it is not
// made at all. The cancel outlives every request made with it.
#include <atomic>

namespace web {

class RequestCancel {
 public:
  RequestCancel() = default;
  RequestCancel(const RequestCancel&) = delete;
  RequestCancel& operator=(const RequestCancel&) = delete;

  // From any thread; once cancelled, for good.
  void Cancel() { cancelled_ = true; }
  bool Cancelled() const { return cancelled_; }

 private:
  std::atomic<bool> cancelled_{false};
};

}  // namespace web
