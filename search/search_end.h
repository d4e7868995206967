#pragma once
// What the window shows when a job ends: the progress, and once the search's last
// job has ended, its note after the row count. GUI thread only.
#include <memory>

#include "search/search_run.h"
#include "search/search_state.h"

namespace search {

void ShowJobEnd(SearchState& state, const std::shared_ptr<SearchRun>& run, JobEnd end);

}  // namespace search
