#pragma once
// For test engines that note when requests arrive: a clock, the closest spacing of
// the arrivals noted, and server threads made ready before the test's requests.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/local_http_server.h"
#include "web/web_request.h"

namespace testsupport {

// A pacer spaces the starts of two requests; the server sees them arrive a few
// milliseconds after their start, and not always the same few: under load one
// request's way to the server can take longer than the next one's.
inline constexpr double kArrivalJitterMs = 20;

inline double NowMs() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The shortest time between two of `arrivals` (in any order).
inline double ClosestSpacingMs(std::vector<double> arrivals) {
  std::sort(arrivals.begin(), arrivals.end());
  double closest = 1e9;
  for (size_t i = 1; i < arrivals.size(); ++i) closest = std::min(closest, arrivals[i] - arrivals[i - 1]);
  return closest;
}

// Gives a server a thread ready for each of `requests` requests at once from the
// start: a server thread started for a request would delay that request's arrival,
// and the spacing seen, by its start. The server's handler answers with Reply first.
class ServerWarmUp {
 public:
  explicit ServerWarmUp(int requests) : requests_(requests) {}

  // The answer to a warm-up request, held until all have arrived, so each has a
  // thread of its own; none for any other request.
  std::optional<HttpReply> Reply(const HttpRequestRecord& request) {
    if (request.target != "/warm") return std::nullopt;
    ++arrived_;
    for (int waited = 0; arrived_ < requests_ && waited < 5000; ++waited) Sleep(1);
    return HttpReply{LocalHttpServer::Response(200, "warm")};
  }

  // Sends the warm-up requests to `server` together and waits for their answers.
  void Run(const LocalHttpServer& server) const {
    std::vector<std::thread> warming;
    for (int i = 0; i < requests_; ++i)
      warming.emplace_back([&server] { web::WebRequest("http://" + server.HostAndPort() + "/warm"); });
    for (std::thread& thread : warming) thread.join();
  }

 private:
  const int requests_;
  std::atomic<int> arrived_{0};
};

}  // namespace testsupport
