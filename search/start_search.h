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

// Esc in the main window: every running job ends after its current request, the
// rows so far stay, and the status line says the search was stopped.
void StopSearch(SearchState& state);

}  // namespace search
