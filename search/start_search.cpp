#include "search/start_search.h"

#include <memory>

#include "search/engines/engine_profiles.h"
#include "search/engines/redirect_resolver.h"
#include "search/result_filter.h"
#include "search/search_job.h"
#include "search/search_progress.h"
#include "search/search_worker.h"
#include "text/gbk_text.h"
#include "ui/control_state.h"
#include "ui/list_view.h"

namespace search {
namespace {

std::shared_ptr<const EngineProfile> ChosenEngine(const SearchState& state) {
  if (state.engine) return state.engine;
  return std::make_shared<const EngineProfile>(ClassicEngineProfile());
}

std::shared_ptr<SearchRun> NewRun(SearchState& state) {
  auto run = std::make_shared<SearchRun>();
  run->engine = ChosenEngine(state);
  const EngineProfile& engine = *run->engine;
  run->pacer = state.enginePacers.For(engine.name, {.parallel = engine.parallel, .delayMs = engine.delayMs});
  run->resolvePacer = state.resolvePacers.For(engine.name, ResolvePace(engine.resolveDelayMs));
  run->engineHost = state.engineHost;
  return run;
}

bool StartJob(SearchState& state, const std::shared_ptr<SearchRun>& run, std::string jobText) {
  SearchState* shared = &state;
  // Counted first: the job may end, and its end be shown, before Start returns.
  ++run->jobsRunning;
  CountJobStarting(state);
  const bool started =
      state.jobs.Start([shared, run, job = std::move(jobText)] { SearchWorker(*shared, run, job); });
  if (!started) {
    --run->jobsRunning;
    CountJobNotStarted(state);
  }
  // Starting a thread can take milliseconds: answer what other threads are waiting
  // for between two starts rather than after all of them. Only when one waits: a
  // look at the queue that finds nothing also pushes the window's pending pixels to
  // the screen, which cost more than starting the thread.
  if (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  return started;
}

}  // namespace

std::vector<std::string> StartSearch(SearchState& state, EmptyKeywordPrompt promptEmptyKeyword) {
  const SearchControls& controls = state.controls;
  std::vector<std::string> started;
  ui::ListDeleteAllRows(controls.resultList);
  state.keyword.SetTyped(ui::HwndGetWideText(controls.keywordBox));
  if (state.keyword.Get().empty()) {
    if (promptEmptyKeyword) promptEmptyKeyword(controls.window);
    return started;
  }
  const std::shared_ptr<SearchRun> run = NewRun(state);
  state.runs.push_back(run);
  for (int index = 1; index <= kSiteCount; ++index) {
    if (!ui::ButtonIsChecked(state.siteCheckBoxes[index - 1])) continue;
    std::string job = BuiltInJobText(index);
    state.resultCounter = 0;
    ui::HwndSetEnabled(controls.filterBox, false);
    ui::HwndSetVisible(controls.filterButton, false);
    if (StartJob(state, run, job)) started.push_back(std::move(job));
  }
  if (ui::ButtonIsChecked(controls.otherSitesBox)) {
    const std::vector<std::string> hosts = text::SplitText(state.otherSitesText, ";");
    for (size_t j = 0; j < hosts.size(); ++j) {
      std::string job = ExtraHostJobText(static_cast<int>(j + 1), hosts[j]);
      if (StartJob(state, run, job)) started.push_back(std::move(job));
    }
  }
  if (run->jobsRunning == 0) std::erase(state.runs, run);
  ShowJobProgress(state);
  // The new rows go to the full list: it is the one to see.
  if (!started.empty()) ShowFullList(controls);
  return started;
}

void StopSearch(SearchState& state) {
  for (const std::shared_ptr<SearchRun>& run : state.runs) {
    run->stopped = true;
    run->cancel.Cancel();
    run->pacer->WakeWaiters();
    run->resolvePacer->WakeWaiters();
  }
}

void AbandonSearches(SearchState& state) {
  state.stopping = true;
  for (const std::shared_ptr<SearchRun>& run : state.runs) {
    run->cancel.Cancel();
    run->pacer->WakeWaiters();
    run->resolvePacer->WakeWaiters();
  }
}

}  // namespace search
