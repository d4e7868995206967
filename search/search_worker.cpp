#include "search/search_worker.h"

#include <algorithm>
#include <new>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "search/page_fetch.h"
#include "search/paging_guard.h"
#include "search/engines/profile_address.h"
#include "search/engines/redirect_resolver.h"
#include "search/engines/result_page_reader.h"
#include "search/result_filter.h"
#include "search/row_cut.h"
#include "search/result_columns.h"
#include "search/row_details.h"
#include "search/search_end.h"
#include "search/search_job.h"
#include "search/text_encoding.h"
#include "ui/control_state.h"
#include "text/gbk_text.h"
#include "ui/list_view.h"
#include "web/url_helpers.h"
#include "web/web_request.h"

namespace search {
namespace {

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
    RowDetails details = DetailsOf(found);
    const std::string code = details.share.code;
    const RowDetailsId id = state.rowDetails.Add(std::move(details));
    const int row = ui::ListAppendRow(list, std::to_string(++state.resultCounter), id);
    if (RowDetails* added = state.rowDetails.Find(id)) added->resultRow = row;
    ui::ListSetCell(list, row, kTitleColumn, found.title);
    ui::ListSetCell(list, row, kLinkColumn, found.link);
    ui::ListSetCell(list, row, kCodeColumn, code);
    if (state.rowAdded) state.rowAdded(list, row, id);
  }
}

