// How the rows of result pages reach the list: each page as one batch, shown as soon
// as it has arrived (by one repaint when its rows come into view), with the list's
// redraw back on afterwards.
#include <algorithm>
#include <set>
#include <vector>

#include "doctest.h"
#include "search/site_catalogue.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/message_watch.h"
#include "tests/support/screen_pixels.h"
#include "ui/scoped_handles.h"
#include "text/wide_text.h"

using apptest::MainWindowFixture;
using apptest::Row;
using testsupport::FixtureResult;
using testsupport::FixtureSite;

namespace {

std::string Host(int siteIndex) { return std::string(search::SiteHost(siteIndex)); }

std::string Link(const std::string& host, int page, int result) {
  return "http://" + host + "/file/" + std::to_string(page) + "-" + std::to_string(result);
}

// A site whose page k (0-based) holds pageSizes[k] results.
FixtureSite PagesOf(const std::string& host, std::vector<int> pageSizes) {
  FixtureSite site;
  site.pages = static_cast<int>(pageSizes.size());
  site.results = [host, pageSizes](int page) {
    std::vector<FixtureResult> results;
    for (int r = 0; r < pageSizes[page]; ++r)
      results.push_back({Link(host, page, r), "title " + std::to_string(page) + "-" + std::to_string(r)});
    return results;
  };
  return site;
}

// Where a result row came from, read back from its link.
struct RowSource {
  std::string host;
  int page = -1;
  int result = -1;
};

RowSource SourceOf(const Row& row) {
  const std::string& link = row[2];
  const size_t hostEnd = link.find('/', 7);
  const size_t dash = link.rfind('-');
  return {link.substr(7, hostEnd - 7), std::atoi(link.c_str() + link.rfind('/') + 1),
          std::atoi(link.c_str() + dash + 1)};
}

// The row counts at which one page's rows end and the next page's begin (0 included).
std::set<int> PageEnds(const std::vector<Row>& rows) {
  std::set<int> ends{0};
  for (size_t i = 1; i <= rows.size(); ++i) {
    if (i == rows.size()) {
      ends.insert(static_cast<int>(i));
      continue;
    }
    const RowSource before = SourceOf(rows[i - 1]);
    const RowSource here = SourceOf(rows[i]);
    if (before.host != here.host || before.page != here.page) ends.insert(static_cast<int>(i));
  }
  return ends;
}

RECT RowRect(HWND list, int row) {
  RECT rect{};
  rect.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
  return rect;
}

// Pixels of the row on screen that are dark enough to be its text (the list draws
// black text on white; its grid lines are light).
int TextPixelsOfRow(HWND list, int row) {
  const RECT rect = RowRect(list, row);
  const testsupport::ScreenPixels screen(list);
  int dark = 0;
  for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
    for (int x = rect.left; x < std::min<int>(rect.right, 300); ++x) {
      const COLORREF pixel = screen.At(x, y);
      // Text pixels: the Song face is drawn with grey anti-aliased strokes, well darker
      // than the white ground and the light grid lines.
      if (GetRValue(pixel) < 176 && GetGValue(pixel) < 176 && GetBValue(pixel) < 176) ++dark;
    }
  }
  return dark;
}

void BringToTop(const MainWindowFixture& fixture) {
  SetWindowPos(fixture.window->Window(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  testsupport::PumpFor(100);
}

constexpr int kTextPixelsOfARow = 20;

}  // namespace

TEST_CASE("each page's rows reach the list as one batch, in order, and are painted together") {
  MainWindowFixture fixture;
  // A page larger than one piece of a batch, and pages of odd sizes.
  fixture.engine.SetSite(Host(1), PagesOf(Host(1), {37, 120, 13}));
  fixture.engine.SetSite(Host(2), PagesOf(Host(2), {7, 50}));
  HWND list = fixture.Control("超级列表框1");
  std::vector<int> rowsAtPaint;
  std::vector<std::string> statusTexts;
  // A paint message that reaches the list while its redraw is off (the skinned window
  // repainting its children) draws nothing: only paints with redraw on show rows.
  bool redrawOn = true;
  const testsupport::MessageWatch listWatch(
      list,
      [&](UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_SETREDRAW) redrawOn = wParam != 0;
      },
      [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_PAINT && redrawOn) rowsAtPaint.push_back(ui::ListRowCount(list));
      });
  const testsupport::MessageWatch statusWatch(
      fixture.Control("透明标签2"),
      [&](UINT message, WPARAM, LPARAM lParam) {
        if (message == WM_SETTEXT) statusTexts.emplace_back(text::GbkFromWide(reinterpret_cast<const wchar_t*>(lParam)));
      },
      nullptr);
  REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度", "选择框_华为"}));

  const std::vector<Row> rows = fixture.Rows("超级列表框1");
  REQUIRE(rows.size() == 227);
  const std::string firstHost = SourceOf(rows.front()).host;
  const std::string secondHost = firstHost == Host(1) ? Host(2) : Host(1);
  const std::vector<int> firstSizes = firstHost == Host(1) ? std::vector{37, 120, 13} : std::vector{7, 50};
  const std::vector<int> secondSizes = firstHost == Host(1) ? std::vector{7, 50} : std::vector{37, 120, 13};
  // Expected order: every page of one service, then every page of the other.
  std::vector<RowSource> expected;
  for (const auto& [host, sizes] : {std::pair{firstHost, firstSizes}, std::pair{secondHost, secondSizes}})
    for (int page = 0; page < static_cast<int>(sizes.size()); ++page)
      for (int r = 0; r < sizes[page]; ++r) expected.push_back({host, page, r});
  for (size_t i = 0; i < rows.size(); ++i) {
    CAPTURE(i);
    CHECK(rows[i][0] == std::to_string(i + 1));
    const RowSource source = SourceOf(rows[i]);
    CHECK(source.host == expected[i].host);
    CHECK(source.page == expected[i].page);
    CHECK(source.result == expected[i].result);
  }

  // The list was only ever painted, and the status line only ever set, with whole pages.
  const std::set<int> pageEnds = PageEnds(rows);
  for (const int count : rowsAtPaint) {
    CAPTURE(count);
    CHECK(pageEnds.count(count) == 1);
  }
  for (const std::string& text : statusTexts) {
    CAPTURE(text);
    const std::string prefix = "资源数：";
    REQUIRE(text.rfind(prefix, 0) == 0);
    CHECK(pageEnds.count(std::atoi(text.c_str() + prefix.size())) == 1);
  }
  // The list shows the last batch too: batches that went in below the visible rows
  // leave nothing to repaint, and the scroll bar counts every row.
  REQUIRE_FALSE(rowsAtPaint.empty());
  testsupport::PumpFor(100);
  CHECK_FALSE(GetUpdateRect(list, nullptr, FALSE));
  SCROLLINFO scroll{};
  scroll.cbSize = sizeof(scroll);
  scroll.fMask = SIF_RANGE;
  REQUIRE(GetScrollInfo(list, SB_VERT, &scroll));
  CHECK(scroll.nMax == 226);
  CHECK(fixture.Text("透明标签2") == "资源数：227");
}

