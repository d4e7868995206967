// winsock2.h before the WinINet header's windows.h, as Winsock 2 asks.
#include <winsock2.h>

#include "web/dropped_connection.h"

#include "web/web_request.h"

namespace web {
namespace {

// This thread's use of Winsock, next to WinINet's own.
class WinsockUse {
 public:
  WinsockUse() {
    WSADATA data;
    started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }
  ~WinsockUse() {
    if (started_) WSACleanup();
  }
  WinsockUse(const WinsockUse&) = delete;
  WinsockUse& operator=(const WinsockUse&) = delete;
  explicit operator bool() const { return started_; }

 private:
  bool started_ = false;
};

// Thread ids are multiples of 4: the next 16 bits tell the live threads apart.
DWORD ThreadMark() { return (GetCurrentThreadId() >> 2) & 0xFFFF; }

DWORD Marked(DWORD milliseconds, DWORD extra) {
  return milliseconds == 0 || milliseconds > MAXDWORD - extra ? milliseconds : milliseconds + extra;
}

bool SocketTimeout(SOCKET socket, int option, DWORD& milliseconds) {
  int length = sizeof milliseconds;
  return getsockopt(socket, SOL_SOCKET, option, reinterpret_cast<char*>(&milliseconds), &length) ==
             0 &&
         length == sizeof milliseconds;
}

// Windows names the socket of a request; Wine's WinINet answers with 0.
SOCKET NamedSocket(HINTERNET request) {
  INTERNET_DIAGNOSTIC_SOCKET_INFO info{};
  DWORD size = sizeof info;
  if (!InternetQueryOptionA(request, INTERNET_OPTION_DIAGNOSTIC_SOCKET_INFO, &info, &size) ||
      info.Socket == 0)
    return INVALID_SOCKET;
  return static_cast<SOCKET>(info.Socket);
}

// No more is received, and a receive already waiting returns now: under Wine a
// shutdown alone leaves a waiting receive waiting until data or its timeout.
void EndSocketReception(SOCKET socket) {
  shutdown(socket, SD_BOTH);
  CancelIoEx(reinterpret_cast<HANDLE>(socket), nullptr);
}

bool RunsOnWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Every socket of the process with this thread's timeouts: the request's own, and
// at most idle ones this thread's earlier requests left for reuse, which WinINet
// then finds closed and does not reuse. Handle values are multiples of 4 given out
// from the lowest free one, so a long run of values without a handle means the end
// (Wine counts no handles for GetProcessHandleCount).
void EndMarkedSockets(const SocketTimeouts& timeouts) {
  constexpr UINT_PTR kEndingRun = 1024;
  UINT_PTR run = 0;
  for (UINT_PTR value = 4; run < kEndingRun; value += 4) {
    DWORD flags = 0;
    if (!GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
      ++run;
      continue;
    }
    run = 0;
    const auto socket = static_cast<SOCKET>(value);
    DWORD sendMs = 0, receiveMs = 0;
    if (SocketTimeout(socket, SO_SNDTIMEO, sendMs) && sendMs == timeouts.sendMs &&
        SocketTimeout(socket, SO_RCVTIMEO, receiveMs) && receiveMs == timeouts.receiveMs)
      EndSocketReception(socket);
  }
}

}  // namespace

SocketTimeouts MarkedSocketTimeouts(const RequestLimits& limits) {
  const DWORD mark = ThreadMark();
  return {Marked(limits.sendTimeoutMs, mark >> 8), Marked(limits.receiveTimeoutMs, mark & 0xFF)};
}

void EndReception(HINTERNET request, const SocketTimeouts& timeouts) {
  WinsockUse winsock;
  if (!winsock) return;
  const SOCKET named = NamedSocket(request);
  if (named != INVALID_SOCKET) {
    EndSocketReception(named);
    return;
  }
  // Asking an arbitrary handle whether it is a socket is safe only under Wine: on
  // Windows a query can wait behind a synchronous read on someone else's file.
  if (timeouts.sendMs == 0 || timeouts.receiveMs == 0 || !RunsOnWine()) return;
  EndMarkedSockets(timeouts);
}

}  // namespace web
