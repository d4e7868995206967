// The address a request ended at, which tells a page a search engine answered from a
// page it sent the program off to (a human check, for one).
#include <string>

#include "doctest.h"
#include "tests/support/local_http_server.h"
#include "web/web_request.h"

using testsupport::HttpReply;
using testsupport::HttpRequestRecord;
using testsupport::LocalHttpServer;

TEST_CASE("the final address is the one answered, after the redirects followed") {
  // "/hop" redirects once, "/twice" twice; every other path answers.
  LocalHttpServer server([](const HttpRequestRecord& request) -> HttpReply {
    if (request.target == "/twice") return {LocalHttpServer::Response(302, "", "Location: /hop")};
    if (request.target == "/hop") return {LocalHttpServer::Response(302, "", "Location: /check?from=1")};
    return {LocalHttpServer::Response(200, "answered " + request.target)};
  });
  const std::string base = "http://" + server.HostAndPort();
  struct Case {
    const char* what;
    const char* path;
    bool noRedirect;
    const char* finalPath;
  };
  const Case cases[] = {
      {"no redirect", "/s?wd=a&pn=0", false, "/s?wd=a&pn=0"},
      {"one redirect", "/hop", false, "/check?from=1"},
      {"two redirects", "/twice", false, "/check?from=1"},
      {"a redirect not followed", "/hop", true, "/hop"},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    web::WebRequestOptions options;
    options.noRedirect = c.noRedirect;
    web::WebRequest(base + c.path, options);
    CHECK(options.finalAddressOut == base + c.finalPath);
  }
}
