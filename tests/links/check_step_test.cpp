/*
 * Runs single steps of a rules section through links::RunStep against a LocalHttpServer and checks
 * how the answers are read and what was sent. The rules come from text, a WebCheckFetcher replaces
 * their host with the server's address, and a StepResult brings back the outcome, the verdict and
 * the raw answer. Cookies travel between steps in a string that the caller owns, so the order of
 * the steps matters there. Other cases cover transport that fails, a fetcher that was stopped and
 * the text helpers, which need no server.
 */
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "doctest.h"
#include "links/check_rules.h"
#include "tests/support/local_http_server.h"

using links::CheckRules;
using links::LinkState;
using links::Outcome;
using links::UnknownReason;
using testsupport::HttpReply;
using testsupport::HttpRequestRecord;
using testsupport::LocalHttpServer;

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Rules of a made-up service whose host is pointed at the test's server.
CheckRules RulesOf(const char8_t* section) {
  const links::CheckRulesSet set = links::ReadCheckRulesOnly(Utf8(section));
  REQUIRE(set.problems.empty());
  REQUIRE(set.services.size() == 1);
  // Returned by value, since the set ends with this function. The two checks above keep
  // services[0] from being read when the section was left out for a problem.
  return set.services[0];
}

// The & binds tighter than the |, so alive means errno 0 together with a list, or else the words
// on a page. Empty and alive part on the list alone: json:list does not hold for [], so errno 0
// with an empty list reads as Empty. The sources of name and message are tried from left to right,
// which is how a body without show_msg gets its message from errmsg.
constexpr char8_t kShareRules[] =
    u8"[百度网盘]\n"
    u8"info.address = https://api.share.test/info?id={id}\n"
    u8"info.ratelimited = json:errno=-62\n"
    u8"info.captcha = location=passport\n"
    u8"info.cancelled = text=已经被取消\n"
    u8"info.notfound = json:errno=105|status=404\n"
    u8"info.empty = json:errno=0&!json:list\n"
    u8"info.code = json:errno=-12\n"
    u8"info.alive = json:errno=0&json:list|text=过期时间：\n"
    u8"info.name = json:title|between=<h1>...</h1>\n"
    u8"info.message = json:show_msg|json:errmsg\n";

}  // namespace

