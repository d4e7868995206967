#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "doctest.h"
#include "tests/support/local_http_server.h"
#include "web/web_request.h"

using testsupport::HttpReply;
using testsupport::HttpRequestRecord;
using testsupport::LocalHttpServer;
using web::WebRequest;
using web::WebRequestOptions;

namespace {

// extraHeaders holds complete header lines joined by CR LF, with no line break after the last one.
HttpReply Ok(std::string_view body, std::string_view extraHeaders = "") {
  return {LocalHttpServer::Response(200, body, extraHeaders), false};
}

// Index of the first header with that exact name, or -1.
int HeaderIndex(const HttpRequestRecord& record, std::string_view name) {
  for (size_t i = 0; i < record.headers.size(); ++i) {
    if (record.headers[i].first == name) return static_cast<int>(i);
  }
  // The -1 lets callers test presence and order with plain comparisons.
  return -1;
}

// Gives the same bytes on every run, so a body can be compared with what was sent and a lost,
// repeated or misplaced block shows up as a difference.
std::string PatternBytes(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 12345;
  for (char& byte : bytes) {
    state = state * 1103515245u + 12345u;
    // The top byte is taken because the low bits of such a generator repeat quickly: the lowest
    // eight have a period of only 256.
    byte = static_cast<char>(state >> 24);
  }
  return bytes;
}

}  // namespace

TEST_CASE("the worker's form sends exactly the default GET request") {
  LocalHttpServer server([](const HttpRequestRecord&) { return Ok("<html>page</html>"); });
  const std::string address = server.Url("/s?wd=site%3Ax.com%20%E4%B8%AD&pn=0&rn=50");

  CHECK(WebRequest(address) == "<html>page</html>");

  const auto requests = server.Requests();
  REQUIRE(requests.size() == 1);
  const HttpRequestRecord& sent = requests[0];
  CHECK(sent.requestLine == "GET /s?wd=site%3Ax.com%20%E4%B8%AD&pn=0&rn=50 HTTP/1.1");
  CHECK(sent.Header("User-Agent") == web::kDefaultUserAgent);
  CHECK(sent.Header("Referer") == address);
  CHECK(sent.Header("Accept") == "*/*");
  CHECK(sent.Header("Accept-Language") == "zh-cn");
  CHECK(sent.Header("Content-Type") == "application/x-www-form-urlencoded");
  CHECK(sent.Header("Cookie") == "");
  CHECK(sent.body.empty());
  const int referer = HeaderIndex(sent, "Referer");
  const int accept = HeaderIndex(sent, "Accept");
  const int language = HeaderIndex(sent, "Accept-Language");
  const int contentType = HeaderIndex(sent, "Content-Type");
  CHECK(referer >= 0);
  CHECK(referer < accept);
  CHECK(accept < language);
  CHECK(language < contentType);
}

TEST_CASE("an address without scheme or path asks for \"/\"") {
  LocalHttpServer server([](const HttpRequestRecord&) { return Ok("root"); });
  CHECK(WebRequest(server.HostAndPort()) == "root");
  const auto requests = server.Requests();
  REQUIRE(requests.size() == 1);
  CHECK(requests[0].requestLine == "GET / HTTP/1.1");
  // The Referer repeats the address as the caller gave it, without adding a scheme.
  CHECK(requests[0].Header("Referer") == server.HostAndPort());
}

