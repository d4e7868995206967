#pragma once
// Watches a request's cancel while the request waits: once it is cancelled,
// reception on the request's socket ends (again on every look, as the socket may be
// made only after the cancel), so the wait under way returns at once. Closing the
// handles from another thread would not do: Wine's WinINet keeps a handle's
// connection alive while a call on it runs.
#include <windows.h>
#include <wininet.h>

#include "web/dropped_connection.h"

namespace web {

class RequestCancel;

class CancelWatch {
 public:
  // Watches nothing without a cancel.
  CancelWatch(const RequestCancel* cancel, HINTERNET request, const SocketTimeouts& timeouts);
  // Waits for a look under way: the request handle outlives the watch.
  ~CancelWatch();
  CancelWatch(const CancelWatch&) = delete;
  CancelWatch& operator=(const CancelWatch&) = delete;

 private:
  static void CALLBACK OnLook(PVOID self, BOOLEAN);

  const RequestCancel* cancel_;
  HINTERNET request_;
  SocketTimeouts timeouts_;
  HANDLE timer_ = nullptr;
};

}  // namespace web