TEST_CASE("a step's answer reads as the first outcome in the fixed order, and what is not understood is 未知") {
  struct Case {
    int status;
    const char8_t* body;
    const char* extraHeaders;
    Outcome outcome;
    LinkState state;
    const char* name;
    // What the verdict should say. In the rows where no outcome matches it is the status, such as
    // HTTP 302.
    const char* message;
  };
  // The body cut off after [1 shows that JSON counts only when it is whole: errno 0 stands at its
  // start and still nothing matches. In the row with a list title, the share is alive because
  // `list` is there, but its name stays empty since [1,2] is no plain value.
  const Case cases[] = {
      {200, u8"{\"errno\":0,\"title\":\"电影合集\",\"list\":[{\"n\":1}]}", "", Outcome::Alive, LinkState::Alive,
       "电影合集", ""},
      {200, u8"<h1>片名</h1>过期时间：永久", "", Outcome::Alive, LinkState::Alive, "片名", ""},
      {200, u8"{\"errno\":0,\"list\":[]}", "", Outcome::Empty, LinkState::Dead, "", ""},
      {200, u8"{\"errno\":-12,\"errmsg\":\"需要提取码\"}", "", Outcome::NeedsCode, LinkState::NeedsCode, "",
       "需要提取码"},
      {200, u8"{\"errno\":105,\"show_msg\":\"啊哦，链接出错了\"}", "", Outcome::NotFound, LinkState::Dead, "",
       "啊哦，链接出错了"},
      {404, u8"", "", Outcome::NotFound, LinkState::Dead, "", ""},
      // A dead text beats the alive one on the same page.
      {200, u8"过期时间：永久 分享的文件已经被取消了", "", Outcome::Cancelled, LinkState::Dead, "", ""},
      {200, u8"{\"errno\":-62}", "", Outcome::RateLimited, LinkState::Unknown, "", ""},
      // 429 is a rate limit whatever the body says.
      {429, u8"{\"errno\":0,\"list\":[1]}", "x-retry-after: 1500\r\n", Outcome::RateLimited, LinkState::Unknown, "", ""},
      {302, u8"", "Location: https://passport.share.test/verify\r\n", Outcome::Captcha, LinkState::Unknown, "", ""},
      {302, u8"", "Location: https://elsewhere.test/\r\n", Outcome::None, LinkState::Unknown, "", "HTTP 302"},
      {200, u8"{\"errno\":0,\"list\":[1", "", Outcome::None, LinkState::Unknown, "", "HTTP 200"},
      {200, u8"", "", Outcome::None, LinkState::Unknown, "", "HTTP 200"},
      {200, u8"<script>var arg1='3F2A';acw_sc__v2</script>", "", Outcome::None, LinkState::Unknown, "", "HTTP 200"},
      {500, u8"{\"errno\":\"x\"}", "", Outcome::None, LinkState::Unknown, "", "HTTP 500"},
      {200, u8"{\"errno\":0,\"title\":[1,2],\"list\":{\"a\":1}}", "", Outcome::Alive, LinkState::Alive, "", ""},
      {200, u8"[1,2,3]", "", Outcome::None, LinkState::Unknown, "", "HTTP 200"},
  };
  const CheckRules rules = RulesOf(kShareRules);
  for (const Case& item : cases) {
    const std::string body = Utf8(item.body);
    CAPTURE(body);
    // Each row has a server of its own, so the count of one request below covers this row alone
    // and would show a redirect that was followed. The handler refers to body and item, which both
    // outlive the server.
    LocalHttpServer server([&](const HttpRequestRecord&) {
      return HttpReply{LocalHttpServer::Response(item.status, body, item.extraHeaders, "application/json")};
    });
    // The rules keep their https address; the replacement turns it into plain http to the local
    // server, and the path and query stay.
    links::WebCheckFetcher fetcher({{"api.share.test", server.HostAndPort()}});
    const links::StepResult result = links::RunStep(rules, "info", {{"id", "1AbC"}}, fetcher);
    CHECK(result.outcome == item.outcome);
    CHECK(result.verdict.state == item.state);
    CHECK(result.verdict.shareName == item.name);
    CHECK(result.verdict.message == item.message);
    REQUIRE(server.Requests().size() == 1);
    CHECK(server.Requests()[0].target == "/info?id=1AbC");
  }
}

