// A service whose page is given up holds no other service's rows back.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "doctest.h"
#include "search/site_catalogue.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/local_http_server.h"

using apptest::MainWindowFixture;
using testsupport::FixtureResult;
using testsupport::FixtureSearchEngine;
using testsupport::HttpReply;
using testsupport::HttpRequestRecord;
using testsupport::LocalHttpServer;

namespace {

std::string Host(int siteIndex) { return std::string(search::SiteHost(siteIndex)); }

// The site and the offset of a result-page address: "/s?wd=site%3A<host>%20...&pn=<n>".
struct PageAsked {
  std::string site;
  int offset = 0;
};

PageAsked Asked(const std::string& target) {
  PageAsked asked;
  const std::string siteMarker = "wd=site%3A";
  const size_t siteAt = target.find(siteMarker);
  if (siteAt != std::string::npos) {
    const size_t from = siteAt + siteMarker.size();
    asked.site = target.substr(from, target.find("%20", from) - from);
  }
  const size_t offsetAt = target.find("&pn=");
  if (offsetAt != std::string::npos) asked.offset = std::atoi(target.c_str() + offsetAt + 4);
  return asked;
}

std::string Page(const std::string& site, int page, bool hasNextPage) {
  std::vector<FixtureResult> results;
  for (int r = 0; r < 3; ++r) {
    results.push_back({"http://" + site + "/file/" + std::to_string(page) + "-" + std::to_string(r),
                       FixtureSearchEngine::DefaultTitle(site, page, r)});
  }
  return FixtureSearchEngine::ResultPage(results, hasNextPage);
}

size_t RowsOf(const MainWindowFixture& fixture, const std::string& site) {
  size_t rows = 0;
  for (const apptest::Row& row : fixture.Rows("超级列表框1")) rows += row[2].find(site) != std::string::npos;
  return rows;
}

}  // namespace

TEST_CASE("a 2 GiB page is given up at the shipped limit and the next service's rows come at once") {
  const std::string flooding = Host(1);  // 选择框_百度
  const std::string late = Host(2);      // 选择框_华为
  LocalHttpServer engine([&](const HttpRequestRecord& request) -> HttpReply {
    const PageAsked asked = Asked(request.target);
    if (asked.site == flooding && asked.offset > 0)
      return LocalHttpServer::DeclaredFiller(uint64_t{2} << 30, 64 * 1024, 0);
    if (asked.site == flooding) return {LocalHttpServer::Response(200, Page(flooding, 0, true)), false};
    Sleep(1500);
    return {LocalHttpServer::Response(200, Page(late, 0, false)), false};
  });
  MainWindowFixture fixture;
  fixture.state.engineHost = engine.HostAndPort();
  REQUIRE(fixture.state.requestLimits.maxBodyBytes == size_t{32} << 20);

  fixture.SetText("编辑框1", "abc");
  fixture.Tick("选择框_百度");
  fixture.Tick("选择框_华为");
  const ULONGLONG startedAt = GetTickCount64();
  fixture.window->StartSearch();
  CHECK(testsupport::PumpUntil([&] { return RowsOf(fixture, late) == 3; }, 10000));
  CHECK(GetTickCount64() - startedAt < 10000);

  REQUIRE(fixture.FinishJobs(20000));
  CHECK(RowsOf(fixture, flooding) == 3);
  CHECK(fixture.Rows("超级列表框1").size() == 6);
  // The flooding page's connection was closed by the program, long before its end.
  bool floodEnded = false;
  for (const testsupport::ConnectionEnd& end : engine.WaitForEnds(3, 10000)) {
    if (Asked(end.target).site != flooding || Asked(end.target).offset == 0) continue;
    floodEnded = true;
    CHECK(end.clientHungUp);
    CHECK(end.bytesSent < uint64_t{256} << 20);
  }
  CHECK(floodEnded);
}
