#pragma once
// Giving a response up without reading the rest of it. Closing a request handle
// makes WinINet read the rest of a response whose length it knows, to reuse the
// connection; Wine's reads on for as long as bytes keep arriving, so a 2 GiB answer
// held the closing caller for minutes. Ending the socket's reception first leaves
// nothing to read: closing the handle then drops the connection.
#include <windows.h>
#include <wininet.h>

namespace web {

struct RequestLimits;

// The send and receive timeouts a request goes out with: the limits' own, each made
// longer by an amount of the calling thread's own (under 256 ms). WinINet gives the
// socket these timeouts, which is how the socket of this request is told apart from
// the other requests' where WinINet does not name it. Zero (no timeout) stays zero.
struct SocketTimeouts {
  DWORD sendMs = 0;
  DWORD receiveMs = 0;
};
SocketTimeouts MarkedSocketTimeouts(const RequestLimits& limits);

// Ends reception on the socket under `request`, sent with `timeouts` on this thread,
// so that closing the handle reads nothing more. Does nothing when the socket cannot
// be found for certain (closing then behaves as before).
void EndReception(HINTERNET request, const SocketTimeouts& timeouts);

}  // namespace web
