#pragma once
#include <string>
#include <string_view>

#include "search/search_state.h"

namespace search {

// Group 1 is a result's link, group 2 its title, in the engine's result-page layout.
extern const std::string_view kResultPattern;
// Present on a result page while further pages exist.
extern const std::string_view kNextPageMarker;

// Runs one search job on the calling (job) thread: fetches the first result page,
// then, holding the search lock, appends a row per result and follows the further
// pages while the engine offers them.
void SearchWorker(SearchState& state, std::string_view jobText);

// Fetches `address` and returns the page as GBK text (up to its first zero byte).
std::string FetchPage(std::string_view address);

// Dispatches the calling thread's pending messages when input is waiting.
void YieldToInput();

}  // namespace search