TEST_CASE("request bodies and verbs") {
  LocalHttpServer server([](const HttpRequestRecord& request) { return Ok(request.body); });
  WebRequestOptions options;

  SUBCASE("POST sends postText and reports it back as postBytes") {
    options.method = 1;
    options.postText = "a=1&b=%E4%B8%AD";
    CHECK(WebRequest(server.Url("/form"), options) == "a=1&b=%E4%B8%AD");
    CHECK(options.postBytes == "a=1&b=%E4%B8%AD");
    const auto requests = server.Requests();
    REQUIRE(requests.size() == 1);
    CHECK(requests[0].requestLine == "POST /form HTTP/1.1");
    CHECK(requests[0].Header("Content-Type") == "application/x-www-form-urlencoded");
  }
  SUBCASE("postBytes win over postText and keep every byte") {
    options.method = 1;
    options.postText = "ignored";
    options.postBytes = std::string("\0\xFF\r\n\xD6", 5);
    CHECK(WebRequest(server.Url("/bin"), options) == std::string("\0\xFF\r\n\xD6", 5));
    CHECK(options.postBytes == std::string("\0\xFF\r\n\xD6", 5));
  }
  SUBCASE("any other non-zero method is a GET that still carries the body") {
    options.method = 2;
    options.postText = "q=1";
    (void)WebRequest(server.Url("/get"), options);
    const auto requests = server.Requests();
    REQUIRE(requests.size() == 1);
    CHECK(requests[0].method == "GET");
    CHECK(requests[0].body == "q=1");
  }
}

TEST_CASE("extra headers: user agent, defaults appended only when missing") {
  LocalHttpServer server([](const HttpRequestRecord&) { return Ok("ok"); });
  const std::string address = server.Url("/h");
  struct Row {
    std::string headers;    // given
    std::string sentText;   // headers after the call
    std::string agent;      // User-Agent the server saw
    std::string accept;     // Accept the server saw
  };
  const std::string defaults = "\r\nAccept: */*\r\nAccept-Language: zh-cn"
                               "\r\nContent-Type: application/x-www-form-urlencoded";
  const Row rows[] = {
      {"User-Agent: Probe/1\r\nX-Extra: 1",
       "User-Agent: Probe/1\r\nX-Extra: 1\r\nReferer: " + address + defaults, "Probe/1", "*/*"},
      // The agent is the value of its own line, not of the first header.
      {"X-Extra: 1\r\nuser-agent:  Last/2 ",
       "X-Extra: 1\r\nuser-agent:  Last/2 \r\nReferer: " + address + defaults, "Last/2", "*/*"},
      {"Accept: text/html",
       "Accept: text/html\r\nReferer: " + address +
           "\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded",
       web::kDefaultUserAgent, "text/html"},
      // Names are compared with their exact case: a lower-case referer gets a second one.
      {"referer: http://r/", "referer: http://r/\r\nReferer: " + address + defaults,
       web::kDefaultUserAgent, "*/*"},
  };
  for (const Row& row : rows) {
    CAPTURE(row.headers);
    WebRequestOptions options;
    options.headers = row.headers;
    CHECK(WebRequest(address, options) == "ok");
    CHECK(options.headers == row.sentText);
    const auto requests = server.Requests();
    REQUIRE_FALSE(requests.empty());
    CHECK(requests.back().Header("User-Agent") == row.agent);
    CHECK(requests.back().Header("Accept") == row.accept);
  }
}

TEST_CASE("cookies round trip through the caller's cookie text") {
  LocalHttpServer server([](const HttpRequestRecord& request) {
    if (request.target == "/login")
      return Ok("in", "Set-Cookie: sid=abc; Path=/\r\nSet-Cookie: theme=dark\r\n"
                      "Set-Cookie: old=deleted; Path=/");
    return Ok("plain");
  });
  WebRequestOptions options;
  options.cookies = "old=1; sid=zzz; keep=1";
  CHECK(WebRequest(server.Url("/login"), options) == "in");
  // Merging takes the spaces out of the response's cookies as well.
  CHECK(options.cookiesOut == "sid=abc;theme=dark;old=deleted");
  CHECK(*options.cookies == "sid=abc; theme=dark; keep=1");

  WebRequestOptions next;
  next.cookies = options.cookies;
  CHECK(WebRequest(server.Url("/page"), next) == "plain");
  CHECK(next.cookiesOut.empty());
  CHECK(*next.cookies == "sid=abc; theme=dark; keep=1");

  const auto requests = server.Requests();
  REQUIRE(requests.size() == 2);
  CHECK(requests[0].Header("Cookie") == "old=1; sid=zzz; keep=1");
  CHECK(requests[1].Header("Cookie") == "sid=abc; theme=dark; keep=1");
}

