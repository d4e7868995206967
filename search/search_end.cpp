#include "search/search_end.h"

#include <algorithm>

#include "search/result_filter.h"
#include "search/search_progress.h"
#include "ui/control_state.h"

namespace search {

void ShowJobEnd(SearchState& state, const std::shared_ptr<SearchRun>& run, JobEnd end) {
  CountJobEnded(state);
  run->ends.push_back(end);
  if (--run->jobsRunning > 0) return;
  std::erase(state.runs, run);
  const std::string note = SearchEndNote(run->engine->name, run->ends);
  if (!note.empty())
    ui::HwndSetText(state.controls.statusLabel, ResourceCountText(state.controls.resultList, state.linkTally) + note);
}

}  // namespace search