TEST_CASE("the request is built from the rules, with the check's own cookies and no redirect followed") {
  // The outcomes next and ratelimited ask about the same cookie in opposite ways, so an answer can
  // match just one of them.
  const CheckRules rules = RulesOf(
      u8"[百度网盘]\n"
      u8"verify.address = https://pan.share.test/verify?surl={short}&t={time}\n"
      u8"verify.method = POST\n"
      u8"verify.body = pwd={code}&vcode=\n"
      u8"verify.header = Referer: https://pan.share.test/s/{id}\n"
      u8"verify.header = Content-Type: application/x-www-form-urlencoded\n"
      u8"verify.next = cookie=BDCLND\n"
      u8"verify.ratelimited = !cookie=BDCLND\n"
      u8"list.address = https://pan.share.test/list?shorturl={short}\n"
      u8"list.alive = status=200\n");
  // If the redirect were followed, /elsewhere would reach this handler as a third request and the
  // count of 2 below would fail.
  LocalHttpServer server([](const HttpRequestRecord& request) {
    if (request.target.starts_with("/verify"))
      return HttpReply{LocalHttpServer::Response(302, "", "Location: /elsewhere\r\nSet-Cookie: BDCLND=abc%2F; path=/\r\n")};
    return HttpReply{LocalHttpServer::Response(200, "{}")};
  });
  // An empty host in a replacement stands for any host, so pan.share.test needs no entry of its
  // own.
  links::WebCheckFetcher fetcher({{"", server.HostAndPort()}});
  // RunStep sends what this string holds and adds the cookies that the answer sets, so the same
  // string has to go to both steps. Without it the list would lack the BDCLND that the verify
  // brought.
  std::string cookies = "BAIDUID=1";
  const links::Vars vars = {{"id", "1AbC"}, {"short", "AbC"}, {"code", "ab12"}, {"time", "17"}};
  const links::StepResult verify = links::RunStep(rules, "verify", vars, fetcher, &cookies);
  CHECK(verify.outcome == Outcome::Next);
  CHECK(verify.answer.status == 302);
  // The location comes back as the server wrote it, not resolved into a full address.
  CHECK(verify.answer.location == "/elsewhere");
  CHECK(cookies.find("BDCLND=abc%2F") != std::string::npos);
  CHECK(cookies.find("BAIDUID=1") != std::string::npos);
  const links::StepResult list = links::RunStep(rules, "list", vars, fetcher, &cookies);
  CHECK(list.outcome == Outcome::Alive);

  const std::vector<HttpRequestRecord> requests = server.Requests();
  REQUIRE(requests.size() == 2);
  CHECK(requests[0].method == "POST");
  CHECK(requests[0].target == "/verify?surl=AbC&t=17");
  CHECK(requests[0].body == "pwd=ab12&vcode=");
  CHECK(requests[0].Header("Referer") == "https://pan.share.test/s/1AbC");
  CHECK(requests[0].Header("Content-Type") == "application/x-www-form-urlencoded");
  // An exact match: BDCLND comes with the answer to this request, so the request itself can carry
  // only what the string held before.
  CHECK(requests[0].Header("Cookie") == "BAIDUID=1");
  CHECK(requests[1].target == "/list?shorturl=AbC");
  CHECK(requests[1].Header("Cookie").find("BDCLND=abc%2F") != std::string::npos);

  // A check without cookies of its own sends none: WinINet's store is not used.
  const links::StepResult again = links::RunStep(rules, "list", vars, fetcher);
  CHECK(again.outcome == Outcome::Alive);
  // The server goes on recording through the whole case, so back() is the request just made.
  CHECK(server.Requests().back().Header("Cookie").empty());
}

