#include "search/search_worker.h"

#include <algorithm>
#include <new>
#include <memory>
#include <span>
#include <vector>

#include "regex/regex_object.h"
#include "search/page_fetch.h"
#include "search/paging_guard.h"
#include "search/query_address.h"
#include "search/result_filter.h"
#include "search/row_cut.h"
#include "search/search_job.h"
#include "search/text_encoding.h"
#include "text/gbk_text.h"
#include "ui/control_state.h"
#include "ui/list_view.h"
#include "web/web_request.h"

namespace search {
namespace {

constexpr int kResultsPerPage = 50;
constexpr int kLinkGroup = 1;
constexpr int kTitleGroup = 2;

bool HasNextPage(std::string_view page) { return text::FindText(page, kNextPageMarker) != -1; }

std::string TitleWithoutEmphasis(std::string_view title) {
  return text::ReplaceAll(text::ReplaceAll(title, "<em>", ""), "</em>", "");
}

struct FoundRow {
  std::string title;
  std::string link;
};

// The rows of a page go to the list as one batch as soon as the page is matched, with
// the list's redraw off. The list is brought up to date (redraw back on, the scroll
// bar measured again, the rows that came into view painted, the status line counting
// them) once per frame of the result list's pacer, for however many batches the frame
// took; the end of every job shows what is left at once. Doing it after every page
// cost the GUI thread most of its time during a search. The worker posts the batch
// and fetches its next page while the GUI thread puts the rows in. A batch reaches
// the GUI thread in pieces of at most this many rows, one routine each, so the GUI
// thread answers the user between pieces; the worker holds the search lock while it
// posts, so no other worker's rows come between.
//
// While a frame is open its rows are not on the screen anyway: pieces that arrive
// then wait for the frame's time to be up and go in together just before it ends,
// rather than waking the GUI thread for every page, which slowed the worker fetching
// the pages.
constexpr size_t kRowsPerPiece = 50;

// Runs on the GUI thread. Each row is numbered by the shared counter.
void InsertRows(SearchState& state, std::span<const FoundRow> rows) {
  HWND list = state.controls.resultList;
  for (const FoundRow& found : rows) {
    const int row = ui::ListAppendRow(list, std::to_string(++state.resultCounter));
    ui::ListSetCell(list, row, 1, found.title);
    ui::ListSetCell(list, row, 2, found.link);
  }
}

// Runs on the GUI thread: the status line counts the rows in the list.
void ShowRowCount(const SearchState& state) {
  if (state.stopping) return;
  ui::HwndSetText(state.controls.statusLabel, ResourceCountText(state.controls.resultList));
}

// Runs on the GUI thread: `rows` go into the result list's open frame, or open one.
void AppendToResultList(SearchState& state, std::span<const FoundRow> rows) {
  ui::ListRedrawPacer& pacer = state.resultRowsPacer;
  const auto afterShow = [&state] {
    state.gui.ReleaseWakes();
    ShowRowCount(state);
  };
  pacer.BeforeAppend(state.controls.resultList, afterShow, [&state] { state.gui.RunAllPosted(); });
  if (pacer.FrameOpen()) state.gui.HoldWakes();
  InsertRows(state, rows);
}

// False when the main window is going away and the worker must stop at once.
bool AppendBatch(SearchState& state, std::vector<FoundRow> found, bool yieldBeforeEachPiece) {
  const auto rows = std::make_shared<const std::vector<FoundRow>>(std::move(found));
  for (size_t first = 0; first < rows->size(); first += kRowsPerPiece) {
    if (yieldBeforeEachPiece) YieldToInput();
    const size_t count = std::min(kRowsPerPiece, rows->size() - first);
    const auto appendPiece = [&state, rows, first, count] {
      // Once the window is going away its controls are left alone.
      if (state.stopping) return;
      AppendToResultList(state, std::span<const FoundRow>(*rows).subspan(first, count));
    };
    const bool posted = !state.stopping && state.gui.Post(appendPiece, Wake::UnlessHeld);
    if (!posted) return false;
  }
  return !state.stopping;
}

// Adds a row per match of `page`. False when the main window is going away and the
// worker must stop at once.
bool AddRows(SearchState& state, const regex::RegexObject& page, bool yieldBetweenBatches) {
  std::vector<FoundRow> rows;
  rows.reserve(page.MatchCount());
  for (int match = 1; match <= page.MatchCount(); ++match) {
    rows.push_back({ShownTitle(TitleWithoutEmphasis(page.SubmatchText(match, kTitleGroup))),
                    ShownLink(page.SubmatchText(match, kLinkGroup))});
  }
  return AppendBatch(state, std::move(rows), /*yieldBeforeEachPiece=*/yieldBetweenBatches);
}

}  // namespace

std::string FetchPage(std::string_view address, const web::RequestLimits& limits) {
  return FetchBudgetedPage(address, limits).text;
}

void YieldToInput() {
  if (!GetInputState()) return;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

namespace {

// The end of every job, after its rows: the final count, and filtering given back.
void FinishJob(SearchState& state) {
  state.gui.Post([&state] {
    if (state.stopping) return;
    // An open frame's show counts the rows; without one they are counted here.
    if (state.resultRowsPacer.FrameOpen()) {
      state.resultRowsPacer.Show();
    } else {
      ShowRowCount(state);
    }
    const SearchControls& controls = state.controls;
    ui::HwndSetEnabled(controls.filterBox, true);
    ui::HwndSetVisible(controls.filterButton, true);
  });
}

void RunJob(SearchState& state, std::string_view jobText) {
  regex::RegexObject page;  // initialises COM for this thread while it lives
  ParsedJob job;
  if (!ParseJobText(jobText, job) || state.stopping) return;

  // Every worker fetches its first page at once, without the lock.
  FetchedPage pageText = FetchBudgetedPage(FirstPageAddress(job.host, state.keyword.Get(), state.engineHost),
                                           state.requestLimits, &state.pageBudget, PageTurn::Shared);
  page.Create(kResultPattern, pageText.text);
  PagingGuard paging;
  paging.TakePage(page);
  if (state.stopping) return;

  // All rows of all of this job's pages go in one after another.
  LockGuard lock(state.searchLock);
  if (state.stopping || !AddRows(state, page, /*yieldBetweenBatches=*/true)) return;
  for (int offset = 0; HasNextPage(pageText.text) && paging.MayFetchAnother();) {
    YieldToInput();
    if (state.stopping) return;
    offset += kResultsPerPage;
    pageText = {};  // its share of the budget goes before the next page takes one
    pageText = FetchBudgetedPage(NextPageAddress(job.host, state.keyword.Get(), offset, state.engineHost),
                                 state.requestLimits, &state.pageBudget, PageTurn::HoldsSearchLock);
    page.Create(kResultPattern, pageText.text);
    if (!paging.TakePage(page)) break;
    if (!AddRows(state, page, /*yieldBetweenBatches=*/false)) return;
  }
  if (state.stopping) return;
  FinishJob(state);
}

}  // namespace

void SearchWorker(SearchState& state, std::string_view jobText) {
  try {
    RunJob(state, jobText);
  } catch (const std::bad_alloc&) {
    // A page too large for the memory left. What it took is freed by now and the
    // lock released: the job ends as after a failed page, the program goes on.
    if (state.stopping) return;
    LockGuard lock(state.searchLock);
    if (!state.stopping) FinishJob(state);
  }
}

}  // namespace search
