#pragma once
// The checks of the result rows' share links, as the main window runs them: each
// row's share asked as the row arrives (while 检查链接 is ticked) or when the user
// asks (检查所选链接), each verdict written into the rows of that share in both
// lists, the status line's counts, and the 失效 rows held back while 隐藏失效 is
// ticked. The checks' rules come from checks.ini, the verdicts kept between runs
// from the verdict file beside url.txt.
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/file_path.h"
#include "links/check_fetcher.h"
#include "links/check_rules.h"
#include "links/link_checker.h"
#include "search/search_state.h"

namespace app {

struct LinkChecksOptions {
  FilePath checksFilePath = {};      // empty: beside engines.ini
  std::string verdictFilePath = {};  // empty: beside url.txt
  // Tests point the services' hosts at their stand-ins.
  links::HostReplacements hosts;
  int backOffMs = 60000;
  int deadRecheckMs = 5000;
};

class LinkChecks {
 public:
  LinkChecks(search::SearchState& state, LinkChecksOptions options);
  ~LinkChecks();
  LinkChecks(const LinkChecks&) = delete;
  LinkChecks& operator=(const LinkChecks&) = delete;

  // On the GUI thread once the window is up: reads checks.ini (writing it with the
  // built-ins as comments when missing) and the verdict file.
  void Start();
  // The broken lines of checks.ini, for the box that names them.
  const std::vector<links::RulesProblem>& Problems() const { return problems_; }
  bool Unreadable() const { return unreadable_; }

  // 检查链接: rows arriving from now on are checked, or not.
  void SetChecking(bool on) { checking_ = on; }
  bool Checking() const { return checking_; }

  // A row went into the result list.
  void OnRowAdded(HWND list, int row, search::RowDetailsId id);
  // 检查所选链接: the rows are checked again, whatever was told of them before.
  void CheckRows(HWND list, const std::vector<int>& rows);
  // Esc: the checks waiting are dropped; their rows no longer wait.
  void Stop();
  // The result list was emptied for a new search.
  void ListCleared();
  // The window goes: the checks end without waiting on a slow service.
  void End();

  // 隐藏失效: the filtered list shows the rows that are not 失效 (and hold the filter
  // text), and a row told 失效 leaves it.
  void SetHidingDead(bool on);
  bool HidingDead() const { return hidingDead_; }
  // Whether row `row` of the result list is shown while 失效 rows are hidden.
  bool KeptWhileHiding(HWND list, int row) const;

 private:
  void Ask(search::RowDetailsId id, bool again, bool repaint);
  // The verdicts told since the last call, in their order.
  void OnVerdicts();
  void OnVerdict(const links::ShareLink& share, const links::CheckVerdict& verdict, long long checkedAt, bool last);
  // Writes `details`' state into its rows of both lists, painting them again with
  // `repaint`.
  void ShowRow(search::RowDetailsId id, const search::RowDetails& details, bool repaint = true);
  void Tally(const search::RowDetails& details, int sign);
  void ShowCounts();

  search::SearchState& state_;
  LinkChecksOptions options_;
  std::vector<links::RulesProblem> problems_;
  bool unreadable_ = false;
  std::shared_ptr<links::VerdictStore> store_;
  std::unique_ptr<links::LinkChecker> checker_;
  struct Told {
    links::ShareLink share;
    links::CheckVerdict verdict;
    long long checkedAt = 0;
    bool last = true;
  };
  std::mutex toldMutex_;     // the checker's threads tell, the GUI thread takes
  std::vector<Told> told_;  // waiting for the GUI thread; a routine is posted for them

  // The rows of each share (by links::ShareKey) in the result list.
  std::unordered_map<std::string, std::vector<search::RowDetailsId>> rowsOfShare_;
  unsigned long long countsShownAt_ = 0;  // GetTickCount64() of the last counts shown for a verdict
  bool checking_ = true;
  bool hidingDead_ = false;
};

}  // namespace app
