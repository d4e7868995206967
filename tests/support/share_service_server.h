#pragma once
// A stand-in for the share services' hosts on 127.0.0.1. A check's requests come
// here with their scheme and host replaced and keep their paths, and the paths tell
// the services apart; each share id answers the way its service answers a share in
// the state the test set for it (services' own bodies, status codes and cookies),
// or as one of the hostile answers every reader must take. Every request is kept
// with its arrival time, for tests of pacing and back-off.
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "links/share_link.h"
#include "tests/support/local_http_server.h"
#include "ui/scoped_handles.h"

namespace testsupport {

enum class ShareState {
  Alive,
  NeedsCode,  // protected by ShareEntry::code: answers as alive once that code is sent
  Cancelled,
  Expired,
  Violating,
  NotFound,
  Empty,        // the share exists and lists nothing
  RateLimited,  // the service's own "too fast" answer
  Captcha,      // the service's own human check (a redirect to its verification host, …)
  // The same for every service, at every step:
  UnknownLayout,  // well-formed, in a shape no check knows
  EmptyAnswer,    // 200 with no body
  Garbage,        // 200 with bytes that are no text of any kind
  CutJson,        // the alive answer cut in half (its length says so: nothing is missing)
  Huge,           // the alive answer's start, then 64 MB of filler
  RedirectLoop,   // a redirect to the address asked
  JsChallenge,    // an anti-bot page whose script would set a cookie and reload
  Silent,         // never answers (until the server goes away)
  ServerError,    // 500
  Dropped,        // half an answer, then the connection closes
};

struct ShareEntry {
  ShareState state = ShareState::Alive;
  std::string code = "ab12";  // the extraction code of a NeedsCode share
  std::string name;           // UTF-8; the share's name in the answers that carry one ("" = "<id>的分享")
  unsigned delayMs = 0;       // before each answer (the server thread sleeps)
  // When set, the state (or `raw`) holds at this step alone ("detail", "list", …; the
  // steps of ShareRequest) and the share answers as `elsewhere` at the others.
  std::string atStep;
  ShareState elsewhere = ShareState::Alive;
  // When set, the answer instead of the state's: the exact bytes sent back.
  std::string raw;
};

// What the server saw of one request.
struct ShareRequest {
  links::Service service{};
  std::string step;     // "token", "detail", "verify", "list", "page", "info", "share", "snap"
  std::string shareId;  // as the check sent it ("" when none could be read)
  std::string code;     // the extraction code sent, if any
  std::string cookies;  // the Cookie header
  double arrivedMs = 0;  // NowMs() of tests/support/request_arrivals.h
  HttpRequestRecord request;
};

class ShareServiceServer {
 public:
  ShareServiceServer();
  ~ShareServiceServer();
  ShareServiceServer(const ShareServiceServer&) = delete;
  ShareServiceServer& operator=(const ShareServiceServer&) = delete;

  // Share ids not set answer as not found.
  void Set(links::Service service, const std::string& shareId, ShareEntry entry);
  void Set(links::Service service, const std::string& shareId, ShareState state);
  void Clear();

  std::string Host() const { return server_.HostAndPort(); }  // "127.0.0.1:<port>"
  std::string Origin() const { return "http://" + server_.HostAndPort(); }
  std::vector<ShareRequest> Requests() const;
  std::vector<ShareRequest> RequestsOf(links::Service service) const;
  void ClearRequests();
  // On by default. Off, nothing is kept: for benchmarks measuring memory.
  void SetRecording(bool on);

  // The dead kinds and unknown answers `service` has answers of its own for (the
  // hostile answers hold for every service).
  static std::vector<ShareState> StatesOf(links::Service service);
  // The share's name as the answers give it, UTF-8.
  static std::string NameOf(const std::string& shareId, const ShareEntry& entry);

 private:
  HttpReply Answer(const HttpRequestRecord& request);

  mutable std::mutex mutex_;
  std::map<std::pair<links::Service, std::string>, ShareEntry> shares_;
  std::vector<ShareRequest> requests_;
  bool recording_ = true;
  ui::UniqueHandle closing_;  // set when the server goes away: silent shares stop waiting
  LocalHttpServer server_;    // last: stopped first, while the rest still stands
};

}  // namespace testsupport
