#include "doctest.h"
#include "tests/links/service_check_harness.h"

namespace {

using namespace linktests;

TEST_CASE("天翼云盘 check: each answer, JSON or XML, reads as its state") {
  CheckHarness harness(Service::Tianyi);
  harness.Run({
      {.what = "a live share", .share = As(ShareState::Alive), .state = LinkState::Alive, .named = true},
      {.what = "an access code wanted, the link without one", .share = As(ShareState::NeedsCode),
       .state = LinkState::NeedsCode, .named = true},
      {.what = "a wrong access code", .share = As(ShareState::NeedsCode), .linkCode = "zz99",
       .state = LinkState::NeedsCode},
      {.what = "the right access code", .share = As(ShareState::NeedsCode), .linkCode = "ab12",
       .state = LinkState::Alive, .named = true},
      {.what = "not found, as XML", .share = As(ShareState::NotFound), .state = LinkState::Dead,
       .dead = DeadKind::NotFound, .message = "分享链接不存在"},
      {.what = "share information not found, as JSON",
       .share = RawAnswer(JsonAnswer(200, R"({"res_code":"ShareInfoNotFound","res_message":"分享信息不存在"})")),
       .state = LinkState::Dead, .dead = DeadKind::NotFound, .message = "分享信息不存在"},
      {.what = "expired", .share = As(ShareState::Expired), .state = LinkState::Dead, .dead = DeadKind::Expired},
      {.what = "failed its review", .share = As(ShareState::Violating), .state = LinkState::Dead,
       .dead = DeadKind::Violating},
      {.what = "under review: neither alive nor dead",
       .share = RawAnswer(JsonAnswer(200, R"({"res_code":"ShareAuditWaiting","res_message":"分享审核中"})")),
       .state = LinkState::Unknown, .unknown = UnknownReason::Unrecognised, .message = "分享审核中"},
      {.what = "success without a share id is not alive",
       .share = RawAnswer(JsonAnswer(200, R"({"res_code":0,"res_message":"成功","shareId":0,"fileName":"x"})")),
       .state = LinkState::Unknown},
      {.what = "429", .share = As(ShareState::RateLimited), .state = LinkState::Unknown,
       .unknown = UnknownReason::RateLimited},
      {.what = "a verification page", .share = As(ShareState::Captcha), .state = LinkState::Unknown,
       .unknown = UnknownReason::Captcha},
  });
}

TEST_CASE("天翼云盘 check: hostile answers read as unknown") {
  CheckHarness harness(Service::Tianyi);
  harness.Run(HostileCases());
}

TEST_CASE("天翼云盘 check: the access code goes after the share code, as the share page writes it") {
  CheckHarness harness(Service::Tianyi);
  const std::string id = harness.ShareId(1);
  harness.Server().Set(Service::Tianyi, id, ShareState::Alive);
  harness.Check(id, "ab12");
  harness.Check(id);
  const std::vector<testsupport::ShareRequest> requests = harness.Server().Requests();
  REQUIRE(requests.size() == 2);
  CHECK(requests[0].shareId == id);
  CHECK(requests[0].code == "ab12");
  CHECK(requests[0].request.target.find("shareCode=" + id + "%EF%BC%88") != std::string::npos);
  CHECK(requests[1].request.target.find("shareCode=" + id) != std::string::npos);
  CHECK(requests[1].code.empty());
  CHECK(requests[0].request.Header("Sign-Type") == "1");
  // Each request asks past any cache with a number of its own.
  CHECK(requests[0].request.target.substr(0, requests[0].request.target.find('&')) !=
        requests[1].request.target.substr(0, requests[1].request.target.find('&')));
}

}  // namespace
