#include "web/web_request.h"

#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_set>

#include "text/gbk_text.h"
#include "web/dropped_connection.h"
#include "web/request_cancel.h"
#include "web/response_deadline.h"
#include "web/url_helpers.h"
#include "web/wininet_handle.h"

namespace web {
namespace {

// The body grows by room asked of the limits first: a quarter MB, then doubling, so a
// result page asks once or twice and a page at the 32 MB limit eight times.
constexpr size_t kFirstBodyRoom = 256 * 1024;
// Headers start with room for what an ordinary answer sends; an answer with more (a
// site that sets dozens of cookies sends well over 5 KB) gets the room it asks for, up
// to a bound no real answer comes near.
constexpr DWORD kFirstHeaderRoom = 8 * 1024;
constexpr DWORD kMaxHeaderBytes = 256 * 1024;

bool IsHttps(std::string_view address) { return text::LowerAscii(address.substr(0, 5)) == "https"; }

// The value of the User-Agent header line: from its colon to the end of that line.
std::string UserAgentFrom(std::string_view headers) {
  const int marker = text::FindText(headers, "User-Agent:", 1, text::Case::IgnoreAscii);
  if (marker == -1) return kDefaultUserAgent;
  std::string_view value = headers.substr(static_cast<size_t>(marker - 1) + 11);
  const size_t lineEnd = value.find("\r\n");
  if (lineEnd != std::string_view::npos) value = value.substr(0, lineEnd);
  return text::TrimSpaces(value);
}

void AddDefaultHeaders(std::string_view address, const std::optional<std::string>& cookies,
                       std::string& headers) {
  const auto lacks = [&headers](std::string_view name) {
    return text::FindText(headers, name) == -1;
  };
  if (lacks("Referer:")) {
    if (!headers.empty()) headers += "\r\n";
    headers += "Referer: ";
    headers += address;
  }
  if (lacks("Accept:")) headers += "\r\nAccept: */*";
  if (lacks("Accept-Language:")) headers += "\r\nAccept-Language: zh-cn";
  if (lacks("Content-Type:")) headers += "\r\nContent-Type: application/x-www-form-urlencoded";
  if (cookies && !cookies->empty()) {
    headers += "\r\nCookie: ";
    headers += *cookies;
  }
}

// Every wait of this request and of what it opens ends after the limits.
void SetTimeouts(HINTERNET handle, const RequestLimits& limits, const SocketTimeouts& socket) {
  const auto set = [handle](DWORD option, DWORD milliseconds) {
    InternetSetOptionA(handle, option, &milliseconds, sizeof milliseconds);
  };
  set(INTERNET_OPTION_CONNECT_TIMEOUT, limits.connectTimeoutMs);
  set(INTERNET_OPTION_SEND_TIMEOUT, socket.sendMs);
  set(INTERNET_OPTION_RECEIVE_TIMEOUT, socket.receiveMs);
}

struct BodyRead {
  std::string body;
  bool givenUp = false;  // a limit ended it, or a read failed: the rest is not wanted
};

// Room for the body to grow into, once the limits allow it.
bool GrowRoom(std::string& body, size_t filled, const RequestLimits& limits) {
  const size_t room = filled >= limits.maxBodyBytes / 2
                          ? limits.maxBodyBytes
                          : std::min(limits.maxBodyBytes, std::max(kFirstBodyRoom, filled * 2));
  if (room <= filled) return false;
  if (limits.admitBody && !limits.admitBody(room)) return false;
  body.resize(room);
  return true;
}

// Reads until the response ends, in reads as large as the room the body has (a read
// returns when its buffer is full or the response ends). A body larger than the
// limit, one the limits do not admit, or one still arriving when the response time
// is up (then reception ends, which ends a read under way) is thrown away: the
// request failed. Whether more follows a full room is asked first, so a body of just
// the limit is no failure.
BodyRead ReadUntilEnd(HINTERNET request, const RequestLimits& limits, const ResponseDeadline& deadline,
                      ULONGLONG startedAt, const RequestCancel* cancel) {
  BodyRead result;
  std::string& body = result.body;
  const auto timeIsUp = [&] {
    return deadline.Passed() || GetTickCount64() - startedAt > limits.responseTimeoutMs ||
           (cancel && cancel->Cancelled());
  };
  size_t filled = 0;
  while (!timeIsUp()) {
    if (filled == body.size()) {
      DWORD available = 0;
      if (!InternetQueryDataAvailable(request, &available, 0, 0)) {
        result.givenUp = true;
        break;
      }
      if (available == 0) break;
      if (!GrowRoom(body, filled, limits)) return {{}, true};
    }
    DWORD got = 0;
    const auto room = static_cast<DWORD>(std::min<size_t>(body.size() - filled, MAXDWORD));
    if (!InternetReadFile(request, body.data() + filled, room, &got)) {
      result.givenUp = true;
      break;
    }
    if (got == 0) break;
    filled += got;
  }
  if (timeIsUp()) return {{}, true};
  body.resize(filled);
  return result;
}

// A body given up leaves nothing to read behind it: closing the handle then drops
// the connection. The deadline, once passed, has ended reception itself.
BodyRead ReadBody(HINTERNET request, const RequestLimits& limits, const SocketTimeouts& timeouts,
                  ULONGLONG startedAt, const RequestCancel* cancel) {
  const ResponseDeadline deadline(request, timeouts, limits.responseTimeoutMs);
  BodyRead read = ReadUntilEnd(request, limits, deadline, startedAt, cancel);
  if (read.givenUp && !deadline.Passed()) EndReception(request, timeouts);
  return read;
}

// Headers past the bound are not read: the result is then empty.
std::string RawHeaders(HINTERNET request) {
  std::string headers(kFirstHeaderRoom, '\0');
  for (;;) {
    DWORD size = static_cast<DWORD>(headers.size());
    if (HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, headers.data(), &size, nullptr)) {
      headers.resize(std::min<size_t>(size, headers.size()));
      return headers;
    }
    // The size asked for counts the terminating zero; where it says nothing, double.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || headers.size() >= kMaxHeaderBytes) return {};
    const size_t room = size > headers.size() ? size : headers.size() * 2;
    headers.assign(std::min<size_t>(room, kMaxHeaderBytes), '\0');
  }
}

// Whether fewer bytes arrived than the answer declared: the connection was closed
// or reset under it. (Wine's WinINet ends such a read as if the body were whole, and
// a chunked body cut between chunks the same way, which nothing after it can tell.)
bool CutShort(HINTERNET request, size_t received) {
  char digits[32] = {};
  DWORD size = sizeof digits;
  if (!HttpQueryInfoA(request, HTTP_QUERY_CONTENT_LENGTH, digits, &size, nullptr)) return false;
  const unsigned long long declared = std::strtoull(digits, nullptr, 10);
  return received < declared;
}

// The address the request ended at once redirects were followed; empty when the
// handle cannot say.
std::string FinalAddress(HINTERNET request) {
  DWORD size = 0;
  InternetQueryOptionA(request, INTERNET_OPTION_URL, nullptr, &size);
  if (size == 0) return {};
  std::string address(size, '\0');
  if (!InternetQueryOptionA(request, INTERNET_OPTION_URL, address.data(), &size)) return {};
  address.resize(std::min<size_t>(size, address.size()));
  // The size may count the terminating zero.
  while (!address.empty() && address.back() == '\0') address.pop_back();
  return address;
}

// "name=value" of a Set-Cookie line: up to the first ";", or the whole rest of the
// line when the cookie carries no attributes (it would be lost otherwise).
std::string SetCookieValue(std::string_view line) {
  std::string value = TextBetween(line, "Set-Cookie:", ";");
  if (value.empty()) {
    const int marker = text::FindText(line, "Set-Cookie:", 1, text::Case::IgnoreAscii);
    if (marker != -1 && text::FindText(line, ";", marker) == -1)
      value = std::string(line.substr(static_cast<size_t>(marker - 1) + 11));
  }
  return text::TrimSpaces(value);
}

void ReadResponseHeaders(WebRequestOptions& options) {
  options.cookiesOut.clear();
  options.locationOut.clear();
  for (const std::string& line : text::SplitText(options.rawHeadersOut, "\r\n")) {
    if (line.find("Location:") != std::string::npos) options.locationOut = ValueAfterColon(line);
    if (line.find("Set-Cookie") != std::string::npos) {
      options.cookiesOut += SetCookieValue(line);
      options.cookiesOut += "; ";
    }
  }
  options.cookiesOut.resize(options.cookiesOut.size() >= 2 ? options.cookiesOut.size() - 2 : 0);
  if (options.cookies) MergeCookies(*options.cookies, options.cookiesOut);
  if (options.locationOut.empty()) options.locationOut = options.rawHeadersOut;
}

// Removes ASCII spaces and full-width spaces (A1 A1) wherever they stand as characters.
std::string WithoutSpaces(std::string_view source) {
  std::string out;
  out.reserve(source.size());
  for (size_t at = 0; at < source.size();) {
    const auto byte = static_cast<unsigned char>(source[at]);
    if (byte == ' ') {
      ++at;
    } else if (text::IsGbkLeadByte(byte) && at + 1 < source.size()) {
      if (byte != 0xA1 || static_cast<unsigned char>(source[at + 1]) != 0xA1)
        out.append(source.substr(at, 2));
      at += 2;
    } else {
      out.push_back(source[at++]);
    }
  }
  return out;
}

bool EndsWith(std::string_view source, std::string_view suffix) {
  return source.size() >= suffix.size() && source.substr(source.size() - suffix.size()) == suffix;
}

}  // namespace