TEST_CASE("redirects, Location and Content-Location") {
  LocalHttpServer server([](const HttpRequestRecord& request) -> HttpReply {
    if (request.target == "/from")
      return {LocalHttpServer::Response(302, "moved", "Location: /to"), false};
    if (request.target == "/canonical-test")
      return Ok("page", "Content-Location: /canonical");
    return Ok("arrived");
  });

  SUBCASE("followed by default; no Location then leaves the raw headers") {
    WebRequestOptions options;
    CHECK(WebRequest(server.Url("/from"), options) == "arrived");
    const auto requests = server.Requests();
    REQUIRE(requests.size() == 2);
    CHECK(requests[1].target == "/to");
    CHECK(options.rawHeadersOut.substr(0, 15) == "HTTP/1.1 200 OK");
    CHECK(options.locationOut == options.rawHeadersOut);
    CHECK(web::RedirectLocation(options).empty());
  }
  SUBCASE("not followed with noRedirect") {
    WebRequestOptions options;
    options.noRedirect = true;
    CHECK(WebRequest(server.Url("/from"), options) == "moved");
    CHECK(server.Requests().size() == 1);
    CHECK(options.locationOut == "/to");
    CHECK(options.rawHeadersOut.find("HTTP/1.1 302") == 0);
    CHECK(web::RedirectLocation(options) == "/to");
  }
  SUBCASE("Content-Location counts as a location") {
    WebRequestOptions options;
    CHECK(WebRequest(server.Url("/canonical-test"), options) == "page");
    CHECK(options.locationOut == "/canonical");
    // Only a redirect's Location leads anywhere.
    CHECK(web::RedirectLocation(options).empty());
  }
}

TEST_CASE("response header text: cookies without attributes and headers of any size up to 256 KB") {
  // Several lines, since a single header line is cut near 4 KB by some WinINet versions.
  const std::string longValue = std::string(2000, 'x') + "\r\nX-Long2: " + std::string(2000, 'x') +
                                "\r\nX-Long3: " + std::string(2000, 'x');
  std::string manyCookies;
  for (int i = 0; i < 40; ++i) manyCookies += "Set-Cookie: c" + std::to_string(i) + "=" + std::string(150, 'v') + "; path=/\r\n";
  std::string fillers;
  for (int i = 0; i < 2000; ++i) fillers += "X-Filler-" + std::to_string(i) + ": " + std::string(100, 'f') + "\r\n";
  std::string pastBound;
  for (int i = 0; i < 3000; ++i) pastBound += "X-Filler-" + std::to_string(i) + ": " + std::string(100, 'f') + "\r\n";
  LocalHttpServer server([&](const HttpRequestRecord& request) {
    if (request.target == "/long")
      return Ok("body", "X-Long: " + longValue + "\r\nLocation: /l\r\nSet-Cookie: a=1; Path=/");
    if (request.target == "/cookies") return Ok("body", manyCookies + "Location: /c");
    if (request.target == "/fillers") return Ok("body", fillers + "Location: /f");
    if (request.target == "/past") return Ok("body", pastBound + "Location: /p");
    return Ok("body", "Set-Cookie: bare=1\r\nSet-Cookie: a=2; Path=/x");
  });
  WebRequestOptions options;
  options.cookies = "";

  SUBCASE("a Set-Cookie line without attributes still yields its cookie") {
    CHECK(WebRequest(server.Url("/bare"), options) == "body");
    CHECK(options.cookiesOut == "bare=1;a=2");
  }
  SUBCASE("headers past 5000 bytes are read whole") {
    CHECK(WebRequest(server.Url("/long"), options) == "body");
    CHECK(web::StatusCodeOf(options.rawHeadersOut) == 200);
    CHECK(options.locationOut == "/l");
    CHECK(options.cookiesOut == "a=1");
  }
  SUBCASE("40 Set-Cookie lines: every cookie arrives, the status with them") {
    CHECK(WebRequest(server.Url("/cookies"), options) == "body");
    CHECK(web::StatusCodeOf(options.rawHeadersOut) == 200);
    CHECK(options.locationOut == "/c");
    CHECK(options.cookiesOut.find("c0=" + std::string(150, 'v')) == 0);
    CHECK(options.cookiesOut.find("c39=" + std::string(150, 'v')) != std::string::npos);
    CHECK(options.cookies->find("c39=") != std::string::npos);
  }
  SUBCASE("230 KB of headers are read") {
    CHECK(WebRequest(server.Url("/fillers"), options) == "body");
    CHECK(web::StatusCodeOf(options.rawHeadersOut) == 200);
    CHECK(options.locationOut == "/f");
  }
  SUBCASE("headers past 256 KB are not read, the body still is") {
    CHECK(WebRequest(server.Url("/past"), options) == "body");
    CHECK(options.rawHeadersOut.empty());
    CHECK(web::StatusCodeOf(options.rawHeadersOut) == 0);
  }
}

