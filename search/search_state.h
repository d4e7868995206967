#pragma once
// The state that the search shares with the main window, created once per process
// by the program's start-up and reached by every search thread.
#include <windows.h>

#include <array>
#include <functional>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "search/engines/engine_pacer.h"
#include "search/engines/engine_profile.h"
#include "search/engines/redirect_resolver.h"
#include "search/gui_thread_call.h"
#include "search/job_threads.h"
#include "search/page_budget.h"
#include "search/query_address.h"
#include "search/row_details.h"
#include "search/search_lock.h"
#include "search/search_run.h"
#include "search/shared_keyword.h"
#include "search/shared_text.h"
#include "search/site_catalogue.h"
#include "ui/list_redraw_pacer.h"
#include "web/web_request.h"

namespace search {

// The main window's controls that the search reads and writes.
struct SearchControls {
  HWND window = nullptr;         // 窗口
  HWND keywordBox = nullptr;     // 编辑框1
  HWND resultList = nullptr;     // 超级列表框1
  HWND filteredList = nullptr;   // 超级列表框2
  HWND promptLabel = nullptr;    // 透明标签1
  HWND statusLabel = nullptr;    // 透明标签2
  HWND filterBox = nullptr;      // 编辑框2
  HWND filterButton = nullptr;   // 超级按钮1
  HWND otherSitesBox = nullptr;  // 选择框1 (其他)
  HWND engineList = nullptr;     // the engine drop-down list
  HWND progressBar = nullptr;    // jobs ended of jobs started, shown while jobs run
};

constexpr UINT kResultRowsFrameMs = 40;

// Jobs started and ended since the progress bar was last hidden (GUI thread only).
struct JobProgress {
  int started = 0;
  int ended = 0;
};

struct SearchState {
  // SiteCheckBoxTable: entry i - 1 is the check box of site i.
  std::array<HWND, kSiteCount> siteCheckBoxes{};
  SearchControls controls;
  LockRegistry locks;
  Lock* searchLock = nullptr;  // SearchLock; exists while the main window does
  std::string otherSitesText;  // OtherSitesText
  // The keyword box's text, set by the GUI thread whenever it changes (and when a
  // search starts): a worker reads the keyword for each page request here, without
  // waiting for the GUI thread.
  SharedKeyword keyword;
  // ResultCounter: incremented as a worker's rows go in, which the worker hands over
  // while it holds the lock; reset by the GUI thread without it.
  std::atomic<int> resultCounter{0};
  // Set when the main window goes away: workers stop touching controls and leave.
  std::atomic<bool> stopping{false};
  // What the result rows hold beyond their cells, named by the rows' item data; emptied
  // when the result list is (GUI thread only).
  RowDetailsStore rowDetails;
  // Told of each row put into the result list, after its cells (GUI thread only).
  std::function<void(HWND list, int row, RowDetailsId id)> rowAdded;
  // The rows' checks as the status line counts them (GUI thread only).
  LinkTally linkTally;
  // Replaces the engine's scheme and host in its addresses (tests point it at their
  // own engine). Empty: the profile's own.
  std::string engineHost;
  // The engine the next search asks, chosen on the GUI thread; a search's jobs keep
  // the profile they started with. Null: the classic engine.
  std::shared_ptr<const EngineProfile> engine;
  // The pace of every engine searched so far, of its result pages and of its
  // redirects: a later search of an engine keeps to it together with the jobs of
  // every earlier one (GUI thread only).
  EnginePacers enginePacers;
  EnginePacers resolvePacers;
  // The searches with jobs still running, and the jobs' progress (GUI thread only).
  std::vector<std::shared_ptr<SearchRun>> runs;
  JobProgress progress;
  // Time and size limits of every result-page request, and of every redirect asked
  // for the address behind it.
  web::RequestLimits requestLimits;
  web::RequestLimits resolveLimits = ResolveRequestLimits();
  // What the result pages of all jobs together may hold at once.
  PageBudget pageBudget{{}, &stopping};
  // How the workers change the window's controls: opened with the main window.
  GuiThreadCall gui;
  // Shows the rows put into the result list at most once a frame (GUI thread only).
  // A frame is short enough that rows seem to appear as their page arrives.
  ui::ListRedrawPacer resultRowsPacer{kResultRowsFrameMs};
  // Last member: its destructor waits for the jobs and ends the threads before the
  // rest goes away.
  JobThreads jobs;
};

}  // namespace search
