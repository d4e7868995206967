#include "doctest.h"
#include "tests/links/service_check_harness.h"

namespace {

using namespace linktests;

TEST_CASE("UC网盘 check: each answer of the detail call reads as its state") {
  CheckHarness harness(Service::Uc);
  harness.Run({
      {.what = "a live share", .share = As(ShareState::Alive), .state = LinkState::Alive, .named = true},
      {.what = "a share with a code, the link without one", .share = As(ShareState::NeedsCode),
       .state = LinkState::NeedsCode, .message = "需要提取码"},
      {.what = "a wrong code", .share = As(ShareState::NeedsCode), .linkCode = "zz99", .state = LinkState::NeedsCode},
      {.what = "the right code", .share = As(ShareState::NeedsCode), .linkCode = "ab12", .state = LinkState::Alive,
       .named = true},
      {.what = "cancelled", .share = As(ShareState::Cancelled), .state = LinkState::Dead, .dead = DeadKind::Cancelled},
      {.what = "expired", .share = As(ShareState::Expired), .state = LinkState::Dead, .dead = DeadKind::Expired},
      {.what = "violating", .share = As(ShareState::Violating), .state = LinkState::Dead, .dead = DeadKind::Violating,
       .message = "违规"},
      {.what = "not found (404)", .share = As(ShareState::NotFound), .state = LinkState::Dead,
       .dead = DeadKind::NotFound},
      {.what = "an empty file list", .share = As(ShareState::Empty), .state = LinkState::Dead, .dead = DeadKind::Empty},
      {.what = "429", .share = As(ShareState::RateLimited), .state = LinkState::Unknown,
       .unknown = UnknownReason::RateLimited},
      {.what = "a verification page", .share = As(ShareState::Captcha), .state = LinkState::Unknown,
       .unknown = UnknownReason::Captcha},
      {.what = "a 400 no rule names (not dead for being a 400)",
       .share = RawAnswer(JsonAnswer(400, R"({"status":400,"code":40001,"message":"bad request"})")),
       .state = LinkState::Unknown, .unknown = UnknownReason::Unrecognised},
  });
}

TEST_CASE("UC网盘 check: hostile answers read as unknown") {
  CheckHarness harness(Service::Uc);
  harness.Run(HostileCases());
}

TEST_CASE("UC网盘 check: one POST with the share id and the code in its body") {
  CheckHarness harness(Service::Uc);
  const std::string id = harness.ShareId(1);
  harness.Server().Set(Service::Uc, id, ShareState::Alive);
  harness.Check(id, "ab12");
  const std::vector<testsupport::ShareRequest> requests = harness.Server().Requests();
  REQUIRE(requests.size() == 1);
  CHECK(requests[0].request.method == "POST");
  CHECK(requests[0].request.target.find("pr=UCBrowser") != std::string::npos);
  CHECK(requests[0].request.body.starts_with("{\"pwd_id\":\"" + id + "\",\"passcode\":\"ab12\","));
  CHECK(requests[0].request.Header("Referer") == "https://drive.uc.cn/");
}

}  // namespace
