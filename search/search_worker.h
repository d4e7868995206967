#pragma once
#include <string>
#include <string_view>

#include "search/search_state.h"
#include "web/web_request.h"

namespace search {

// Group 1 is a result's link, group 2 its title, in the engine's result-page layout.
extern const std::string_view kResultPattern;
// Present on a result page while further pages exist.
extern const std::string_view kNextPageMarker;

// Runs one search job on the calling (job) thread: fetches the first result page,
// then, holding the search lock, appends a row per result and follows the further
// pages while the engine offers them (at most kMaxResultPages, and not past a page
// that repeats the one before). Running out of memory ends the job, not the program.
void SearchWorker(SearchState& state, std::string_view jobText);

// Fetches `address` and returns the page as GBK text (up to its first zero byte);
// empty when the request failed or passed `limits`.
std::string FetchPage(std::string_view address, const web::RequestLimits& limits = {});

// Dispatches the calling thread's pending messages when input is waiting.
void YieldToInput();

}  // namespace search
