#pragma once
// One HTTP(S) request through WinINet, returning the response body. Every call
// opens and closes its own handles, so calls on different threads share nothing.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

class RequestCancel;

inline constexpr char kDefaultUserAgent[] =
    "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1; QX7ZB; .NET CLR 2.0.50727; "
    ".NET CLR 3.0.04506.648; .NET CLR 3.5.21022)";

// What keeps one request from hanging its caller or exhausting its memory. Passing
// a limit makes the request a failed one: an empty body.
struct RequestLimits {
  // A reachable engine connects in well under a second; 15 s also covers the
  // connection attempts TCP repeats over a slow or lossy line.
  unsigned connectTimeoutMs = 15000;
  // The request is a few hundred bytes: sending stalls only when the peer stops reading.
  unsigned sendTimeoutMs = 15000;
  // The longest wait for the next piece of the response, the first one included. An
  // engine answers a query within a few seconds even under load.
  unsigned receiveTimeoutMs = 30000;
  // The whole response, however it trickles in: a result page of a few hundred KB
  // arrives within this even over a 64 kbit/s line.
  unsigned responseTimeoutMs = 120000;
  // A result page of 50 results is well under 1 MB. 32 MB leaves room for any page an
  // engine really sends, while the copies a page goes through (UTF-16 and GBK text,
  // the pattern matcher's own) stay a small part of a 32-bit program's address space.
  size_t maxBodyBytes = size_t{32} << 20;
  // Asked before the body held grows to `bytes` in all; false gives the request up
  // as a failed one. May wait (for room in a budget shared by many requests).
  // Empty: only maxBodyBytes applies.
  std::function<bool(size_t bytes)> admitBody;
};

// Everything after the address. `cookies` and `proxy` act by being supplied at all.
struct WebRequestOptions {
  int method = 0;                      // 1 = POST, anything else GET; non-zero sends a body
  std::string postText;                // body when postBytes is empty
  std::optional<std::string> cookies;  // in/out: sent; when supplied, WinINet's own cookies
                                       // are off and the response cookies are merged in
  std::string cookiesOut;              // out: cookies the response set, "a=1; b=2"
  std::string headers;                 // in/out: extra headers (CR LF separated); on return,
                                       // the header text sent
  std::string locationOut;             // out: Location value, else the raw response headers
  bool noRedirect = false;             // redirects are not followed
  std::string postBytes;               // in/out: body bytes; filled from postText when empty
  std::optional<std::string> proxy;    // HTTP proxy "host:port"
  std::string rawHeadersOut;           // out: raw response headers, CR LF separated
  std::string finalAddressOut;         // out: the address answered, after any redirects
  bool givenUpOut = false;             // out: the answer was given up past a limit, a
                                       // failed read or a cancel, or it ended before the
                                       // length it declared; the body holds what was kept
  RequestLimits limits;
  RequestCancel* cancel = nullptr;     // ends the request when cancelled; outlives it
};

// Fetches `address` (with or without scheme). Returns the body; empty when nothing
// was read or the request could not be made (then `options` is left unchanged).
std::string WebRequest(std::string_view address, WebRequestOptions& options);

// GET over a direct connection with the default user agent and headers.
std::string WebRequest(std::string_view address, const RequestLimits& limits = {});

// The status code of the status line that begins `rawHeaders`; 0 without one.
int StatusCodeOf(std::string_view rawHeaders);

// The Location of a redirect (3xx) answer, as sent; empty for any other answer.
std::string RedirectLocation(const WebRequestOptions& answered);

// Newer cookies win, "=deleted" ones disappear. Spaces are removed from both
// arguments; the result is stored in `current` and returned.
std::string MergeCookies(std::string& current, std::string& incoming);

// The trimmed text before the first "=" of a "name=value" cookie.
std::string CookieName(std::string_view cookie);

bool HasCookieName(const std::vector<std::string>& cookies, std::string_view name);

// `source` cut at `separator` with repeated pieces dropped, joined again.
std::string DedupeJoined(std::string_view source, std::string_view separator);

}  // namespace web