TEST_CASE("a page's rows are shown while the next page is still on its way") {
  MainWindowFixture fixture;
  BringToTop(fixture);
  const ui::UniqueHandle nextPageMayGo(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  FixtureSite site = PagesOf(Host(1), {30, 5});
  site.results = [inner = site.results, gate = nextPageMayGo.Get()](int page) {
    if (page == 1) WaitForSingleObject(gate, 10000);
    return inner(page);
  };
  fixture.engine.SetSite(Host(1), site);
  HWND list = fixture.Control("超级列表框1");
  fixture.SetText("编辑框1", "abc");
  fixture.Tick("选择框_百度");
  fixture.window->StartSearch();

  // The rows go in, then the list's frame ends and shows them.
  REQUIRE(testsupport::PumpUntil(
      [&] { return ui::ListRowCount(list) >= 30 && !fixture.state.resultRowsPacer.FrameOpen(); }));
  CHECK(ui::ListRowCount(list) == 30);
  SCROLLINFO scroll{};
  scroll.cbSize = sizeof(scroll);
  scroll.fMask = SIF_RANGE | SIF_PAGE;
  REQUIRE(GetScrollInfo(list, SB_VERT, &scroll));
  CHECK(scroll.nMax == 29);  // the scroll bar was measured for the whole batch
  CHECK(fixture.Text("透明标签2") == "资源数：30");
  const std::vector<Row> rows = fixture.Rows("超级列表框1");
  for (int i = 0; i < 30; ++i) {
    CAPTURE(i);
    CHECK(rows[i][0] == std::to_string(i + 1));
    CHECK(rows[i][2] == Link(Host(1), 0, i));
  }
  // The batch left the list to be repainted, and the message loop repaints it.
  testsupport::PumpFor(100);
  CHECK_FALSE(GetUpdateRect(list, nullptr, FALSE));
  CHECK(TextPixelsOfRow(list, 0) > kTextPixelsOfARow);

  SetEvent(nextPageMayGo.Get());
  REQUIRE(fixture.FinishJobs());
  CHECK(ui::ListRowCount(list) == 35);
  CHECK(fixture.Text("透明标签2") == "资源数：35");
}

TEST_CASE("the list draws rows added after a search, however its pages ended") {
  using Failure = FixtureSite::Failure;
  struct Case {
    const char* what;
    Failure failure;
    int failingFromPage;
    int rows;
  };
  const Case cases[] = {
      {"every page answered", Failure::None, 0, 9},
      {"a further page fails", Failure::ServerError, 1, 4},
      {"a further page is cut off", Failure::DropConnection, 1, 4},
      {"the first page fails", Failure::ServerError, 0, 0},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    MainWindowFixture fixture;
    BringToTop(fixture);
    FixtureSite site = PagesOf(Host(1), {4, 5});
    site.failure = c.failure;
    site.failingFromPage = c.failingFromPage;
    fixture.engine.SetSite(Host(1), site);
    REQUIRE(fixture.SearchAndFinish("abc", {"选择框_百度"}));
    HWND list = fixture.Control("超级列表框1");
    REQUIRE(ui::ListRowCount(list) == c.rows);
    CHECK(fixture.Text("透明标签2") == "资源数：" + std::to_string(c.rows));

    // A row added the ordinary way shows only on a list whose redraw is on.
    fixture.AddResultRow({"99", "WWWWWWWWWWWWWWWW", "http://example.com/after"});
    UpdateWindow(list);
    testsupport::PumpFor(100);
    CHECK(TextPixelsOfRow(list, c.rows) > kTextPixelsOfARow);
  }
}
