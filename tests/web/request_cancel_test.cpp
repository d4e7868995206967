// A request cancelled from another thread ends at once, whatever the server does.
#include <windows.h>

#include <string>
#include <thread>

#include "doctest.h"
#include "tests/support/local_http_server.h"
#include "web/request_cancel.h"
#include "web/web_request.h"

using testsupport::HttpReply;
using testsupport::HttpRequestRecord;
using testsupport::LocalHttpServer;

namespace {

// Long beside the bound the tests check, short enough that a fault costs little.
constexpr DWORD kSilenceMs = 15000;

HttpReply Answer(const HttpRequestRecord& request) {
  // Nothing at all until long after the cancel.
  if (request.target == "/silent" || request.target == "/redirect") {
    Sleep(kSilenceMs);
    return {LocalHttpServer::Response(302, "", "Location: /elsewhere")};
  }
  // The head and a few bytes, then nothing.
  if (request.target == "/stalled") {
    HttpReply reply{"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nabc"};
    reply.stream = [](std::string&) {
      Sleep(kSilenceMs);
      return false;
    };
    return reply;
  }
  return {LocalHttpServer::Response(200, "page")};
}

}  // namespace

TEST_CASE("a cancelled request ends within a moment, as a failed one") {
  struct Case {
    const char* what;
    const char* path;
    bool noRedirect;
  };
  const Case cases[] = {
      {"no answer at all", "/silent", false},
      {"a body that stalls after its first bytes", "/stalled", false},
      {"a redirect asked without following it, silent", "/redirect", true},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    LocalHttpServer server(Answer);
    web::RequestCancel cancel;
    web::WebRequestOptions options;
    options.cancel = &cancel;
    options.noRedirect = c.noRedirect;
    ULONGLONG cancelledAt = 0;
    std::thread canceller([&] {
      Sleep(400);
      cancelledAt = GetTickCount64();
      cancel.Cancel();
    });
    const std::string body = web::WebRequest(server.Url(c.path), options);
    const ULONGLONG returnedAt = GetTickCount64();
    canceller.join();
    CHECK(body.empty());
    CHECK(options.givenUpOut);
    CHECK(web::StatusCodeOf(options.rawHeadersOut) == 0);
    CHECK(returnedAt - cancelledAt < 1000);
    // The connection is dropped, not kept for the server's late answer.
    CHECK(web::WebRequest(server.Url("/after")) == "page");
  }
}

TEST_CASE("a request made after the cancel is not made, one without a cancel is unaffected") {
  LocalHttpServer server(Answer);
  web::RequestCancel cancel;
  cancel.Cancel();
  web::WebRequestOptions cancelled;
  cancelled.cancel = &cancel;
  CHECK(web::WebRequest(server.Url("/page"), cancelled).empty());
  CHECK(server.Requests().empty());

  web::RequestCancel unused;
  web::WebRequestOptions watched;
  watched.cancel = &unused;
  CHECK(web::WebRequest(server.Url("/page"), watched) == "page");
  CHECK(web::StatusCodeOf(watched.rawHeadersOut) == 200);
  CHECK_FALSE(watched.givenUpOut);
}
