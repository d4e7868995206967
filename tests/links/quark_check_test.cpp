#include "doctest.h"
#include "tests/links/service_check_harness.h"

namespace {

using namespace linktests;

TEST_CASE("夸克网盘 check: token then detail, each answer read as its state") {
  CheckHarness harness(Service::Quark);
  harness.Run({
      {.what = "a live share", .share = As(ShareState::Alive), .state = LinkState::Alive, .named = true},
      {.what = "a share with a code, the link without one", .share = As(ShareState::NeedsCode),
       .state = LinkState::NeedsCode, .message = "需要提取码"},
      {.what = "a wrong code", .share = As(ShareState::NeedsCode), .linkCode = "zz99", .state = LinkState::NeedsCode,
       .message = "提取码错误"},
      {.what = "the right code", .share = As(ShareState::NeedsCode), .linkCode = "ab12", .state = LinkState::Alive,
       .named = true},
      {.what = "cancelled", .share = As(ShareState::Cancelled), .state = LinkState::Dead, .dead = DeadKind::Cancelled,
       .message = "分享已取消"},
      {.what = "expired", .share = As(ShareState::Expired), .state = LinkState::Dead, .dead = DeadKind::Expired},
      {.what = "not found (404)", .share = As(ShareState::NotFound), .state = LinkState::Dead,
       .dead = DeadKind::NotFound},
      {.what = "not found, said with a 200",
       .share = RawAnswer(JsonAnswer(200, R"({"status":404,"code":41006,"message":"分享不存在","data":null})")),
       .state = LinkState::Dead, .dead = DeadKind::NotFound},
      {.what = "status 3 with violating files", .share = As(ShareState::Violating), .state = LinkState::Dead,
       .dead = DeadKind::Violating, .named = true},
      {.what = "status 3 without violating files is alive",
       .share = RawAnswer(JsonAnswer(200, R"({"status":200,"code":0,"message":"ok","data":{"share":{"title":"t",)"
                                          R"("status":3,"partial_violation":false},"list":[{"fid":"1"}]}})"),
                          "detail"),
       .state = LinkState::Alive},
      {.what = "a detail saying the share has expired",
       .share = RawAnswer(JsonAnswer(200, R"({"status":200,"code":0,"message":"ok","data":{"share":{"status":1},)"
                                          R"("list":[{"fid":"1"}],"is_expire":true}})"),
                          "detail"),
       .state = LinkState::Dead, .dead = DeadKind::Expired},
      {.what = "a token and an empty file list", .share = As(ShareState::Empty), .state = LinkState::Dead,
       .dead = DeadKind::Empty},
      {.what = "429", .share = As(ShareState::RateLimited), .state = LinkState::Unknown,
       .unknown = UnknownReason::RateLimited},
      {.what = "a verification page", .share = As(ShareState::Captcha), .state = LinkState::Unknown,
       .unknown = UnknownReason::Captcha},
      {.what = "an error code no rule names",
       .share = RawAnswer(JsonAnswer(400, R"({"status":400,"code":41099,"message":"新的错误"})")),
       .state = LinkState::Unknown, .unknown = UnknownReason::Unrecognised, .message = "新的错误"},
      {.what = "a detail whose share status no rule names",
       .share = RawAnswer(JsonAnswer(200, R"({"status":200,"code":0,"data":{"share":{"status":9},"list":[{"fid":"1"}]}})"),
                          "detail"),
       .state = LinkState::Unknown},
  });
}

TEST_CASE("夸克网盘 check: hostile answers read as unknown, at the token and at the detail") {
  CheckHarness harness(Service::Quark);
  harness.Run(HostileCases());
  harness.Run(HostileCases("detail"));
}

TEST_CASE("夸克网盘 check: the token carries the code, the detail the token's stoken") {
  CheckHarness harness(Service::Quark);
  const std::string id = harness.ShareId(1);
  harness.Server().Set(Service::Quark, id, ShareState::NeedsCode);
  CHECK(harness.Check(id, "ab12").state == LinkState::Alive);
  const std::vector<testsupport::ShareRequest> requests = harness.Server().Requests();
  REQUIRE(requests.size() == 2);
  CHECK(requests[0].step == "token");
  CHECK(requests[0].request.method == "POST");
  CHECK(requests[0].request.body.find("\"pwd_id\":\"" + id + "\",\"passcode\":\"ab12\"") != std::string::npos);
  CHECK(requests[0].request.Header("Origin") == "https://pan.quark.cn");
  CHECK(requests[1].step == "detail");
  // The stand-in's stoken ends in "+/=", which an address must carry encoded.
  CHECK(requests[1].request.target.find("stoken=st" + id + "%2B%2F%3D") != std::string::npos);
  CHECK(requests[1].request.Header("Cookie").empty());
}

}  // namespace
