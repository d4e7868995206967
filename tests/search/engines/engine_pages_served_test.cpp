/*
 * Serves a built-in engine's pages from a local server and reads them back with the same profile,
 * so that page addresses, scripted answers and the page reader are checked against each other.
 * ServedEngine keeps the profile, the script and the server together; its Fetch builds a page's
 * address with the local host in it and returns the body, which a ResultPageReader turns into rows
 * and a verdict. The server's handler uses the script as it stands at the time of a request, so a
 * test may replace it between fetches. The requests the server recorded then show what was really
 * asked.
 */
#include <string>
#include <vector>

#include "doctest.h"
#include "search/engines/engine_profiles.h"
#include "search/engines/profile_address.h"
#include "search/engines/result_page_reader.h"
#include "tests/support/built_in_engine.h"
#include "tests/support/engine_pages.h"
#include "tests/support/local_http_server.h"
#include "web/web_request.h"

using testsupport::EnginePageState;
using testsupport::EngineScript;

namespace {

// A built-in engine on 127.0.0.1, answering as `script` says.
struct ServedEngine {
  // The handler captures `this` and uses the profile and the script, so the object has to stay
  // where it was built. The server is the last member: it starts after the two it needs and goes
  // before them.
  ServedEngine(const search::EngineProfile& engine, EngineScript engineScript)
      : profile(engine),
        script(engineScript),
        server([this](const testsupport::HttpRequestRecord& request) {
          return testsupport::AnswerEngineRequest(profile, request, script);
        }) {}

  std::string Fetch(std::string_view site, int page) {
    return web::WebRequest(search::ProfilePageAddress(profile, site, "电影", page, server.HostAndPort()));
  }

  search::EngineProfile profile;
  EngineScript script;
  testsupport::LocalHttpServer server;
};

}  // namespace

TEST_CASE("a served engine answers a profile's page addresses with its pages, page by page") {
  for (const std::string& name : testsupport::EnginePageNames()) {
    CAPTURE(name);
    ServedEngine engine(testsupport::BuiltInEngine(name), EngineScript{.pages = 3});
    search::ResultPageReader reader(engine.profile);
    // Four pages are asked of an engine that has three, so the last request lands one past the
    // end.
    for (int page = 1; page <= 4; ++page) {
      CAPTURE(page);
      const search::PageReading reading = reader.Read(engine.Fetch("pan.quark.cn", page), "");
      const EnginePageState state = page < 3    ? EnginePageState::Results
                                    : page == 3 ? EnginePageState::LastPage
                                                : EnginePageState::NoResults;
      const auto expected = testsupport::EnginePageRows(name, state, "pan.quark.cn", page);
      REQUIRE(reading.rows.size() == expected.size());
      for (size_t at = 0; at < expected.size(); ++at) {
        CHECK(reading.rows[at].title == expected[at].title);
        CHECK(reading.rows[at].link == expected[at].link);
      }
      // An engine read until an empty page cannot tell that page 3 is its last, so it still
      // reports a next one there. Page 4, being empty, ends it for both kinds.
      CHECK(reading.hasNext == (page < 3 || (engine.profile.untilEmpty && page == 3)));
      CHECK(reading.verdict == (page <= 3 ? search::PageVerdict::Results : search::PageVerdict::NoResults));
    }
    const auto requests = engine.server.Requests();
    REQUIRE(requests.size() == 4);
    for (int page = 1; page <= 4; ++page) {
      // The address is taken apart again from what arrived: requests[0] must ask for page 1 and
      // requests[3] for page 4.
      CHECK(testsupport::EngineRequestPage(engine.profile, requests[page - 1].target) == page);
      CHECK(testsupport::EngineRequestSite(engine.profile, requests[page - 1].target) == "pan.quark.cn");
    }
  }
}

TEST_CASE("a served engine asks for its human check as its engine does") {
  SUBCASE("百度 redirects to its check") {
    ServedEngine engine(testsupport::BuiltInEngine("百度"), EngineScript{.pages = 5, .blockedFromPage = 2,
                                                       .blockedAs = EngineScript::BlockedAs::Redirect});
    search::ResultPageReader reader(engine.profile);
    CHECK(reader.Read(engine.Fetch("pan.x.cn", 1), "").verdict == search::PageVerdict::Results);
    CHECK(reader.Read(engine.Fetch("pan.x.cn", 2), "").verdict == search::PageVerdict::Blocked);
    const auto requests = engine.server.Requests();
    // Page 1 makes one request. Page 2 makes two, the page itself and the check it redirects to,
    // which is therefore requests[2].
    REQUIRE(requests.size() == 3);
    CHECK(requests[2].target.find("/wappass.baidu.com/") == 0);
  }
  SUBCASE("360搜索 answers with an empty page") {
    ServedEngine engine(testsupport::BuiltInEngine("360搜索"), EngineScript{.blockedFromPage = 1,
                                                          .blockedAs = EngineScript::BlockedAs::EmptyBody});
    const std::string body = engine.Fetch("pan.x.cn", 1);
    CHECK(body.empty());
    search::EngineProfile emptyIsCheck = engine.profile;
    // An empty body has no marker to search for, so the verdict hangs on this switch alone. It is
    // set on a copy, which leaves the served profile as it was.
    emptyIsCheck.blockedWhenEmpty = true;
    CHECK(search::ResultPageReader(emptyIsCheck).Read(body, "").verdict == search::PageVerdict::Blocked);
  }
  SUBCASE("必应 shows its check page, and an honest empty where asked") {
    ServedEngine engine(testsupport::BuiltInEngine("必应"), EngineScript{.blockedFromPage = 2});
    search::ResultPageReader reader(engine.profile);
    CHECK(reader.Read(engine.Fetch("pan.x.cn", 2), "").verdict == search::PageVerdict::Blocked);
    // Changing the member is enough, without a new server, as no request is under way at this
    // point.
    engine.script = EngineScript{.noResults = true};
    CHECK(reader.Read(engine.Fetch("pan.x.cn", 1), "").verdict == search::PageVerdict::NoResults);
  }
}

TEST_CASE("a served engine's answer to the prime address sets its cookie") {
  ServedEngine engine(testsupport::BuiltInEngine("360搜索"), EngineScript{});
  web::WebRequestOptions options;
  options.cookies = "";
  web::WebRequest(search::ProfilePrimeAddress(engine.profile, engine.server.HostAndPort()), options);
  CHECK(options.cookiesOut.find(testsupport::kEnginePrimeCookie) != std::string::npos);
  REQUIRE(engine.server.Requests().size() == 1);
  const std::string prime = engine.profile.prime;
  CHECK(engine.server.Requests()[0].target == prime.substr(prime.find('/', prime.find("//") + 2)));
}
