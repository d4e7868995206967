#include "doctest.h"
#include "tests/links/service_check_harness.h"

namespace {

using namespace linktests;

// The share page answering `raw`, after a list errno no rule names.
testsupport::ShareEntry PageAnswer(std::string raw) {
  testsupport::ShareEntry entry = RawAnswer(std::move(raw), "page");
  // The steps other than the page answer as for a cancelled share, and that is what leads the
  // check on to the page. If the list gave a plain verdict, the raw page would not be asked for
  // and the row would test nothing.
  entry.elsewhere = ShareState::Cancelled;
  return entry;
}

TEST_CASE("百度网盘 check: verify, list and page answers read as their states") {
  CheckHarness harness(Service::Baidu);
  harness.Run({
      {.what = "a live share", .share = As(ShareState::Alive), .state = LinkState::Alive, .named = true},
      {.what = "a live share, the link bringing a code it does not need", .share = As(ShareState::Alive),
       .linkCode = "ab12", .state = LinkState::Alive, .named = true},
      {.what = "a code wanted, the link without one (list -12)", .share = As(ShareState::NeedsCode),
       .state = LinkState::NeedsCode},
      {.what = "a wrong code (verify -9)", .share = As(ShareState::NeedsCode), .linkCode = "zz99",
       .state = LinkState::NeedsCode},
      {.what = "the right code", .share = As(ShareState::NeedsCode), .linkCode = "ab12", .state = LinkState::Alive,
       .named = true},
      {.what = "expired (list -8)", .share = As(ShareState::Expired), .state = LinkState::Dead,
       .dead = DeadKind::Expired},
      {.what = "not found (list 105)", .share = As(ShareState::NotFound), .state = LinkState::Dead,
       .dead = DeadKind::NotFound},
      {.what = "cancelled: the page says so", .share = As(ShareState::Cancelled), .state = LinkState::Dead,
       .dead = DeadKind::Cancelled, .message = "分享的文件已经被取消了"},
      {.what = "violating: the page says so", .share = As(ShareState::Violating), .state = LinkState::Dead,
       .dead = DeadKind::Violating},
      {.what = "too many visits (list -62)", .share = As(ShareState::RateLimited), .state = LinkState::Unknown,
       .unknown = UnknownReason::RateLimited},
      {.what = "too many visits at the verify (-62)", .share = As(ShareState::RateLimited), .linkCode = "ab12",
       .state = LinkState::Unknown, .unknown = UnknownReason::RateLimited},
      {.what = "429", .share = RawAnswer(JsonAnswer(429, R"({"errno":-62})")), .state = LinkState::Unknown,
       .unknown = UnknownReason::RateLimited},
      {.what = "a redirect to passport.baidu.com", .share = As(ShareState::Captcha), .state = LinkState::Unknown,
       .unknown = UnknownReason::Captcha},
      {.what = "a list errno no rule names and a page without known words",
       .share = RawAnswer(JsonAnswer(200, R"({"errno":-21,"request_id":8})"), "list"),
       .state = LinkState::Unknown, .unknown = UnknownReason::Unrecognised},
      {.what = "the page redirects to the 404 page", .share = PageAnswer(testsupport::LocalHttpServer::Response(
                                                         302, "", "Location: https://pan.baidu.com/error/404.html")),
       .state = LinkState::Dead, .dead = DeadKind::NotFound},
  });
}

TEST_CASE("百度网盘 check: hostile answers read as unknown, at the list and at the page") {
  CheckHarness harness(Service::Baidu);
  harness.Run(HostileCases());
  // The page is asked only after a list errno no rule names, as for a cancelled share.
  std::vector<CheckCase> atPage = HostileCases("page");
  // The rows are taken by reference, because the change has to land in atPage itself before Run
  // reads it.
  for (CheckCase& row : atPage) row.share.elsewhere = ShareState::Cancelled;
  harness.Run(atPage);
}

TEST_CASE("百度网盘 check: the verify's randsk goes with the list as BDCLND; the short url drops the 1") {
  CheckHarness harness(Service::Baidu);
  const std::string id = harness.ShareId(1);
  // The share wants a code, so the Alive verdict on the next line means that ab12 was taken and
  // the list read after it.
  harness.Server().Set(Service::Baidu, id, ShareState::NeedsCode);
  CHECK(harness.Check(id, "ab12").state == LinkState::Alive);
  const std::vector<testsupport::ShareRequest> requests = harness.Server().Requests();
  // REQUIRE ends the case on a wrong count, so the indexing below cannot run past the vector.
  REQUIRE(requests.size() == 2);
  CHECK(requests[0].step == "verify");
  CHECK(requests[0].request.method == "POST");
  // The id goes out without its first character: 1AbC would be sent as AbC. The & in the searched
  // text marks the end of the value, so a longer one does not pass.
  CHECK(requests[0].request.target.find("surl=" + id.substr(1) + "&") != std::string::npos);
  CHECK(requests[0].request.body == "pwd=ab12&vcode=&vcode_str=");
  // The check starts without cookies, so the BDCLND of the second request has to come from the
  // verify's answer.
  CHECK(requests[0].request.Header("Cookie").empty());
  CHECK(requests[1].step == "list");
  CHECK(requests[1].request.target.find("shorturl=" + id.substr(1) + "&") != std::string::npos);
  // The value is looked for still percent-encoded. For an id 1AbC the text is BDCLND=rk1AbC%2Fz,
  // and a slash decoded on the way would fail here.
  CHECK(requests[1].cookies.find("BDCLND=rk" + id + "%2Fz") != std::string::npos);
}

TEST_CASE("百度网盘 check: a randsk without a cookie of its own still goes with the list; one that is no cookie value does not") {
  struct Case {
    const char* what;
    std::string randsk;  // as the JSON text writes it
    // Whether the list request should carry a BDCLND cookie made from randsk.
    bool sent;
  };
  // The second row's literal holds a backslash before r and n, which a JSON reader turns into a
  // real line break; put into a header as it is, it would begin a header line of its own. In the
  // third row the semicolon would end the BDCLND pair and start another cookie.
  for (const Case& row : {Case{"a plain randsk", "rk%2FAbC", true}, Case{"a randsk with a line break", "rk\\r\\nX-Evil: 1", false},
                          Case{"a randsk with a second cookie", "rk; a=1", false}}) {
    CAPTURE(std::string(row.what));
    CheckHarness harness(Service::Baidu);
    const std::string id = harness.ShareId(1);
    harness.Server().Set(Service::Baidu, id,
                         RawAnswer(JsonAnswer(200, ("{\"errno\":0,\"request_id\":7,\"randsk\":\"" + row.randsk + "\"}").c_str()),
                                   "verify"));
    harness.Check(id, "ab12");
    const std::vector<testsupport::ShareRequest> requests = harness.Server().Requests();
    // Two requests in each row: a randsk that is not passed on does not keep the check from asking
    // for the list.
    REQUIRE(requests.size() == 2);
    CHECK(requests[1].step == "list");
    const std::string cookie = requests[1].request.Header("Cookie");
    // Comparing the search result with row.sent fails the row both when the cookie is missing and
    // when it is there unwanted.
    CHECK((cookie.find("BDCLND=") != std::string::npos) == row.sent);
    if (row.sent) CHECK(cookie.find("BDCLND=rk%2FAbC") != std::string::npos);
    // X-Evil is looked for in both places where it could land, inside the cookie's value and as a
    // header of its own.
    CHECK(cookie.find("X-Evil") == std::string::npos);
    CHECK(requests[1].request.Header("X-Evil").empty());
  }
}

TEST_CASE("百度网盘 check: without a code, one list request and no verify") {
  CheckHarness harness(Service::Baidu);
  const std::string id = harness.ShareId(1);
  harness.Server().Set(Service::Baidu, id, ShareState::Alive);
  harness.Check(id);
  const std::vector<testsupport::ShareRequest> requests = harness.Server().Requests();
  REQUIRE(requests.size() == 1);
  CHECK(requests[0].step == "list");
  CHECK(requests[0].request.Header("Cookie").empty());
}

}  // namespace
