#include "search/start_search.h"

#include "search/result_filter.h"
#include "search/search_job.h"
#include "search/search_worker.h"
#include "text/gbk_text.h"
#include "ui/control_state.h"
#include "ui/list_view.h"

namespace search {
namespace {

bool StartJob(SearchState& state, std::string jobText) {
  SearchState* shared = &state;
  const bool started =
      state.jobs.Start([shared, job = std::move(jobText)] { SearchWorker(*shared, job); });
  // Starting a thread can take milliseconds: answer what other threads are waiting
  // for between two starts rather than after all of them. Only when one waits: a
  // look at the queue that finds nothing also pushes the window's pending pixels to
  // the screen, which cost more than starting the thread.
  if (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  return started;
}

}  // namespace

std::vector<std::string> StartSearch(SearchState& state, EmptyKeywordPrompt promptEmptyKeyword) {
  const SearchControls& controls = state.controls;
  std::vector<std::string> started;
  ui::ListDeleteAllRows(controls.resultList);
  state.keyword.Set(ui::HwndGetText(controls.keywordBox));
  if (state.keyword.Get().empty()) {
    if (promptEmptyKeyword) promptEmptyKeyword(controls.window);
    return started;
  }
  for (int index = 1; index <= kSiteCount; ++index) {
    if (!ui::ButtonIsChecked(state.siteCheckBoxes[index - 1])) continue;
    std::string job = BuiltInJobText(index);
    state.resultCounter = 0;
    ui::HwndSetEnabled(controls.filterBox, false);
    ui::HwndSetVisible(controls.filterButton, false);
    if (StartJob(state, job)) started.push_back(std::move(job));
  }
  if (ui::ButtonIsChecked(controls.otherSitesBox)) {
    const std::vector<std::string> hosts = text::SplitText(state.otherSitesText, ";");
    for (size_t j = 0; j < hosts.size(); ++j) {
      std::string job = ExtraHostJobText(static_cast<int>(j + 1), hosts[j]);
      if (StartJob(state, job)) started.push_back(std::move(job));
    }
  }
  // The new rows go to the full list: it is the one to see.
  if (!started.empty()) ShowFullList(controls);
  return started;
}

void StopSearch(SearchState&) {}

}  // namespace search
