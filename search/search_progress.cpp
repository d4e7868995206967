#include "search/search_progress.h"

#include <commctrl.h>

#include "ui/control_state.h"

namespace search {

void CountJobStarting(SearchState& state) { ++state.progress.started; }

void CountJobNotStarted(SearchState& state) { --state.progress.started; }

void CountJobEnded(SearchState& state) {
  ++state.progress.ended;
  ShowJobProgress(state);
}

void ShowJobProgress(SearchState& state) {
  JobProgress& progress = state.progress;
  const bool allEnded = progress.ended >= progress.started;
  if (HWND bar = state.controls.progressBar) {
    SendMessageW(bar, PBM_SETRANGE32, 0, progress.started);
    SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(progress.ended), 0);
    ui::HwndSetVisible(bar, !allEnded);
  }
  if (allEnded) progress = {};
}

}  // namespace search
