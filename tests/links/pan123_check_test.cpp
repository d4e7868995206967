#include "doctest.h"
#include "tests/links/service_check_harness.h"

namespace {

using namespace linktests;

TEST_CASE("123网盘 check: share information then file list, each answer read as its state") {
  CheckHarness harness(Service::Pan123);
  harness.Run({
      {.what = "a live share", .share = As(ShareState::Alive), .state = LinkState::Alive, .named = true},
      {.what = "a code wanted, the link without one", .share = As(ShareState::NeedsCode),
       .state = LinkState::NeedsCode, .named = true},
      {.what = "a wrong code: the list refuses it", .share = As(ShareState::NeedsCode), .linkCode = "zz99",
       .state = LinkState::NeedsCode, .message = "提取码错误"},
      {.what = "the right code: the list opens", .share = As(ShareState::NeedsCode), .linkCode = "ab12",
       .state = LinkState::Alive, .named = true},
      {.what = "the share page does not exist", .share = As(ShareState::NotFound), .state = LinkState::Dead,
       .dead = DeadKind::NotFound, .message = "分享页面不存在"},
      {.what = "a share listing nothing", .share = As(ShareState::Empty), .state = LinkState::Dead,
       .dead = DeadKind::Empty, .named = true},
      {.what = "429", .share = As(ShareState::RateLimited), .state = LinkState::Unknown,
       .unknown = UnknownReason::RateLimited},
      {.what = "a verification page", .share = As(ShareState::Captcha), .state = LinkState::Unknown,
       .unknown = UnknownReason::Captcha},
      {.what = "403 is not alive", .share = RawAnswer(JsonAnswer(403, R"({"code":403,"message":"forbidden"})")),
       .state = LinkState::Unknown},
      {.what = "an error code no rule names",
       .share = RawAnswer(JsonAnswer(200, R"({"code":5066,"message":"服务繁忙","data":null})")),
       .state = LinkState::Unknown, .unknown = UnknownReason::Unrecognised, .message = "服务繁忙"},
  });
}

TEST_CASE("123网盘 check: hostile answers read as unknown, at the information and at the list") {
  CheckHarness harness(Service::Pan123);
  harness.Run(HostileCases());
  harness.Run(HostileCases("list"));
}

TEST_CASE("123网盘 check: the list is asked with the code as SharePwd") {
  CheckHarness harness(Service::Pan123);
  const std::string id = harness.ShareId(1);
  harness.Server().Set(Service::Pan123, id, ShareState::NeedsCode);
  harness.Check(id, "ab12");
  const std::vector<testsupport::ShareRequest> requests = harness.Server().Requests();
  REQUIRE(requests.size() == 2);
  CHECK(requests[0].step == "info");
  CHECK(requests[0].request.target.find("shareKey=" + id) != std::string::npos);
  CHECK(requests[1].step == "list");
  CHECK(requests[1].code == "ab12");
  CHECK(requests[1].request.Header("platform") == "android");
  CHECK(!requests[1].request.Header("LoginUuid").empty());
}

}  // namespace
