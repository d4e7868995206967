#pragma once
// The requests a check makes, and who makes them: the program's fetcher goes through
// WinINet; tests and benchmarks may answer from a table.
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "web/request_cancel.h"
#include "web/web_request.h"

namespace links {

struct CheckRequest {
  std::string address;               // "https://host/path?query"
  bool post = false;
  std::string body;                  // sent with a POST
  std::vector<std::string> headers;  // "Name: value" each
  std::string cookies;               // "a=1; b=2", the check's own; never the user's
};

struct CheckAnswer {
  int status = 0;          // HTTP status; 0 when none came
  std::string body;        // as sent (bounded), also for 4xx and 5xx answers
  std::string rawHeaders;  // CR LF separated, status line first
  std::string location;    // a redirect's target (redirects are never followed)
  std::string cookies;     // the request's cookies with the answer's merged in
  bool failed = false;     // no answer: refused, timed out, cut, stopped
};

class CheckFetcher {
 public:
  virtual ~CheckFetcher() = default;
  virtual CheckAnswer Fetch(const CheckRequest& request) = 0;
};

// Hosts a request is sent to instead of the one in its address: `from` "" stands for
// every host. `to` is "host:port" and is asked over plain HTTP. Tests point the
// services' hosts at their stand-in servers this way.
using HostReplacements = std::vector<std::pair<std::string, std::string>>;

// The time a check's request may take: the search's request limits, and a body no
// check answer comes near (a share page is well under 1 MB).
web::RequestLimits CheckRequestLimits();

// Fetches through WinINet: no redirects followed, WinINet's shared cookie store not
// used, the body bounded by `limits`. A request once `stop` is set fails at once,
// and so does one under way at its next piece of the answer; `cancel` (which
// outlives the fetcher) ends one under way at once, even one waiting on a silent
// server.
class WebCheckFetcher : public CheckFetcher {
 public:
  explicit WebCheckFetcher(HostReplacements replacements = {}, web::RequestLimits limits = CheckRequestLimits(),
                           const std::atomic<bool>* stop = nullptr, web::RequestCancel* cancel = nullptr);
  CheckAnswer Fetch(const CheckRequest& request) override;

 private:
  HostReplacements replacements_;
  web::RequestLimits limits_;
  const std::atomic<bool>* stop_;
  web::RequestCancel* cancel_;
};

// `address` with its scheme and host replaced as `replacements` say (the first
// entry naming its host, else an entry for every host); unchanged when none applies.
std::string ReplacedAddress(std::string_view address, const HostReplacements& replacements);

}  // namespace links