TEST_CASE("no answer is 未知·网络错误: a dropped connection, a slow server, a body past the bound, a closed port") {
  const CheckRules rules = RulesOf(u8"[百度网盘]\ninfo.address = https://api.share.test/info\ninfo.alive = status=200\n");
  // The program's own limits, shortened so that the rows fail quickly. The bound of 64 << 10 is
  // 65536 bytes, and the "huge" row declares 1 << 20, sixteen times as much.
  web::RequestLimits limits = links::CheckRequestLimits();
  limits.receiveTimeoutMs = 500;
  limits.responseTimeoutMs = 1000;
  limits.maxBodyBytes = 64 << 10;
  struct Case {
    const char* what;
    std::function<HttpReply()> reply;
  };
  // The "dropped" row sends status 200, promises 100 bytes and delivers 3. The rule status=200
  // would match it, so the expected Unknown shows that an answer which is not whole is not held
  // against the rules at all.
  const Case cases[] = {
      {"dropped", [] { return HttpReply{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc", true}; }},
      {"slow", [] { return LocalHttpServer::DeclaredFiller(1000, 10, 400); }},
      {"huge", [] { return LocalHttpServer::DeclaredFiller(1 << 20, 4096, 0); }},
      {"garbage", [] { return HttpReply{"not http at all\r\n\r\n", true}; }},
  };
  for (const Case& item : cases) {
    const std::string what = item.what;
    CAPTURE(what);
    LocalHttpServer server([&](const HttpRequestRecord&) { return item.reply(); });
    links::WebCheckFetcher fetcher({{"", server.HostAndPort()}}, limits);
    const links::StepResult result = links::RunStep(rules, "info", {}, fetcher);
    CHECK(result.verdict.state == LinkState::Unknown);
    CHECK(result.verdict.unknown == UnknownReason::Network);
  }
  // The server in the block exists only to obtain a port. Its address is copied out before the
  // block ends and closes it, which leaves an address where nothing listens.
  std::string closedPort;
  {
    LocalHttpServer gone([](const HttpRequestRecord&) { return HttpReply{}; });
    closedPort = gone.HostAndPort();
  }
  links::WebCheckFetcher fetcher({{"", closedPort}}, limits);
  CHECK(links::RunStep(rules, "info", {}, fetcher).verdict.unknown == UnknownReason::Network);
  // A step the rules lack asks nothing and cannot say.
  CHECK(links::RunStep(rules, "detail", {}, fetcher).verdict.unknown == UnknownReason::Unrecognised);
}

TEST_CASE("a fetcher told to stop asks nothing") {
  const CheckRules rules = RulesOf(u8"[百度网盘]\ninfo.address = https://api.share.test/info\ninfo.alive = status=200\n");
  LocalHttpServer server([](const HttpRequestRecord&) { return HttpReply{LocalHttpServer::Response(200, "ok")}; });
  // The flag is set before the fetcher exists. The fetcher gets its address, so the flag is
  // declared first and outlives it.
  std::atomic<bool> stop = true;
  links::WebCheckFetcher fetcher({{"", server.HostAndPort()}}, links::CheckRequestLimits(), &stop);
  // Being stopped reads as Network, the same as any other answer that did not come.
  CHECK(links::RunStep(rules, "info", {}, fetcher).verdict.unknown == UnknownReason::Network);
  CHECK(server.Requests().empty());
}

TEST_CASE("placeholders, host replacement and JSON values") {
  // {none} has no value and turns into nothing, and "x y" goes in as it is, without
  // percent-encoding.
  CHECK(links::FillPlaceholders("a={id}&b={code}&c={none}", {{"id", "1"}, {"code", "x y"}}) == "a=1&b=x y&c=");
  // The braces of the JSON around it are kept; {id} alone is replaced.
  CHECK(links::FillPlaceholders("{\"pwd_id\":\"{id}\",\"x\":{\"y\":1}}", {{"id", "7"}}) ==
        "{\"pwd_id\":\"7\",\"x\":{\"y\":1}}");
  // Without its closing brace the text stays as it is, though id has a value.
  CHECK(links::FillPlaceholders("{id", {{"id", "7"}}) == "{id");

  const links::HostReplacements replacements = {{"a.test", "127.0.0.1:1"}, {"", "127.0.0.1:2"}};
  // The host matches regardless of case and of the port 443, and the a.test entry is taken
  // although the empty one would fit as well. The scheme becomes http, while path, query and
  // fragment stay.
  CHECK(links::ReplacedAddress("https://A.test:443/x?y#z", replacements) == "http://127.0.0.1:1/x?y#z");
  CHECK(links::ReplacedAddress("https://b.test", replacements) == "http://127.0.0.1:2");
  // With no matching entry the address comes back unchanged, https included.
  CHECK(links::ReplacedAddress("https://b.test/x", {{"a.test", "127.0.0.1:1"}}) == "https://b.test/x");

  const std::string body = "{\"data\":{\"list\":[{\"n\":\"a\"},{\"n\":2}],\"ok\":true,\"none\":null}}";
  // A path is split at its dots, and a number picks an array element counted from 0. Numbers and
  // booleans come back as text.
  CHECK(links::JsonValueAt(body, "data.list.0.n") == "a");
  CHECK(links::JsonValueAt(body, "data.list.1.n") == "2");
  CHECK(links::JsonValueAt(body, "data.ok") == "true");
  // Empty text stands for everything without a plain value: null, an index past the end, a name
  // applied to an array and JSON that does not parse. A caller cannot tell these apart.
  CHECK(links::JsonValueAt(body, "data.none").empty());
  CHECK(links::JsonValueAt(body, "data.list.9.n").empty());
  CHECK(links::JsonValueAt(body, "data.list.x").empty());
  CHECK(links::JsonValueAt("{\"a\":", "a").empty());
  // A reader that went one call deeper for each of the 100000 brackets could run out of stack
  // here, so nesting has to be bounded.
  CHECK(links::JsonValueAt(std::string(100000, '['), "a").empty());
}
