// What the status line says after a search on a profile that names its engine's
// markers: a human check and a page the profile cannot read end that job and are
// noted after the row count; the other jobs go on.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "doctest.h"
#include "search/engines/engine_profiles.h"
#include "search/site_catalogue.h"
#include "tests/app/engine_search_fixture.h"
#include "tests/app/main_window_fixture.h"
#include "web/web_request.h"

using apptest::MainWindowFixture;
using apptest::NotingEngine;
using testsupport::HttpReply;
using testsupport::LocalHttpServer;

namespace {

const char* Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string Host(int siteIndex) { return std::string(search::SiteHost(siteIndex)); }

// The classic engine under another name, with markers of a human check and of an
// honest empty.
std::shared_ptr<const search::EngineProfile> MarkedProfile(bool blockedWhenEmpty = false) {
  auto profile = std::make_shared<search::EngineProfile>(search::ClassicEngineProfile());
  profile->name = "测试引擎";
  profile->blocked = {"请输入验证码", "wappass"};
  profile->noResults = {"没有找到"};
  profile->blockedWhenEmpty = blockedWhenEmpty;
  return profile;
}

HttpReply Page(const char8_t* body) { return {LocalHttpServer::Response(200, Utf8(body))}; }

// Page `page` of the site of catalogue index `siteIndex` answered with `reply`.
NotingEngine::Answer At(int siteIndex, int page, HttpReply reply) {
  return [host = Host(siteIndex), page, reply](const std::string& site, int asked) -> std::optional<HttpReply> {
    if (site == host && asked == page) return reply;
    return std::nullopt;
  };
}

NotingEngine::Answer Both(NotingEngine::Answer first, NotingEngine::Answer second) {
  return [first, second](const std::string& site, int page) {
    std::optional<HttpReply> reply = first(site, page);
    return reply ? reply : second(site, page);
  };
}

// Each note follows the count after an ideographic space.
constexpr char kChecked[] = "　测试引擎要求验证，请稍后再试";
constexpr char kUnreadable[] = "　测试引擎版式不符，请检查 engines.ini";

}  // namespace

TEST_CASE("a human check or an unreadable page ends its job and is noted after the count") {
  // Three services of three pages each; each case changes some pages.
  const HttpReply captcha = Page(u8"<html><body>请输入验证码</body></html>");
  const HttpReply strange = Page(u8"<html><body><div class=\"new-layout\">x</div></body></html>");
  const HttpReply empty = Page(u8"<html><body>没有找到相关结果</body></html>");
  // The redirect's target is answered as a page of no service: a plain page.
  const HttpReply toCheck = {LocalHttpServer::Response(302, "", "Location: /wappass/verify?from=s")};
  struct Case {
    const char* what;
    NotingEngine::Answer answer;
    bool classicProfile;
    bool blockedWhenEmpty;
    size_t rows;
    std::string note;
    size_t maxBodyBytes = web::RequestLimits{}.maxBodyBytes;
  };
  const HttpReply large = Page((u8"<html><body>" + std::u8string(64 * 1024, u8'x') + u8"</body></html>").c_str());
  const Case cases[] = {
      {"a human check on the second page", At(1, 1, captcha), false, false, 21, kChecked},
      {"a redirect to the human check", At(1, 0, toCheck), false, false, 18, kChecked},
      {"a page the profile cannot read", At(2, 1, strange), false, false, 21, kUnreadable},
      {"both, in two jobs", Both(At(1, 1, captcha), At(3, 0, strange)), false, false, 12,
       std::string(kChecked) + kUnreadable},
      {"an honest empty page", At(1, 0, empty), false, false, 18, ""},
      {"an empty page, to a profile that takes it for a check", At(1, 0, Page(u8"")), false, true, 18, kChecked},
      {"no answer at all, to that profile", At(1, 0, HttpReply{"", true}), false, true, 18, ""},
      {"a server error, to that profile", At(1, 0, {LocalHttpServer::Response(500, "")}), false, true, 18, ""},
      {"a server error's page", At(2, 1, {LocalHttpServer::Response(503, "<p>busy</p>")}), false, false, 21, ""},
      {"a page given up past its size, to that profile", At(1, 0, large), false, true, 18, "", 16 * 1024},
      {"the classic profile notes nothing", Both(At(1, 1, captcha), At(2, 0, strange)), true, false, 12, ""},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    MainWindowFixture fixture;
    NotingEngine engine(/*pages=*/3);
    engine.SetAnswer(c.answer);
    fixture.state.engineHost = engine.Host();
    fixture.state.requestLimits.maxBodyBytes = c.maxBodyBytes;
    if (!c.classicProfile) fixture.state.engine = MarkedProfile(c.blockedWhenEmpty);
    REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度", "选择框_华为", "选择框_迅雷"}));
    CHECK(fixture.Rows("超级列表框1").size() == c.rows);
    CHECK(fixture.Text("透明标签2") == "资源数：" + std::to_string(c.rows) + c.note);
    CHECK(ui::HwndIsEnabled(fixture.Control("编辑框2")));
  }
}

TEST_CASE("a job that met a human check asks for no further page, and the others page on") {
  MainWindowFixture fixture;
  NotingEngine engine(/*pages=*/3);
  engine.SetAnswer(At(1, 1, Page(u8"<html>请输入验证码</html>")));
  fixture.state.engineHost = engine.Host();
  fixture.state.engine = MarkedProfile();
  REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度", "选择框_华为"}));
  int blockedSiteRequests = 0;
  int otherSiteRequests = 0;
  for (const auto& arrival : engine.Arrivals()) {
    if (arrival.target.find("site%3A" + Host(1) + "%20") != std::string::npos) ++blockedSiteRequests;
    if (arrival.target.find("site%3A" + Host(2) + "%20") != std::string::npos) ++otherSiteRequests;
  }
  CHECK(blockedSiteRequests == 2);
  CHECK(otherSiteRequests == 3);
  // The rows of the page before the check stay, numbered as usual.
  const auto rows = fixture.Rows("超级列表框1");
  REQUIRE(rows.size() == 12);
  for (size_t i = 0; i < rows.size(); ++i) CHECK(rows[i][0] == std::to_string(i + 1));
}
