#pragma once
// The main window's progress bar while jobs run: jobs ended of jobs started, over
// every search whose jobs still run; hidden once the last has ended. GUI thread only;
// nothing happens without a progress bar.
#include "search/search_state.h"

namespace search {

// Counted before the job's thread starts: its end may be counted before the start
// has returned.
void CountJobStarting(SearchState& state);
// The thread could not be started after all.
void CountJobNotStarted(SearchState& state);
void CountJobEnded(SearchState& state);
// Shows the counts: the bar's range is the jobs started, its position the jobs
// ended; once they are equal (the bar full) it is hidden and the counts start
// again from 0.
void ShowJobProgress(SearchState& state);

}  // namespace search
