/*
 * Null means nothing is owned: moving from a holder or closing it leaves null, so its destructor
 * then does nothing.
 */
#pragma once
// Owner of one HINTERNET (session, connection or request): closed exactly once.
#include <windows.h>
#include <wininet.h>

#include <utility>

namespace web {

class InternetHandle {
 public:
  InternetHandle() = default;
  explicit InternetHandle(HINTERNET handle) : handle_(handle) {}
  ~InternetHandle() { Close(); }

  InternetHandle(InternetHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  InternetHandle& operator=(InternetHandle&& other) noexcept {
    // Without this test, a self-move would close the handle and end up holding null.
    if (this != &other) {
      Close();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  InternetHandle(const InternetHandle&) = delete;
  InternetHandle& operator=(const InternetHandle&) = delete;

  // Only lends the handle: ownership stays here, so callers must not close it.
  HINTERNET Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  // May be called early and repeatedly, since the member is already null when InternetCloseHandle
  // runs.
  void Close() {
    if (handle_ != nullptr) InternetCloseHandle(std::exchange(handle_, nullptr));
  }

 private:
  HINTERNET handle_ = nullptr;
};

}  // namespace web
