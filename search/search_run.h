#pragma once
// One search, from StartSearch to the end of its last job: the engine its jobs ask,
// the pace they share, whether it was stopped (which ends its requests at once), the cookies of the engine's first
// address, and how its jobs ended, from which its status note is made.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/engines/engine_pacer.h"
#include "search/engines/engine_profile.h"
#include "web/request_cancel.h"

namespace search {

// How a job ended.
enum class JobEnd {
  Finished,  // at the last page, a failed one, a repeated one or the page limit
  Blocked,   // the engine asked for a human check
  Mismatch,  // a page that is neither results, nor an honest empty, nor blocked
  Stopped,   // the search was stopped
  Refused,   // the engine refused this client (403, 429 or a status the profile names)
  TooSlow,   // a page took too long to read; the rows read so far went in
};

// The cookies of the profile's `prime` address, fetched once for the whole search
// by the first job that gets there; the others wait for it.
struct PrimeCookies {
  std::mutex mutex;  // held while the first job fetches them
  bool fetched = false;
  // Sent with every request of the search to the engine once fetched; none (the
  // platform's own cookies) for a profile without `prime`.
  std::optional<std::string> cookies;
};

struct SearchRun {
  std::shared_ptr<const EngineProfile> engine;  // never null
  std::shared_ptr<EnginePacer> pacer;           // never null
  std::shared_ptr<EnginePacer> resolvePacer;    // never null: the pace of the engine's redirects
  std::string engineHost;                       // empty: the profile's own host
  std::atomic<bool> stopped{false};
  // Ends every request of the search under way, the moment it is stopped.
  web::RequestCancel cancel;
  PrimeCookies prime;
  // On the GUI thread only.
  int jobsRunning = 0;
  std::vector<JobEnd> ends;
};

// The note after "资源数：N" once every job of a search has ended: what kept jobs
// from their last page, each part after an ideographic space; empty when nothing did.
std::string SearchEndNote(std::string_view engineName, const std::vector<JobEnd>& ends);

}  // namespace search
