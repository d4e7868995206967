#include "doctest.h"
#include "tests/links/service_check_harness.h"

namespace {

using namespace linktests;

TEST_CASE("115网盘 check: share_state decides before the file list does") {
  CheckHarness harness(Service::Pan115);
  harness.Run({
      {.what = "a live share", .share = As(ShareState::Alive), .state = LinkState::Alive, .named = true},
      {.what = "expired, its files still listed", .share = As(ShareState::Expired), .state = LinkState::Dead,
       .dead = DeadKind::Expired, .message = "链接已过期"},
      {.what = "a share state no rule names, with a reason",
       .share = RawAnswer(JsonAnswer(200, R"({"state":true,"errno":0,"data":{"shareinfo":{"share_title":"t",)"
                                          R"("share_state":"4","forbid_reason":"涉嫌违规"},"list":[{"n":"a"}]}})")),
       .state = LinkState::Dead, .dead = DeadKind::Violating, .message = "涉嫌违规"},
      {.what = "expired, share_state written as a number",
       .share = RawAnswer(JsonAnswer(200, R"({"state":true,"errno":0,"data":{"shareinfo":{"share_title":"t",)"
                                          R"("share_state":7,"forbid_reason":"链接已过期"},"list":[{"n":"a"}]}})")),
       .state = LinkState::Dead, .dead = DeadKind::Expired},
      {.what = "live and listing nothing", .share = As(ShareState::Empty), .state = LinkState::Dead,
       .dead = DeadKind::Empty},
      {.what = "an access code wanted, the link without one", .share = As(ShareState::NeedsCode),
       .state = LinkState::NeedsCode, .message = "访问码"},
      {.what = "a wrong access code", .share = As(ShareState::NeedsCode), .linkCode = "zz99",
       .state = LinkState::NeedsCode},
      {.what = "the right access code", .share = As(ShareState::NeedsCode), .linkCode = "ab12",
       .state = LinkState::Alive, .named = true},
      {.what = "cancelled", .share = As(ShareState::Cancelled), .state = LinkState::Dead, .dead = DeadKind::Cancelled},
      {.what = "not found", .share = As(ShareState::NotFound), .state = LinkState::Dead, .dead = DeadKind::NotFound},
      {.what = "errno 990009", .share = As(ShareState::RateLimited), .state = LinkState::Unknown,
       .unknown = UnknownReason::RateLimited},
      {.what = "a verification page", .share = As(ShareState::Captcha), .state = LinkState::Unknown,
       .unknown = UnknownReason::Captcha},
      {.what = "a refusal no rule names",
       .share = RawAnswer(JsonAnswer(200, R"({"state":false,"error":"系统繁忙","errno":50000})")),
       .state = LinkState::Unknown, .unknown = UnknownReason::Unrecognised, .message = "系统繁忙"},
  });
}

TEST_CASE("115网盘 check: hostile answers read as unknown") {
  CheckHarness harness(Service::Pan115);
  harness.Run(HostileCases());
}

TEST_CASE("115网盘 check: the snapshot is asked with the access code, as the page's own script asks") {
  CheckHarness harness(Service::Pan115);
  const std::string id = harness.ShareId(1);
  harness.Server().Set(Service::Pan115, id, ShareState::Alive);
  harness.Check(id, "ab12");
  const std::vector<testsupport::ShareRequest> requests = harness.Server().Requests();
  REQUIRE(requests.size() == 1);
  CHECK(requests[0].shareId == id);
  CHECK(requests[0].code == "ab12");
  CHECK(requests[0].request.Header("X-Requested-With") == "XMLHttpRequest");
  CHECK(requests[0].request.Header("Referer") == "https://115cdn.com/s/" + id + "?password=ab12&");
}

}  // namespace