// Runs on the GUI thread: the status line counts the rows in the list.
void ShowRowCount(const SearchState& state) {
  if (state.stopping) return;
  ui::HwndSetText(state.controls.statusLabel, ResourceCountText(state.controls.resultList, state.linkTally));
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

// The end of every job, after its rows: the final count, filtering given back, and
// the job counted as ended in its search.
void FinishJob(SearchState& state, const std::shared_ptr<SearchRun>& run, JobEnd end) {
  state.gui.Post([&state, run, end] {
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
    ShowJobEnd(state, run, end);
  });
}

// One job of a search, on its thread.
struct Job {
  SearchState& state;
  const std::shared_ptr<SearchRun>& run;
  const EngineProfile& engine;
  std::string host;
  ResultPageReader reader;  // its regular expressions initialise COM for this thread
  PagingGuard paging;

  bool StopRequested() const { return run->stopped || state.stopping; }
};

// The engine's request: its headers, once the search has them its cookies, and the
// search's cancel. Redirects are followed here, each hop in the engine's pace.
web::WebRequestOptions EngineRequest(const Job& job) {
  web::WebRequestOptions options;
  options.limits = job.state.requestLimits;
  for (const std::string& header : job.engine.headers) {
    if (!options.headers.empty()) options.headers += "\r\n";
    options.headers += header;
  }
  options.cookies = job.run->prime.cookies;
  options.cancel = &job.run->cancel;
  options.noRedirect = true;
  return options;
}

// More hops than any engine sends on the way to a page (and a loop of redirects
// ends).
constexpr int kMostRedirectHops = 8;

// The body of one request, asked in the engine's pace and held within the page
// budget; none when the search was stopped before the request could go.
std::optional<FetchedBody> FetchInTurn(Job& job, std::string_view address, web::WebRequestOptions& options,
                                       PageTurn budgetTurn) {
  const EnginePacer::Turn turn = job.run->pacer->WaitForTurn([&job] { return job.StopRequested(); });
  if (!turn) return std::nullopt;
  return FetchBudgetedBody(address, options, &job.state.pageBudget, budgetTurn);
}

// An engine's answer to an address, once its redirects were followed (when the
// profile follows them): the body, the request's outs, and the address the answer
// stands for. A redirect not followed stands for its Location, so that a human check
// it leads to is seen in the address.
struct EngineAnswer {
  FetchedBody fetched;
  web::WebRequestOptions options;
  std::string finalAddress;
};

// `request` is the form of every hop; its cookies go on with the cookies each hop set.
std::optional<EngineAnswer> AskEngine(Job& job, std::string address, web::WebRequestOptions request,
                                      PageTurn budgetTurn) {
  for (int hop = 0;; ++hop) {
    web::WebRequestOptions options = request;
    std::optional<FetchedBody> fetched = FetchInTurn(job, address, options, budgetTurn);
    if (!fetched) return std::nullopt;
    const std::string location = web::RedirectLocation(options);
    if (!location.empty() && job.engine.followRedirects && hop < kMostRedirectHops) {
      address = web::AbsoluteAddress(location, address);
      request.cookies = options.cookies;
      continue;
    }
    std::string finalAddress = location.empty() ? address : web::AbsoluteAddress(location, address);
    return EngineAnswer{std::move(*fetched), std::move(options), std::move(finalAddress)};
  }
}

// Titles and links as long as the list and the clipboard take them.
void CutForList(std::vector<FoundRow>& rows) {
  for (FoundRow& row : rows) {
    row.title = ShownTitle(std::move(row.title));
    row.link = ShownLink(std::move(row.link));
  }
}

// The first job of a search to get here fetches the profile's `prime` address; the
// cookies it sets go with every later request of the search.
void FetchPrimeCookies(Job& job) {
  const std::string address = ProfilePrimeAddress(job.engine, job.run->engineHost);
  if (address.empty()) return;
  PrimeCookies& prime = job.run->prime;
  std::lock_guard lock(prime.mutex);
  if (prime.fetched) return;
  prime.fetched = true;
  web::WebRequestOptions request = EngineRequest(job);
  request.cookies = std::string();
  std::optional<EngineAnswer> answer = AskEngine(job, address, std::move(request), PageTurn::Shared);
  if (!answer) return;
  prime.cookies = std::move(answer->options.cookies);
}

// What an answer is before its page is read.
enum class AnswerKind {
  Page,
  // No answer at all (no connection, a timeout, a stop: no status line), the engine's
  // own failure (a 5xx status), or an answer given up past a limit or cut short by
  // a closed connection. It has no rows and no next page, and says nothing, whatever
  // an empty page means to the profile.
  Failed,
  Refused,  // a status saying the engine refuses this client
};

AnswerKind KindOf(const EngineProfile& engine, const web::WebRequestOptions& options) {
  const int status = web::StatusCodeOf(options.rawHeadersOut);
  if (status == 0) return AnswerKind::Failed;
  if (status == 403 || status == 429 ||
      std::find(engine.blockedStatus.begin(), engine.blockedStatus.end(), status) != engine.blockedStatus.end())
    return AnswerKind::Refused;
  if (status >= 500 || options.givenUpOut) return AnswerKind::Failed;
  return AnswerKind::Page;
}

// Whether `link` is on `host` or under it (a subdomain of it).
bool IsOnHost(std::string_view link, std::string_view host) {
  const std::string linkHost = web::HostOf(link, false, false);
  const std::string jobHost = text::LowerAscii(host);
  if (jobHost.empty()) return false;
  return linkHost == jobHost ||
         (linkHost.size() > jobHost.size() && linkHost.ends_with(jobHost) &&
          linkHost[linkHost.size() - jobHost.size() - 1] == '.');
}

// A result page as the job takes it: its reading with the rows to show, and what
// ends the job before them.
struct AskedPage {
  PageReading reading;
  bool refused = false;
};

// The links of the rows that are the engine's redirects become the addresses they
// lead to, before any row of the page is shown.
void ResolveRowLinks(Job& job, std::vector<FoundRow>& rows, std::string_view pageAddress) {
  RedirectAsking asking;
  asking.pacer = job.run->resolvePacer.get();
  asking.stopRequested = [&job] { return job.StopRequested(); };
  asking.request = EngineRequest(job);
  asking.request.limits = job.state.resolveLimits;
  asking.engineHost = job.run->engineHost;
  ResolveRedirects(rows, job.engine.resolve, pageAddress, asking);
}

// Page `pageNumber` of the job's results, read by the profile, its redirects
// resolved and the rows off the job's host left out when the profile says so; none
// when the search was stopped before it was asked for. The body keeps its share of
// the page budget until it has been read. Every page after the first is fetched
// holding the search lock.
std::optional<AskedPage> FetchResultPage(Job& job, int pageNumber) {
  const std::string address =
      ProfilePageAddressUtf8(job.engine, job.host, job.state.keyword.Utf8(), pageNumber, job.run->engineHost);
  const PageTurn budgetTurn = pageNumber == 1 ? PageTurn::Shared : PageTurn::HoldsSearchLock;
  std::optional<EngineAnswer> answer = AskEngine(job, address, EngineRequest(job), budgetTurn);
  if (!answer) return std::nullopt;
  AskedPage asked;
  switch (KindOf(job.engine, answer->options)) {
    case AnswerKind::Failed: return asked;
    case AnswerKind::Refused: asked.refused = true; return asked;
    case AnswerKind::Page: break;
  }
  PageReading& reading = asked.reading;
  reading = job.reader.Read(answer->fetched.body, answer->finalAddress);
  answer->fetched = {};
  // A page whose rows keep coming has another after it, for an engine without a next link.
  if (job.engine.untilEmpty && !reading.rows.empty()) reading.hasNext = true;
  ResolveRowLinks(job, reading.rows, answer->finalAddress);
  if (job.engine.sameHost)
    std::erase_if(reading.rows, [&job](const FoundRow& row) { return !IsOnHost(row.link, job.host); });
  CutForList(reading.rows);
  return asked;
}

// How the job ends at `page` before its rows go in; none when its rows are to go in.
std::optional<JobEnd> EndBeforeRows(Job& job, std::optional<AskedPage>& page) {
  if (!page || job.run->stopped) return JobEnd::Stopped;
  if (page->refused) return JobEnd::Refused;
  PageReading& reading = page->reading;
  switch (reading.verdict) {
    case PageVerdict::Blocked: return JobEnd::Blocked;
    case PageVerdict::Mismatch: return JobEnd::Mismatch;
    case PageVerdict::Results:
    case PageVerdict::NoResults: break;
  }
  if (!job.paging.TakePage(std::move(reading.matchTexts))) return JobEnd::Finished;
  return std::nullopt;
}

// With the search lock held: adds the rows of the first page, `page`, and of every
// further page.
// None when the main window is going away.
std::optional<JobEnd> AddPages(Job& job, std::optional<AskedPage> page) {
  for (int pageNumber = 1;; ++pageNumber) {
    if (pageNumber > 1) {
      YieldToInput();
      if (job.state.stopping) return std::nullopt;
      page = FetchResultPage(job, pageNumber);
    }
    if (const std::optional<JobEnd> end = EndBeforeRows(job, page)) return end;
    PageReading& reading = page->reading;
    if (!AppendBatch(job.state, std::move(reading.rows), /*yieldBeforeEachPiece=*/pageNumber == 1))
      return std::nullopt;
    if (reading.tooSlow) return job.run->stopped ? JobEnd::Stopped : JobEnd::TooSlow;
    if (!reading.hasNext || !job.paging.MayFetchAnother()) return JobEnd::Finished;
  }
}

void RunJob(SearchState& state, const std::shared_ptr<SearchRun>& run, std::string_view jobText) {
  ParsedJob parsed;
  const bool parsedOk = ParseJobText(jobText, parsed);
  Job job{state, run, *run->engine, std::move(parsed.host),
          ResultPageReader(*run->engine, [&run, &state] { return run->stopped || state.stopping; }),
          PagingGuard(run->engine->maxPages)};
  if (state.stopping) return;
  if (!parsedOk) return FinishJob(state, run, JobEnd::Finished);

  // Every worker fetches its first page at once, without the lock.
  FetchPrimeCookies(job);
  std::optional<AskedPage> first = FetchResultPage(job, 1);
  if (state.stopping) return;

  // All rows of all of this job's pages go in one after another.
  LockGuard lock(state.searchLock);
  if (state.stopping) return;
  const std::optional<JobEnd> end = AddPages(job, std::move(first));
  if (!end || state.stopping) return;
  FinishJob(state, run, *end);
}

}  // namespace

std::string FetchPage(std::string_view address, const web::RequestLimits& limits) {
  return FetchBudgetedPage(address, limits).text;
}

void YieldToInput() {
  if (!GetInputState()) return;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void SearchWorker(SearchState& state, const std::shared_ptr<SearchRun>& run, std::string_view jobText) {
  try {
    RunJob(state, run, jobText);
  } catch (const std::bad_alloc&) {
    // A page too large for the memory left. What it took is freed by now and the
    // lock released: the job ends as after a failed page, the program goes on.
    if (state.stopping) return;
    LockGuard lock(state.searchLock);
    if (!state.stopping) FinishJob(state, run, JobEnd::Finished);
  }
}

}  // namespace search
