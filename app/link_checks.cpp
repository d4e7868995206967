#include "app/link_checks.h"

#include <windows.h>

#include "app/whole_file.h"
#include "search/result_columns.h"
#include "text/gbk_text.h"
#include "search/result_filter.h"
#include "ui/control_state.h"
#include "ui/list_view.h"

namespace app {
namespace {


constexpr ULONGLONG kCountsEveryMs = 250;

bool IsDead(const search::RowDetails& details) { return details.verdict.state == links::LinkState::Dead; }

}  // namespace

LinkChecks::LinkChecks(search::SearchState& state, LinkChecksOptions options)
    : state_(state), options_(std::move(options)) {}

LinkChecks::~LinkChecks() { End(); }

void LinkChecks::Start() {
  std::string text;
  if (!ReadWholeFile(options_.checksFilePath, text)) {
    // A file that is there but cannot be read is the user's: the built-ins are used.
    unreadable_ = !FileIsMissing(options_.checksFilePath);
    text = links::DefaultChecksFileText();
    if (!unreadable_) WriteWholeFile(options_.checksFilePath, text);
  }
  links::CheckRulesSet rules = links::ReadCheckRules(text);
  problems_ = rules.problems;
  store_ = std::make_shared<links::VerdictStore>(options_.verdictFilePath);
  store_->Load();

  links::LinkCheckerOptions checkerOptions;
  checkerOptions.rules = std::make_shared<const links::CheckRulesSet>(std::move(rules));
  checkerOptions.store = store_;
  checkerOptions.hosts = options_.hosts;
  checkerOptions.limits = links::CheckRequestLimits();
  // Every request within the search's own request limits.
  checkerOptions.limits.connectTimeoutMs = std::min(checkerOptions.limits.connectTimeoutMs, state_.requestLimits.connectTimeoutMs);
  checkerOptions.limits.receiveTimeoutMs = std::min(checkerOptions.limits.receiveTimeoutMs, state_.requestLimits.receiveTimeoutMs);
  checkerOptions.limits.responseTimeoutMs = std::min(checkerOptions.limits.responseTimeoutMs, state_.requestLimits.responseTimeoutMs);
  checkerOptions.backOffMs = options_.backOffMs;
  checkerOptions.deadRecheckMs = options_.deadRecheckMs;
  // Verdicts reach the GUI thread by the search's own route; once the window has
  // closed the route, they are dropped.
  checker_ = std::make_unique<links::LinkChecker>(
      std::move(checkerOptions),
      [this](const links::ShareLink& share, const links::CheckVerdict& verdict, long long checkedAt, bool last) {
        // Verdicts told close together share one routine: each painted row would
        // otherwise end the result list's frame early.
        std::lock_guard lock(toldMutex_);
        told_.push_back({share, verdict, checkedAt, last});
        if (told_.size() == 1) state_.gui.Post([this] { OnVerdicts(); }, search::Wake::UnlessHeld);
      });
}

void LinkChecks::End() {
  checker_.reset();
  rowsOfShare_.clear();
}

void LinkChecks::Tally(const search::RowDetails& details, int sign) {
  search::LinkTally& tally = state_.linkTally;
  if (details.waiting) tally.waiting += sign;
  switch (details.verdict.state) {
    case links::LinkState::Alive:
    case links::LinkState::NeedsCode: tally.alive += sign; break;
    case links::LinkState::Dead: tally.dead += sign; break;
    case links::LinkState::Unchecked:
    case links::LinkState::Unknown: break;
  }
}

void LinkChecks::ShowCounts() {
  if (state_.stopping) return;
  ui::HwndSetText(state_.controls.statusLabel, search::ResourceCountText(state_.controls.resultList, state_.linkTally));
}

void LinkChecks::ShowRow(search::RowDetailsId id, const search::RowDetails& details, bool repaint) {
  // A row just added waits unseen: the status line counts it, and its cell and
  // colours change when its verdict comes (a cell set for every arriving row cost
  // the search much of its time).
  if (!repaint && details.verdict.state == links::LinkState::Unchecked) return;
  const std::string cell = search::StateCellText(details);
  for (HWND list : {state_.controls.resultList, state_.controls.filteredList}) {
    // The result list's row is known; the filtered list's copies are looked for only
    // while it has any (a search over the list's rows).
    int row = -1;
    if (list == state_.controls.resultList) {
      row = details.resultRow >= 0 && ui::ListGetRowData(list, details.resultRow) == id ? details.resultRow : -1;
    } else if (ui::ListRowCount(list) > 0) {
      row = ui::ListFindRowByData(list, id);
    }
    if (row < 0) continue;
    if (list == state_.controls.filteredList && hidingDead_ && IsDead(details)) {
      search::DropFromFilteredList(state_.controls, row);
      continue;
    }
    ui::ListSetCell(list, row, search::kStateColumn, cell);
    // A row just added is painted with its frame's rows; a told one is painted now,
    // colours and all.
    if (repaint) ui::ListRedrawRow(list, row);
  }
}

void LinkChecks::Ask(search::RowDetailsId id, bool again, bool repaint) {
  const search::RowDetails* asked = state_.rowDetails.Find(id);
  if (!asked || !checker_ || !checker_->Checks(asked->share.service)) return;
  const std::string key = links::ShareKey(asked->share);
  std::vector<search::RowDetailsId>& rows = rowsOfShare_[key];
  if (std::find(rows.begin(), rows.end(), id) == rows.end()) rows.push_back(id);
  // Once per search however often the share is listed: every row of it waits for
  // the one verdict.
  if (!checker_->Ask(asked->share, again)) return;
  state_.linkTally.counted = true;
  for (const search::RowDetailsId each : rows) {
    search::RowDetails* details = state_.rowDetails.Find(each);
    if (!details || details->waiting) continue;
    Tally(*details, -1);
    details->waiting = true;
    Tally(*details, +1);
    ShowRow(each, *details, repaint || each != id);
  }
}

void LinkChecks::OnRowAdded(HWND list, int row, search::RowDetailsId id) {
  if (hidingDead_ && IsWindowVisible(state_.controls.filteredList)) {
    const std::string title = ui::ListGetCell(list, row, search::kTitleColumn);
    if (text::FindText(title, ui::HwndGetText(state_.controls.filterBox)) >= 1)
      search::CopyToFilteredList(state_.controls, row, ui::ListRowCount(state_.controls.filteredList) + 1);
  }
  search::RowDetails* added = state_.rowDetails.Find(id);
  if (!added || !checker_ || !checker_->Checks(added->share.service)) return;
  std::vector<search::RowDetailsId>& rows = rowsOfShare_[links::ShareKey(added->share)];
  // A share listed before in this search takes the state its first row has.
  if (!rows.empty()) {
    if (const search::RowDetails* first = state_.rowDetails.Find(rows.front())) {
      added->verdict = first->verdict;
      added->checkedAt = first->checkedAt;
      added->waiting = first->waiting;
      Tally(*added, +1);
      if (added->waiting || added->verdict.state != links::LinkState::Unchecked) ShowRow(id, *added, false);
    }
  }
  rows.push_back(id);
  if (checking_ && !added->waiting && added->verdict.state == links::LinkState::Unchecked) Ask(id, false, false);
}

void LinkChecks::CheckRows(HWND list, const std::vector<int>& rows) {
  for (const int row : rows) Ask(ui::ListGetRowData(list, row), true, true);
  ShowCounts();
}

void LinkChecks::OnVerdicts() {
  std::vector<Told> told;
  {
    std::lock_guard lock(toldMutex_);
    told.swap(told_);
  }
  for (const Told& one : told) OnVerdict(one.share, one.verdict, one.checkedAt, one.last);
}

void LinkChecks::OnVerdict(const links::ShareLink& share, const links::CheckVerdict& verdict, long long checkedAt,
                           bool last) {
  const auto found = rowsOfShare_.find(links::ShareKey(share));
  if (found == rowsOfShare_.end()) return;
  // A share waiting out a rest shows why, and keeps waiting for its next verdict.
  for (const search::RowDetailsId id : found->second) {
    search::RowDetails* details = state_.rowDetails.Find(id);
    if (!details) continue;
    Tally(*details, -1);
    details->verdict = verdict;
    details->checkedAt = checkedAt;
    details->waiting = !last;
    Tally(*details, +1);
    ShowRow(id, *details);
  }
  // The status line is text over the window's picture, costly to paint: it follows
  // the verdicts at most a few times a second (a search's own frames show the counts
  // meanwhile), and always once the last one is in.
  const ULONGLONG now = GetTickCount64();
  if (state_.linkTally.waiting == 0 || now - countsShownAt_ >= kCountsEveryMs) {
    countsShownAt_ = now;
    if (state_.runs.empty()) ShowCounts();
  }
}

void LinkChecks::Stop() {
  if (checker_) checker_->Stop();
  {
    // What the stopped checks told and the GUI thread has not taken is dropped.
    std::lock_guard lock(toldMutex_);
    told_.clear();
  }
  for (const auto& [key, ids] : rowsOfShare_) {
    for (const search::RowDetailsId id : ids) {
      search::RowDetails* details = state_.rowDetails.Find(id);
      if (!details || !details->waiting) continue;
      Tally(*details, -1);
      details->waiting = false;
      Tally(*details, +1);
      ShowRow(id, *details);
    }
  }
  ShowCounts();
}

void LinkChecks::ListCleared() {
  if (checker_) checker_->Stop();
  rowsOfShare_.clear();
  state_.linkTally = {};
}

bool LinkChecks::KeptWhileHiding(HWND list, int row) const {
  const search::RowDetails* details = search::ListRowDetails(state_.rowDetails, list, row);
  return !details || !IsDead(*details);
}

void LinkChecks::SetHidingDead(bool on) {
  hidingDead_ = on;
  const search::SearchControls& controls = state_.controls;
  if (on) {
    search::ApplyFilter(controls, [this](HWND list, int row) { return KeptWhileHiding(list, row); });
  } else if (ui::HwndGetText(controls.filterBox).empty()) {
    search::ShowFullList(controls);
  } else {
    search::ApplyFilter(controls);
  }
  ShowCounts();
}

}  // namespace app
