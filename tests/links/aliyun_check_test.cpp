#include "doctest.h"
#include "tests/links/service_check_harness.h"

namespace {

using namespace linktests;

TEST_CASE("阿里云盘 check: each answer of the anonymous share call reads as its state") {
  CheckHarness harness(Service::Aliyun);
  harness.Run({
      {.what = "a live share", .share = As(ShareState::Alive), .state = LinkState::Alive, .named = true},
      {.what = "a share with a code, the link without one", .share = As(ShareState::NeedsCode),
       .state = LinkState::NeedsCode, .named = true},
      {.what = "a share with a code the link brings (the call cannot test it)", .share = As(ShareState::NeedsCode),
       .linkCode = "ab12", .state = LinkState::Alive, .named = true},
      {.what = "cancelled by its creator", .share = As(ShareState::Cancelled), .state = LinkState::Dead,
       .dead = DeadKind::Cancelled, .message = "share_link is cancelled by the creator"},
      {.what = "forbidden", .share = As(ShareState::Violating), .state = LinkState::Dead, .dead = DeadKind::Violating},
      {.what = "expired", .share = As(ShareState::Expired), .state = LinkState::Dead, .dead = DeadKind::Expired},
      {.what = "not found (404)", .share = As(ShareState::NotFound), .state = LinkState::Dead,
       .dead = DeadKind::NotFound},
      {.what = "no files in it", .share = As(ShareState::Empty), .state = LinkState::Dead, .dead = DeadKind::Empty},
      {.what = "429 with x-retry-after", .share = As(ShareState::RateLimited), .state = LinkState::Unknown,
       .unknown = UnknownReason::RateLimited, .message = "请求过快"},
      {.what = "a burst's flow control (400 ParamFlowException)",
       .share = RawAnswer(JsonAnswer(400, R"({"code":"ParamFlowException","message":"ParamFlowException"})")),
       .state = LinkState::Unknown, .unknown = UnknownReason::RateLimited},
      {.what = "a verification page", .share = As(ShareState::Captcha), .state = LinkState::Unknown,
       .unknown = UnknownReason::Captcha},
      {.what = "an error code no rule names",
       .share = RawAnswer(JsonAnswer(400, R"({"code":"ShareLinkTokenInvalid","message":"token invalid"})")),
       .state = LinkState::Unknown, .unknown = UnknownReason::Unrecognised},
      {.what = "a protected share listing nothing is not called empty",
       .share = RawAnswer(JsonAnswer(200, R"({"share_name":"x","file_count":0,"has_pwd":true,"file_infos":[]})")),
       .state = LinkState::NeedsCode},
  });
}

TEST_CASE("阿里云盘 check: hostile answers read as unknown") {
  CheckHarness harness(Service::Aliyun);
  harness.Run(HostileCases());
}

TEST_CASE("阿里云盘 check: one anonymous POST with the share id in the address and the body") {
  CheckHarness harness(Service::Aliyun);
  const std::string id = harness.ShareId(1);
  harness.Server().Set(Service::Aliyun, id, ShareState::Alive);
  harness.Check(id);
  const std::vector<testsupport::ShareRequest> requests = harness.Server().Requests();
  REQUIRE(requests.size() == 1);
  const testsupport::HttpRequestRecord& request = requests[0].request;
  CHECK(request.method == "POST");
  CHECK(request.target.find("share_id=" + id) != std::string::npos);
  CHECK(request.body == "{\"share_id\":\"" + id + "\"}");
  CHECK(request.Header("x-canary") == "client=web,app=share,version=v2.3.1");
  CHECK(request.Header("Referer") == "https://www.alipan.com/");
  CHECK(request.Header("Cookie").empty());
  CHECK(request.Header("Authorization").empty());
}

}  // namespace
