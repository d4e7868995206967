#pragma once
// Checks share links in the background, politely: per service one request at a
// time with the service's least spacing between two requests, a back-off when a
// service says "too fast" or asks for a captcha, a 失效 verdict asked again once
// after a pause before it is told, and at most kMostCheckThreads threads in all.
// Verdicts kept from earlier runs are told at once instead of a check.
//
// Verdicts go to the report routine, on a check thread or (for remembered ones) on
// the asking thread; the owner hands them on to its GUI thread. Stop() and the
// destructor never wait on a slow service: a check under way is given up and its
// request in flight ended at once; a thread that still does not come back in time
// is left to end on its own, telling no one.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "links/check_fetcher.h"
#include "links/check_rules.h"
#include "links/check_verdict.h"
#include "links/service_checks.h"
#include "links/share_link.h"
#include "links/verdict_file.h"

namespace links {

inline constexpr int kMostCheckThreads = 8;

struct LinkCheckerOptions {
  std::shared_ptr<const CheckRulesSet> rules;  // the services' rules; required
  std::shared_ptr<VerdictStore> store;         // remembered verdicts; none: nothing kept
  HostReplacements hosts;                      // for the program's own fetcher
  web::RequestLimits limits = CheckRequestLimits();
  // Makes the fetcher of one check; `stop` is set and `cancel` cancelled once the
  // check is given up (both outlive the fetcher). Empty: the program's WinINet
  // fetcher with `hosts` and `limits`.
  std::function<std::unique_ptr<CheckFetcher>(const std::atomic<bool>& stop, web::RequestCancel& cancel)>
      makeFetcher;
  // The services' checks; empty: the program's (ServiceChecks()).
  std::vector<ServiceCheckEntry> checks;
  int threads = kMostCheckThreads;  // at most kMostCheckThreads
  int backOffMs = 60000;            // a service that said "too fast" rests this long
  int backOffRounds = 3;            // a share rate-limited this often stays 未知
  int deadRecheckMs = 5000;         // pause before a 失效 verdict is asked again
  std::function<long long()> now = &NowSeconds;  // the clock verdicts are kept by
};

struct LinkCheckerState;  // shared with the check threads, which may outlive the checker

class LinkChecker {
 public:
  // Called with each verdict: the share (its ShareKey names every row of it), the
  // verdict, the check's time (seconds since 1970, UTC), and whether it is the last
  // word on the share (not: a 未知·请求过快 while the share waits to be asked again).
  using Report =
      std::function<void(const ShareLink& share, const CheckVerdict& verdict, long long checkedAt, bool last)>;

  LinkChecker(LinkCheckerOptions options, Report report);
  ~LinkChecker();
  LinkChecker(const LinkChecker&) = delete;
  LinkChecker& operator=(const LinkChecker&) = delete;

  // Whether `service` has a check (and rules): a share of any other shows no state.
  bool Checks(Service service) const;
  // Asks for `share` to be checked. Once per search: a share asked before (in any
  // link form) is not asked again unless `again` (the user asked for it), which
  // also passes over a remembered verdict. False when nothing will be told.
  bool Ask(const ShareLink& share, bool again = false);
  // Drops every check waiting, gives up the ones under way (their verdicts are not
  // told) and forgets what was asked: the next search asks afresh.
  void Stop();
  // Checks asked and not told yet.
  int Waiting() const;
  // Writes the verdict file now (it is also written when the checks run out).
  void SaveVerdicts();

 private:
  std::shared_ptr<LinkCheckerState> state_;
};

}  // namespace links