TEST_CASE("broken responses end the read without a hang") {
  const std::string body = PatternBytes(10000);
  LocalHttpServer server([&](const HttpRequestRecord& request) -> HttpReply {
    if (request.target == "/cut") {
      const std::string full = LocalHttpServer::Response(200, body);
      return {full.substr(0, full.size() - 7000), true};
    }
    if (request.target == "/garbage") return {"\x01\x02 not http at all\r\n\r\n", true};
    if (request.target == "/badlength")
      return {"HTTP/1.1 200 OK\r\nContent-Length: banana\r\nConnection: close\r\n\r\nabc", true};
    return {"", true};  // closes without a byte
  });
  const std::string cut = WebRequest(server.Url("/cut"));
  CHECK(cut == body.substr(0, 3000));
  for (const char* path : {"/garbage", "/badlength", "/silent"}) {
    CAPTURE(path);
    WebRequestOptions options;
    (void)WebRequest(server.Url(path), options);
  }
}

TEST_CASE("a body that ends before the length it declared is given up, a whole one is not") {
  const std::string body = PatternBytes(10000);
  const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 10000\r\n\r\n";
  const std::string chunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  struct Case {
    const char* what;
    HttpReply reply;
    bool givenUp;
  };
  HttpReply reset{head + body.substr(0, 4000), true};
  reset.resetConnection = true;
  const Case cases[] = {
      {"closed after 4,000 of 10,000 bytes", {head + body.substr(0, 4000), true}, true},
      {"reset after 4,000 of 10,000 bytes", reset, true},
      {"closed after the head", {head, true}, true},
      {"whole, then closed", {head + body, true}, false},
      {"whole, with Content-Length", Ok(body), false},
      {"chunked, whole", {chunkedHead + "2710\r\n" + body + "\r\n0\r\n\r\n", true}, false},
      {"no length, ended by the close", {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body, true}, false},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    LocalHttpServer server([&c](const HttpRequestRecord&) { return c.reply; });
    WebRequestOptions options;
    const std::string got = WebRequest(server.Url("/page"), options);
    CHECK(options.givenUpOut == c.givenUp);
    CHECK(web::StatusCodeOf(options.rawHeadersOut) == 200);
    if (!c.givenUp) CHECK(got == body);
  }
}

TEST_CASE("addresses that cannot be requested give an empty body and leave options alone") {
  int closedPort = 0;
  {
    LocalHttpServer gone([](const HttpRequestRecord&) { return Ok(""); });
    closedPort = gone.Port();
  }
  for (const std::string& address :
       {std::string("http://127.0.0.1:99999/"), std::string("http://127.0.0.1:65616/x")}) {
    CAPTURE(address);
    WebRequestOptions options;
    options.headers = "X-Keep: 1";
    CHECK(WebRequest(address, options).empty());
    CHECK(options.headers == "X-Keep: 1");
    CHECK(options.locationOut.empty());
  }
  CHECK(WebRequest("http://127.0.0.1:" + std::to_string(closedPort) + "/x").empty());

  // A 10 MB address: the server refuses a head that large; nothing may hang or crash.
  LocalHttpServer server([](const HttpRequestRecord&) { return Ok("small"); });
  std::string huge = server.Url("/");
  huge.append(10u << 20, 'p');
  (void)WebRequest(huge);
  CHECK(WebRequest(server.Url("/after")) == "small");
}

