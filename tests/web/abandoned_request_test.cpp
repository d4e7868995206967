#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "doctest.h"
#include "tests/support/local_http_server.h"
#include "web/web_request.h"

using testsupport::ConnectionEnd;
using testsupport::HttpReply;
using testsupport::HttpRequestRecord;
using testsupport::LocalHttpServer;

namespace {

constexpr uint64_t kTwoGiB = uint64_t{2} << 30;
constexpr size_t kMiB = size_t{1} << 20;

// Declares 2 GiB, sends 1 MB, then nothing for 3 s before going on as fast as it can.
HttpReply StallingFiller() {
  HttpReply reply = LocalHttpServer::DeclaredFiller(kTwoGiB, 64 * 1024, 0);
  reply.stream = [sent = size_t{0}](std::string& next) mutable {
    if (sent == kMiB) Sleep(3000);
    next.assign(64 * 1024, 'x');
    sent += next.size();
    return true;
  };
  return reply;
}

HttpReply Answer(const HttpRequestRecord& request) {
  if (request.target == "/flood") return LocalHttpServer::DeclaredFiller(kTwoGiB, 64 * 1024, 0);
  // 10 KB a second: the body's first room takes half a minute to fill.
  if (request.target == "/trickle") return LocalHttpServer::DeclaredFiller(kTwoGiB, 1000, 100);
  if (request.target == "/stall") return StallingFiller();
  return {LocalHttpServer::Response(200, "small"), false};
}

const ConnectionEnd* EndOf(const std::vector<ConnectionEnd>& ends, std::string_view target) {
  for (const ConnectionEnd& end : ends) {
    if (end.target == target) return &end;
  }
  return nullptr;
}

}  // namespace

TEST_CASE("a response given up is dropped at once: the rest of it is never read") {
  struct Case {
    const char* name;
    const char* path;
    web::RequestLimits limits;
    size_t bodySize;       // what the request returns
    unsigned returnsInMs;  // generous: reading the rest of 2 GiB takes minutes
  };
  web::RequestLimits bodyLimit;
  bodyLimit.maxBodyBytes = kMiB;
  web::RequestLimits deadline;
  deadline.responseTimeoutMs = 1500;
  web::RequestLimits refused;
  refused.admitBody = [](size_t bytes) { return bytes <= 512 * 1024; };
  web::RequestLimits readError;
  readError.receiveTimeoutMs = 700;
  const Case cases[] = {
      {"past the body limit", "/flood", bodyLimit, 0, 10000},
      {"past the whole-answer deadline", "/trickle", deadline, 0, 1500 + 10000},
      {"not admitted", "/flood", refused, 0, 10000},
      {"a read that fails (no byte for longer than the receive timeout)", "/stall", readError,
       kMiB, 700 + 10000},
  };
  for (const Case& row : cases) {
    const std::string name = row.name;
    CAPTURE(name);
    LocalHttpServer server(Answer);
    const ULONGLONG startedAt = GetTickCount64();
    const size_t bodySize = web::WebRequest(server.Url(row.path), row.limits).size();
    const ULONGLONG returnedAt = GetTickCount64();
    CHECK(bodySize == row.bodySize);
    CHECK(returnedAt - startedAt < row.returnsInMs);

    // The client closed its end: the server's next sends failed soon after.
    const std::vector<ConnectionEnd> ends = server.WaitForEnds(1, 10000);
    const ConnectionEnd* end = EndOf(ends, row.path);
    REQUIRE(end != nullptr);
    CHECK(end->clientHungUp);
    CHECK(end->endedAtMs >= startedAt);
    CHECK(end->endedAtMs < returnedAt + 5000);
    CHECK(end->bytesSent < 256 * kMiB);

    CHECK(web::WebRequest(server.Url("/after")) == "small");
  }
}

TEST_CASE("the body grows only by room its limits admit, asked in steps") {
  const std::string page(5 * kMiB + 123, 'p');
  LocalHttpServer server([&page](const HttpRequestRecord& request) -> HttpReply {
    if (request.target == "/flood") return LocalHttpServer::DeclaredFiller(kTwoGiB, 64 * 1024, 0);
    return {LocalHttpServer::Response(200, page), false};
  });

  SUBCASE("admitted: every byte arrives, each ask larger than the last, none past the limit") {
    std::vector<size_t> asked;
    web::RequestLimits limits;
    limits.maxBodyBytes = 6 * kMiB;
    limits.admitBody = [&asked](size_t bytes) {
      asked.push_back(bytes);
      return true;
    };
    CHECK(web::WebRequest(server.Url("/page"), limits) == page);
    REQUIRE_FALSE(asked.empty());
    CHECK(asked.size() < 20);
    for (size_t i = 1; i < asked.size(); ++i) CHECK(asked[i] > asked[i - 1]);
    CHECK(asked.back() >= page.size());
    CHECK(asked.back() <= limits.maxBodyBytes);
  }
  SUBCASE("a body of exactly the limit is asked for no more than the limit") {
    std::vector<size_t> asked;
    web::RequestLimits limits;
    limits.maxBodyBytes = page.size();
    limits.admitBody = [&asked](size_t bytes) {
      asked.push_back(bytes);
      return true;
    };
    CHECK(web::WebRequest(server.Url("/page"), limits) == page);
    REQUIRE_FALSE(asked.empty());
    CHECK(asked.back() == page.size());
  }
  SUBCASE("refused: a failed request, and no ask after the refusal") {
    std::vector<size_t> asked;
    web::RequestLimits limits;
    limits.admitBody = [&asked](size_t bytes) {
      asked.push_back(bytes);
      return asked.size() < 3;
    };
    CHECK(web::WebRequest(server.Url("/flood"), limits).empty());
    CHECK(asked.size() == 3);
    const std::vector<ConnectionEnd> ends = server.WaitForEnds(1, 10000);
    const ConnectionEnd* end = EndOf(ends, "/flood");
    REQUIRE(end != nullptr);
    CHECK(end->clientHungUp);
  }
}
