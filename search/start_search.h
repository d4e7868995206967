#pragma once
#include <string>
#include <vector>

#include "search/search_state.h"

namespace search {

// Shows the empty-keyword prompt; the shell supplies it (a skinned message box).
using EmptyKeywordPrompt = void (*)(HWND owner);

// The search button: clears the result list, refuses an empty keyword, then starts
// one thread per ticked built-in site and one per extra host. Returns the job texts
// of the threads it started, in start order.
std::vector<std::string> StartSearch(SearchState& state, EmptyKeywordPrompt promptEmptyKeyword);

// Esc in the main window: every running job ends at once, its requests under way
// closed (no new request is made), the rows so far stay, the jobs end as usual (the
// filter given back) and the status line says the search was stopped. Nothing when
// no job runs.
void StopSearch(SearchState& state);

// The main window is going away: every job leaves at once, without a word to the
// window, also one waiting for its turn to ask the engine or for an answer.
void AbandonSearches(SearchState& state);

}  // namespace search
