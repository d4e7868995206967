#include "doctest.h"
#include "tests/links/service_check_harness.h"

#include "links/services/share_check_steps.h"

namespace {

using namespace linktests;

// Each page written by hand goes out with status 200, so its words and elements alone decide the
// verdict.
std::string Page(const char* gbkBody) {
  return testsupport::LocalHttpServer::Response(200, Utf8(gbkBody));
}

TEST_CASE("蓝奏云 check: the page's words and elements read as their states") {
  CheckHarness harness(Service::Lanzou);
  // The last pages differ in structure and words: the folder page reads as Alive from its
  // elements, while 输入密码 in a text block gives Unknown and not NeedsCode. With a password box, a
  // code in the link is enough for Alive, because the page is the only thing asked.
  harness.Run({
      {.what = "a live file page (a commented-out password box does not decide)", .share = As(ShareState::Alive),
       .state = LinkState::Alive, .named = true},
      {.what = "a password box, the link without a password", .share = As(ShareState::NeedsCode),
       .state = LinkState::NeedsCode},
      {.what = "a password box, the link bringing one", .share = As(ShareState::NeedsCode), .linkCode = "ab12",
       .state = LinkState::Alive},
      {.what = "cancelled", .share = As(ShareState::Cancelled), .state = LinkState::Dead, .dead = DeadKind::Cancelled,
       .message = "文件取消分享了"},
      {.what = "not found", .share = As(ShareState::NotFound), .state = LinkState::Dead, .dead = DeadKind::NotFound},
      {.what = "a link gone stale", .share = As(ShareState::Expired), .state = LinkState::Dead,
       .dead = DeadKind::Expired},
      {.what = "the anti-bot page (acw_sc__v2)", .share = As(ShareState::Captcha), .state = LinkState::Unknown,
       .unknown = UnknownReason::Captcha},
      {.what = "a folder page", .share = RawAnswer(Page(R"(<html><body><div id="infos"><div id="name">合集</div></div></body></html>)")),
       .state = LinkState::Alive},
      {.what = "'输入密码' in an uploader's words is no password box",
       .share = RawAnswer(Page("<html><body><div class=\"mdo\">下载后输入密码解压</div></body></html>")),
       .state = LinkState::Unknown},
      {.what = "a 429", .share = RawAnswer(testsupport::LocalHttpServer::Response(429, "slow down")),
       .state = LinkState::Unknown, .unknown = UnknownReason::RateLimited},
  });
}

TEST_CASE("蓝奏云 check: hostile answers read as unknown") {
  CheckHarness harness(Service::Lanzou);
  harness.Run(HostileCases());
}

TEST_CASE("蓝奏云 check: the page is asked at its id with itself as the referrer") {
  CheckHarness harness(Service::Lanzou);
  const std::string id = harness.ShareId(1);
  harness.Server().Set(Service::Lanzou, id, ShareState::Alive);
  harness.Check(id);
  const std::vector<testsupport::ShareRequest> requests = harness.Server().Requests();
  REQUIRE(requests.size() == 1);
  CHECK(requests[0].request.method == "GET");
  CHECK(requests[0].request.target == "/" + id);
  // The referrer names the service's own host, though the request itself went to the local server.
  CHECK(requests[0].request.Header("Referer") == "https://www.lanzout.com/" + id);
}

TEST_CASE("HTML comments are taken out whole, an unclosed one to the end") {
  struct Case {
    const char* html;
    const char* kept;
  };
  // In a-->b<!-- the first mark closes nothing and stays as text, while the open mark at the end
  // is removed. In <!----> the closing mark follows the opening one directly, so a search for it
  // has to begin right behind the four opening characters.
  for (const Case& row : {Case{"a<!-- b -->c", "ac"}, Case{"<!--x-->a<!--y-->b", "ab"}, Case{"a<!-- open", "a"},
                          Case{"a-->b<!--", "a-->b"}, Case{"", ""}, Case{"<!---->", ""}}) {
    CAPTURE(row.html);
    CHECK(links::WithoutHtmlComments(row.html) == row.kept);
  }
}

}  // namespace
