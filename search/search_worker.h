#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "search/engines/engine_profiles.h"  // the classic engine's kResultPattern and kNextPageMarker
#include "search/search_run.h"
#include "search/search_state.h"
#include "web/web_request.h"

namespace search {

// Runs one search job of `run` on the calling (job) thread: fetches the first result
// page, then, holding the search lock, appends a row per result and follows the
// further pages while the engine offers them (at most the profile's page limit, and
// not past a page that repeats the one before), each request in the engine's pace.
// A page that shows the engine wants a human check, or one the profile cannot read,
// ends the job; so does stopping the search, after the request under way. Running
// out of memory ends the job, not the program.
void SearchWorker(SearchState& state, const std::shared_ptr<SearchRun>& run, std::string_view jobText);

// Fetches `address` and returns the page as GBK text (up to its first zero byte);
// empty when the request failed or passed `limits`.
std::string FetchPage(std::string_view address, const web::RequestLimits& limits = {});

// Dispatches the calling thread's pending messages when input is waiting.
void YieldToInput();

}  // namespace search
