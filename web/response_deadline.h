#pragma once
// The whole-answer time of one request, kept while its body is read: when it is up,
// reception on the request's socket ends, so a read waiting for its buffer to fill
// returns then instead of whenever the rest trickles in.
#include <windows.h>
#include <wininet.h>

#include <atomic>

#include "web/dropped_connection.h"

namespace web {

class ResponseDeadline {
 public:
  // `afterMs` from now; the request is sent with `timeouts` (which find its socket).
  ResponseDeadline(HINTERNET request, const SocketTimeouts& timeouts, DWORD afterMs);
  // Waits for an ending of reception under way: the request handle outlives it.
  ~ResponseDeadline();
  ResponseDeadline(const ResponseDeadline&) = delete;
  ResponseDeadline& operator=(const ResponseDeadline&) = delete;

  bool Passed() const { return passed_; }

 private:
  static void CALLBACK OnTime(PVOID self, BOOLEAN);

  HINTERNET request_;
  SocketTimeouts timeouts_;
  std::atomic<bool> passed_{false};
  HANDLE timer_ = nullptr;
};

}  // namespace web