std::string WebRequest(std::string_view address, WebRequestOptions& options) {
  RequestCancel* const cancel = options.cancel;
  if (cancel && cancel->Cancelled()) return {};
  const bool post = options.method == 1;
  const std::string agent = UserAgentFrom(options.headers);

  InternetHandle internet(
      options.proxy
          ? InternetOpenA(agent.c_str(), INTERNET_OPEN_TYPE_PROXY, ("http=" + *options.proxy).c_str(),
                          "", 0)
          : InternetOpenA(agent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  if (!internet) return {};
  const ULONGLONG startedAt = GetTickCount64();
  const SocketTimeouts socketTimeouts = MarkedSocketTimeouts(options.limits);
  SetTimeouts(internet.Get(), options.limits, socketTimeouts);

  // INTERNET_PORT is 16 bits: a larger number would silently reach another port.
  const int port = PortOf(address);
  if (port > 0xFFFF) return {};
  const std::string host = HostOf(address, false, false);
  InternetHandle connection(InternetConnectA(internet.Get(), host.c_str(),
                                             static_cast<INTERNET_PORT>(port), nullptr, nullptr,
                                             INTERNET_SERVICE_HTTP, 0, 0));
  if (!connection) return {};

  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NEED_FILE;
  if (options.cookies) flags |= INTERNET_FLAG_NO_COOKIES;
  if (options.noRedirect) flags |= INTERNET_FLAG_NO_AUTO_REDIRECT;
  flags |= IsHttps(address) ? INTERNET_FLAG_SECURE : INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
  const std::string path = PathOf(address);
  InternetHandle request(HttpOpenRequestA(connection.Get(), post ? "POST" : "GET", path.c_str(),
                                          "HTTP/1.1", nullptr, nullptr, flags, 0));
  if (!request) return {};
  SetTimeouts(request.Get(), options.limits, socketTimeouts);

  AddDefaultHeaders(address, options.cookies, options.headers);
  std::optional<CancelWatch> watch;
  watch.emplace(cancel, request.Get(), socketTimeouts);
  if (options.method == 0) {
    HttpSendRequestA(request.Get(), options.headers.c_str(),
                     static_cast<DWORD>(options.headers.size()), nullptr, 0);
  } else {
    if (options.postBytes.empty()) options.postBytes = options.postText;
    HttpSendRequestA(request.Get(), options.headers.c_str(),
                     static_cast<DWORD>(options.headers.size()), options.postBytes.data(),
                     static_cast<DWORD>(options.postBytes.size()));
  }
  BodyRead read = ReadBody(request.Get(), options.limits, socketTimeouts, startedAt, cancel);
  if (cancel && cancel->Cancelled()) {
    // Whatever arrived before the cancel is no answer.
    options.rawHeadersOut.clear();
    options.finalAddressOut.clear();
    options.locationOut.clear();
    options.cookiesOut.clear();
    options.givenUpOut = true;
    return {};
  }
  options.rawHeadersOut = RawHeaders(request.Get());
  options.finalAddressOut = FinalAddress(request.Get());
  options.givenUpOut = read.givenUp || CutShort(request.Get(), read.body.size());
  watch.reset();
  request.Close();
  connection.Close();
  internet.Close();

  ReadResponseHeaders(options);
  return std::move(read.body);
}

int StatusCodeOf(std::string_view rawHeaders) {
  if (!rawHeaders.starts_with("HTTP/")) return 0;
  const size_t space = rawHeaders.find(' ');
  if (space == std::string_view::npos) return 0;
  int code = 0;
  for (size_t at = space + 1; at < rawHeaders.size() && at < space + 4; ++at) {
    if (rawHeaders[at] < '0' || rawHeaders[at] > '9') return 0;
    code = code * 10 + (rawHeaders[at] - '0');
  }
  return code;
}

std::string RedirectLocation(const WebRequestOptions& answered) {
  const int status = StatusCodeOf(answered.rawHeadersOut);
  if (status < 300 || status >= 400) return {};
  // Without a Location header the location text holds the raw headers instead.
  if (answered.locationOut == answered.rawHeadersOut) return {};
  return answered.locationOut;
}

std::string WebRequest(std::string_view address, const RequestLimits& limits) {
  WebRequestOptions options;
  options.limits = limits;
  return WebRequest(address, options);
}

std::string MergeCookies(std::string& current, std::string& incoming) {
  current = WithoutSpaces(current);
  incoming = WithoutSpaces(incoming);
  std::vector<std::string> merged = text::SplitText(incoming, ";");
  std::unordered_set<std::string> names;
  for (const std::string& entry : merged) names.insert(CookieName(entry));
  for (std::string& entry : text::SplitText(current, ";")) {
    if (names.insert(CookieName(entry)).second) merged.push_back(std::move(entry));
  }
  std::string joined;
  for (const std::string& entry : merged) {
    if (EndsWith(entry, "=deleted")) continue;
    joined += entry;
    joined += "; ";
  }
  if (!joined.empty()) joined.resize(joined.size() - 2);
  current = DedupeJoined(joined, "; ");
  return current;
}

std::string CookieName(std::string_view cookie) {
  const size_t equals = cookie.find('=');
  return text::TrimSpaces(equals == std::string_view::npos ? cookie : cookie.substr(0, equals));
}

bool HasCookieName(const std::vector<std::string>& cookies, std::string_view name) {
  for (const std::string& cookie : cookies) {
    if (CookieName(cookie) == name) return true;
  }
  return false;
}

std::string DedupeJoined(std::string_view source, std::string_view separator) {
  std::unordered_set<std::string> seen;
  std::string joined;
  for (std::string& piece : text::SplitText(source, separator)) {
    if (!seen.insert(piece).second) continue;
    joined += piece;
    joined += separator;
  }
  if (!joined.empty()) joined.resize(joined.size() - separator.size());
  return joined;
}

}  // namespace web
