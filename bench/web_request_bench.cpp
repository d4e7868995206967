// WebRequest fetching a 5 MB body from a local server, against a bare WinINet loop
// (open, connect, open request, send, 64 KB reads) in the same run. Target: the
// ratio of the medians stays at or below 1.2. Then how soon a page given up is
// left: a 2 GiB answer at the 32 MB limit against a 32 MB page read whole, and a
// 2 GiB answer trickling past the whole-answer deadline against the deadline.
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "tests/support/local_http_server.h"
#include "web/web_request.h"
#include "web/wininet_handle.h"

namespace {

using bench::NowMs;
using bench::Median;

constexpr size_t kBodyBytes = 5u << 20;
constexpr int kRepetitions = 9;

// The same flags WebRequest uses for a plain http address, so only the routine's
// own work differs.
std::string BareFetch(uint16_t port, const char* path) {
  web::InternetHandle internet(
      InternetOpenA(web::kDefaultUserAgent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
  web::InternetHandle connection(InternetConnectA(internet.Get(), "127.0.0.1", port, nullptr,
                                                  nullptr, INTERNET_SERVICE_HTTP, 0, 0));
  const DWORD flags =
      INTERNET_FLAG_RELOAD | INTERNET_FLAG_NEED_FILE | INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
  web::InternetHandle request(
      HttpOpenRequestA(connection.Get(), "GET", path, "HTTP/1.1", nullptr, nullptr, flags, 0));
  HttpSendRequestA(request.Get(), nullptr, 0, nullptr, 0);
  std::string body;
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    DWORD read = 0;
    if (!InternetReadFile(request.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read) ||
        read == 0)
      break;
    body.append(buffer.data(), read);
  }
  return body;
}

// Times one fetch: milliseconds, and the size of the body it returned.
double TimedFetch(const std::string& address, const web::RequestLimits& limits, size_t& size) {
  const double start = NowMs();
  size = web::WebRequest(address, limits).size();
  return NowMs() - start;
}

bool GivenUpPages() {
  const web::RequestLimits shipped;
  const std::string wholePage = testsupport::LocalHttpServer::Response(
      200, std::string(shipped.maxBodyBytes, 'x'), "", "application/octet-stream");
  testsupport::LocalHttpServer server([&](const testsupport::HttpRequestRecord& request) {
    if (request.target == "/flood")
      return testsupport::LocalHttpServer::DeclaredFiller(uint64_t{2} << 30, 64 * 1024, 0);
    if (request.target == "/trickle")
      return testsupport::LocalHttpServer::DeclaredFiller(uint64_t{2} << 30, 10000, 100);
    return testsupport::HttpReply{wholePage, false};
  });
  const std::string base = "http://" + server.HostAndPort();
  size_t size = 0;
  const double wholeMs = TimedFetch(base + "/whole", shipped, size);
  if (size != shipped.maxBodyBytes) return false;
  const double floodMs = TimedFetch(base + "/flood", shipped, size);
  if (size != 0) return false;
  std::printf("2 GiB answer at the 32 MB limit: returned after %.1f ms, a 32 MB page read whole "
              "%.1f ms: %.1f ms from the limit to the return (target about 1000 or less)\n",
              floodMs, wholeMs, floodMs - wholeMs);
  web::RequestLimits deadline;
  deadline.responseTimeoutMs = 2000;
  const double trickleMs = TimedFetch(base + "/trickle", deadline, size);
  if (size != 0) return false;
  std::printf("2 GiB answer trickling past a %u ms whole-answer deadline: returned after %.1f ms, "
              "%.1f ms past the deadline\n",
              deadline.responseTimeoutMs, trickleMs, trickleMs - deadline.responseTimeoutMs);
  return true;
}

}  // namespace

int main() {
  std::string payload(kBodyBytes, '\0');
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>((i * 131) ^ (i >> 9));
  const std::string reply =
      testsupport::LocalHttpServer::Response(200, payload, "", "application/octet-stream");
  testsupport::LocalHttpServer server(
      [&reply](const testsupport::HttpRequestRecord&) { return testsupport::HttpReply{reply, false}; });
  const std::string address = "http://" + server.HostAndPort() + "/body";

  // One untimed round each warms WinINet and the server.
  if (web::WebRequest(address) != payload || BareFetch(server.Port(), "/body") != payload) {
    std::printf("body mismatch\n");
    return 1;
  }

  std::vector<double> routine, bare;
  for (int rep = 0; rep < kRepetitions; ++rep) {
    double start = NowMs();
    const std::string viaRoutine = web::WebRequest(address);
    routine.push_back(NowMs() - start);
    start = NowMs();
    const std::string viaBare = BareFetch(server.Port(), "/body");
    bare.push_back(NowMs() - start);
    if (viaRoutine.size() != kBodyBytes || viaBare.size() != kBodyBytes) {
      std::printf("short body\n");
      return 1;
    }
    std::printf("rep %d: WebRequest %.1f ms, bare WinINet %.1f ms\n", rep + 1, routine.back(),
                bare.back());
  }
  const double routineMedian = Median(routine);
  const double bareMedian = Median(bare);
  std::printf("5 MB body, median of %d: WebRequest %.1f ms, bare WinINet loop %.1f ms, ratio %.2f "
              "(target <= 1.20)\n",
              kRepetitions, routineMedian, bareMedian, routineMedian / bareMedian);

  // Linear reading: a 50 MB body should cost about ten 5 MB ones.
  const std::string bigReply = testsupport::LocalHttpServer::Response(
      200, std::string(10 * kBodyBytes, 'x'), "", "application/octet-stream");
  testsupport::LocalHttpServer bigServer(
      [&bigReply](const testsupport::HttpRequestRecord&) { return testsupport::HttpReply{bigReply, false}; });
  const double bigStart = NowMs();
  web::RequestLimits beyondPageLimit;
  beyondPageLimit.maxBodyBytes = 11 * kBodyBytes;
  const size_t bigSize =
      web::WebRequest("http://" + bigServer.HostAndPort() + "/big", beyondPageLimit).size();
  const double bigMs = NowMs() - bigStart;
  std::printf("50 MB body: WebRequest %.1f ms (%zu bytes), %.2f x the 5 MB median\n", bigMs, bigSize,
              bigMs / routineMedian);
  return GivenUpPages() ? 0 : 1;
}