TEST_CASE("large bodies arrive whole") {
  const std::string big = PatternBytes(10u << 20);
  LocalHttpServer server([&](const HttpRequestRecord&) {
    return HttpReply{LocalHttpServer::Response(200, big, "", "application/octet-stream"), false};
  });
  const std::string received = WebRequest(server.Url("/big"));
  CHECK(received.size() == big.size());
  CHECK(received == big);
}

TEST_CASE("24 requests at once each get their own answer") {
  LocalHttpServer server([](const HttpRequestRecord& request) {
    Sleep(50);  // keeps all 24 connections open at the same time
    return Ok("answer for " + request.target + std::string(200000, '.'));
  });
  std::vector<std::string> bodies(24);
  std::vector<std::thread> workers;
  for (size_t i = 0; i < bodies.size(); ++i) {
    workers.emplace_back([&, i] { bodies[i] = WebRequest(server.Url("/job" + std::to_string(i))); });
  }
  for (std::thread& worker : workers) worker.join();
  for (size_t i = 0; i < bodies.size(); ++i) {
    CAPTURE(i);
    CHECK(bodies[i] == "answer for /job" + std::to_string(i) + std::string(200000, '.'));
  }
  CHECK(server.Requests().size() == 24);
}

TEST_CASE("a proxy receives the request for the target address") {
  LocalHttpServer target([](const HttpRequestRecord&) { return Ok("direct"); });
  LocalHttpServer proxy([](const HttpRequestRecord&) { return Ok("via proxy"); });
  WebRequestOptions options;
  options.proxy = proxy.HostAndPort();
  const std::string address = target.Url("/p?q=1");
  CHECK(WebRequest(address, options) == "via proxy");
  CHECK(target.Requests().empty());
  const auto requests = proxy.Requests();
  REQUIRE(requests.size() == 1);
  CHECK(requests[0].target == address);
}

TEST_CASE("a response past the request's limits is a failed request with an empty body") {
  constexpr size_t kLimit = 1u << 20;
  std::atomic<bool> finished{false};
  // Paced as on a real line: Wine's WinINet reads on after a close for as long as
  // bytes are waiting.
  const auto endless = [](std::string& next) {
    next.assign(64 * 1024, 'x');
    Sleep(5);
    return true;
  };
  // 10 KB a second, without end: no wait for the next bytes is ever long.
  const auto trickle = [&finished](std::string& next) {
    Sleep(100);
    next.assign(10000, 'x');
    return !finished;
  };
  LocalHttpServer server([&](const HttpRequestRecord& request) -> HttpReply {
    const std::string& path = request.target;
    if (path == "/at-limit") return Ok(std::string(kLimit, 'a'));
    if (path == "/over-limit") return Ok(std::string(kLimit + 1, 'a'));
    if (path == "/endless") return {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", false, endless};
    if (path == "/huge")
      return {"HTTP/1.1 200 OK\r\nContent-Length: 8388608\r\nConnection: close\r\n\r\n", false,
              endless};
    if (path == "/trickle") return {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", false, trickle};
    if (path == "/silent") {
      while (!finished) Sleep(20);  // accepts, reads the request, never answers
      return {"", true};
    }
    return Ok("small");
  });
  struct FinishOnExit {
    std::atomic<bool>& flag;
    ~FinishOnExit() { flag = true; }  // before the server joins its threads
  } finishOnExit{finished};

  web::RequestLimits limits;
  limits.receiveTimeoutMs = 700;
  limits.responseTimeoutMs = 2000;
  limits.maxBodyBytes = kLimit;
  CHECK(WebRequest(server.Url("/at-limit"), limits).size() == kLimit);
  for (const char* path : {"/over-limit", "/endless", "/huge", "/trickle", "/silent"}) {
    CAPTURE(path);
    WebRequestOptions options;
    options.limits = limits;
    CHECK(WebRequest(server.Url(path), options).empty());
  }
  CHECK(WebRequest(server.Url("/after"), limits) == "small");
}
