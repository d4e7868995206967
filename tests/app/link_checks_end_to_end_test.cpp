// A search in the real main window whose rows link to stand-ins for the share
// services: each row's state and code as the lists show them, their colours read
// back from the screen, 隐藏失效, Esc, copy and export with the codes, and the
// verdicts remembered beside url.txt.
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "app/clipboard_text.h"
#include "app/main_window.h"
#include "app/program_skin.h"
#include "app/whole_file.h"
#include "doctest.h"
#include "links/verdict_file.h"
#include "search/result_columns.h"
#include "tests/support/child_process.h"
#include "tests/support/fixture_search_engine.h"
#include "tests/support/message_pump.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/share_service_server.h"
#include "text/code_pages.h"
#include "ui/control_state.h"
#include "ui/list_view.h"

namespace {

using testsupport::ShareState;

// The position in kRows is the row number the tests use. Rows 0 and 5 carry the same link, row 1
// is the cancelled share, row 4 has a code in its title, and row 6 belongs to no share service.
// Adding or moving a row shifts every expected count and index below.
struct Listed {
  const char* link;
  const char* title;  // GBK
};

// The rows the search finds, in the engine's order.
const Listed kRows[] = {
    {"https://pan.quark.cn/s/case1abc", "夸克 有效的分享"},
    {"https://www.alipan.com/s/case2abcd", "阿里 取消了的分享"},
    {"https://www.123pan.com/s/Case3-AbCd", "123 要提取码的分享"},
    {"https://cloud.189.cn/t/case4abcd", "天翼 看不懂的回答"},
    {"https://pan.baidu.com/s/1Case5xYz_-AbC", "百度 提取码: ab12"},
    {"https://pan.quark.cn/s/case1abc", "夸克 同一个分享又一次"},
    {"http://www.example.com/page", "不是网盘的链接"},
};

// The clipboard's text, or an empty string when it holds none. A clipboard that cannot be opened
// gives a marker text, so that a failed comparison shows the cause.
std::string ClipboardGbk() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "(clipboard busy)";
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    // Copied before the unlock, because the memory belongs to the clipboard and the pointer must
    // not be used once it is closed.
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

// Waits on the window's own thread, so its messages have to be pumped here or the condition could
// not come true. The condition is tested before the clock, so one that already holds succeeds even
// with a timeout of 0.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const ULONGLONG until = GetTickCount64() + timeoutMs;
  while (!done()) {
    if (GetTickCount64() > until) return false;
    testsupport::PumpPendingMessages();
    Sleep(10);
  }
  return true;
}

// The window is declared last because it works with the members above it. The paths all lie in a
// temporary directory, which keeps each test's url.txt, engines.ini, settings and verdicts apart
// from the others.
struct LinkChecksFixture {
  LinkChecksFixture() {
    shares.Set(links::Service::Quark, "case1abc", ShareState::Alive);
    shares.Set(links::Service::Aliyun, "case2abcd", ShareState::Cancelled);
    shares.Set(links::Service::Pan123, "Case3-AbCd", ShareState::NeedsCode);
    shares.Set(links::Service::Tianyi, "case4abcd", ShareState::UnknownLayout);
    shares.Set(links::Service::Baidu, "1Case5xYz_-AbC", ShareState::NeedsCode);
    testsupport::FixtureSite site;
    // The page argument is ignored: whatever number is passed, the same seven rows come back.
    site.results = [](int) {
      std::vector<testsupport::FixtureResult> results;
      for (const Listed& row : kRows) results.push_back({row.link, text::GbkToUtf8(row.title)});
      return results;
    };
    engine.SetSite("pan.baidu.com", site);
    state.engineHost = engine.Host();
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    app::MainWindowOptions options;
    options.quitOnClose = false;
    options.shutdownWaitMs = 5000;
    options.urlFilePath = directory.File("url.txt");
    options.enginesFilePath = directory.File("engines.ini");
    // exportPath is read when the export asks for it, not here, so a test can set it after the
    // window is made.
    options.resultSeams = {.openLink = [](const std::string&) {},
                           .askExportPath = [this](HWND) { return exportPath; }};
    options.linkChecks.hosts = {{"", shares.Host()}};
    // Short waits keep the second look at a dead share well inside the 20 seconds ChecksDone
    // allows.
    options.linkChecks.backOffMs = 1000;
    options.linkChecks.deadRecheckMs = 200;
    window = std::make_unique<app::MainWindow>(state, std::move(options));
    window->Create();
    testsupport::PumpPendingMessages();
  }
  ~LinkChecksFixture() {
    // Closed by hand rather than by member destruction, so that messages left by the closing are
    // handled while the state and both servers still exist.
    window.reset();
    testsupport::PumpPendingMessages();
  }

  HWND Control(const char* name) const { return window->Control(name); }
  HWND List() const { return Control("超级列表框1"); }
  // Returns when the search jobs end, or false after 20 seconds. Link checks may still be running
  // then, so tests that read verdicts call ChecksDone next.
  bool Search() {
    ui::HwndSetText(Control("编辑框1"), "资料");
    ui::ButtonSetChecked(Control("选择框_百度"), true);
    window->StartSearch();
    return state.jobs.WaitPumping(20000);
  }
  bool ChecksDone(DWORD timeoutMs = 20000) {
    // A waiting count of 0 is not enough alone, since it can also mean that no check has been
    // counted yet.
    return PumpUntil([this] { return state.linkTally.counted && state.linkTally.waiting == 0; }, timeoutMs);
  }
  std::string State(HWND list, int row) const { return ui::ListGetCell(list, row, search::kStateColumn); }
  std::string Code(HWND list, int row) const { return ui::ListGetCell(list, row, search::kCodeColumn); }
  // Sent, not posted, so the click has been handled by the time this returns.
  void Click(const char* name) { SendMessageA(Control(name), BM_CLICK, 0, 0); }

  app::ProgramSkin skin;
  testsupport::ShareServiceServer shares;
  testsupport::FixtureSearchEngine engine;
  testsupport::TempDirectory directory;
  search::SearchState state;
  std::string exportPath;
  std::unique_ptr<app::MainWindow> window;
};

// Pixels of a cell as the screen shows it, sorted by the colour families the rows use.
struct CellInk {
  // The bands in InkOf do not overlap, so a pixel counts once at most: (128,128,128) is grey,
  // (200,120,0) amber, (0,140,60) green. Background and blended edge pixels outside the bands are
  // not counted.
  int black = 0, grey = 0, amber = 0, green = 0;
};

CellInk InkOf(HWND list, int row, int column) {
  RECT cell{};
  // LVM_GETSUBITEMRECT takes its input in the rectangle it fills: top holds the column and left
  // the part wanted.
  cell.top = column;
  cell.left = LVIR_LABEL;
  SendMessageA(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
  const testsupport::ScreenPixels pixels(list);
  CellInk ink;
  // The margin of one pixel above and below, and two at the sides, keeps lines on the cell's
  // border out of the counts.
  for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
    for (int x = cell.left + 2; x < cell.right - 2; ++x) {
      const COLORREF colour = pixels.At(x, y);
      const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
      if (r < 70 && g < 70 && b < 70) ++ink.black;
      if (r > 100 && r < 210 && std::abs(r - g) < 16 && std::abs(g - b) < 16) ++ink.grey;
      if (r > 150 && g > 80 && g < 150 && b < 70) ++ink.amber;
      if (g > 100 && g > r + 50 && g > b + 40) ++ink.green;
    }
  }
  return ink;
}

}  // namespace

// doctest runs this case from the top for each subcase, so each starts with a new window, a new
// search and finished checks.
TEST_CASE("a search's rows show their share's state and code as they arrive, checked politely") {
  LinkChecksFixture fixture;
  REQUIRE(fixture.Search());
  REQUIRE(fixture.ChecksDone());
  HWND list = fixture.List();
  REQUIRE(ui::ListRowCount(list) == 7);
  // Row 4's share needs a code but shows 有效 because its title supplies ab12; row 2 needs one and
  // its title has none, so it stays 需提取码. Row 5 takes the verdict of row 0.
  const char* const states[] = {"有效", "失效·已取消", "需提取码", "? 未知·无法识别", "有效", "有效", ""};
  const char* const codes[] = {"", "", "", "", "ab12", "", ""};
  for (int row = 0; row < 7; ++row) {
    CAPTURE(row);
    CHECK(fixture.State(list, row) == states[row]);
    CHECK(fixture.Code(list, row) == codes[row]);
  }
  // The share listed twice was asked once; the dead one twice (asked again before it
  // was shown); the link of no service not at all.
  CHECK(fixture.shares.RequestsOf(links::Service::Quark).size() == 2);  // token, then detail
  CHECK(fixture.shares.RequestsOf(links::Service::Aliyun).size() == 2);
  // The code from the title went with the check.
  bool codeSent = false;
  for (const testsupport::ShareRequest& request : fixture.shares.RequestsOf(links::Service::Baidu))
    codeSent = codeSent || request.code == "ab12";
  CHECK(codeSent);
  // 有效 4 is rows 0, 4 and 5 plus row 2, whose share exists but wants a code. The 未知 row 3 and the
  // plain link in row 6 are in neither count, so 4 + 1 falls short of 7.
  CHECK(ui::HwndGetText(fixture.Control("透明标签2")) == "资源数：7　有效 4　失效 1　待查 0");

  SUBCASE("the rows' colours as the skinned list paints them") {
    // InkOf reads the screen itself, so a window lying over the list would spoil the counts.
    SetForegroundWindow(fixture.window->Window());
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testsupport::PumpFor(200);
    const CellInk alive = InkOf(list, 0, search::kTitleColumn);
    const CellInk aliveState = InkOf(list, 0, search::kStateColumn);
    const CellInk dead = InkOf(list, 1, search::kTitleColumn);
    const CellInk needsCode = InkOf(list, 2, search::kTitleColumn);
    const CellInk unknown = InkOf(list, 3, search::kTitleColumn);
    CHECK(alive.black > 10);
    CHECK(aliveState.green > 5);
    // Only the state cell of a live row turns green; its title stays black, as does the title of
    // an 未知 row.
    CHECK(aliveState.black == 0);
    CHECK(dead.grey > 10);
    CHECK(dead.black == 0);
    CHECK(needsCode.amber > 10);
    CHECK(needsCode.black == 0);
    CHECK(unknown.black > 10);
  }

  SUBCASE("隐藏失效 hides the dead rows; the filter works on the rows shown") {
    fixture.Click("选择框_隐藏失效");
    HWND filtered = fixture.Control("超级列表框2");
    CHECK(IsWindowVisible(filtered));
    CHECK_FALSE(IsWindowVisible(list));
    REQUIRE(ui::ListRowCount(filtered) == 6);
    for (int row = 0; row < 6; ++row) CHECK(fixture.State(filtered, row) != "失效·已取消");
    ui::HwndSetText(fixture.Control("编辑框2"), "分享");
    fixture.Click("超级按钮1");
    CHECK(ui::ListRowCount(filtered) == 3);  // 夸克 ×2 and 123; not the dead 阿里
    fixture.Click("选择框_隐藏失效");
    fixture.Click("超级按钮1");
    // Four titles contain 分享: rows 0, 1, 2 and 5. The dead row 1 is back among them.
    CHECK(ui::ListRowCount(filtered) == 4);
  }

  SUBCASE("隐藏失效 on, rows found dead leave the shown list, which stays numbered from 1") {
    fixture.Click("选择框_隐藏失效");
    HWND filtered = fixture.Control("超级列表框2");
    REQUIRE(ui::ListRowCount(filtered) == 6);
    // The share listed first and fifth dies; checked again from the shown list.
    fixture.shares.Set(links::Service::Quark, "case1abc", ShareState::Cancelled);
    // Only one of the two rows is selected, yet both must go, as the verdict belongs to the share:
    // 6 - 2 = 4.
    ListView_SetItemState(filtered, 0, LVIS_SELECTED, LVIS_SELECTED);
    fixture.window->RunResultCommand(filtered, app::ResultCommand::CheckLinks);
    REQUIRE(PumpUntil([&] { return ui::ListRowCount(filtered) == 4; }, 5000));
    for (int row = 0; row < 4; ++row) {
      CAPTURE(row);
      // The rows left were 3, 4, 5 and 7 in the full list and must now read 1 to 4.
      CHECK(ui::ListGetCell(filtered, row, search::kNumberColumn) == std::to_string(row + 1));
      CHECK(fixture.State(filtered, row).find("失效") == std::string::npos);
    }
  }

  SUBCASE("copy and export give each link with its code") {
    ListView_SetItemState(list, 4, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    fixture.window->RunResultCommand(list, app::ResultCommand::CopyLink);
    CHECK(ClipboardGbk() == "https://pan.baidu.com/s/1Case5xYz_-AbC?pwd=ab12");
    fixture.exportPath = fixture.directory.File("导出.csv");
    fixture.window->RunResultCommand(list, app::ResultCommand::ExportAll);
    std::string csv;
    app::ReadWholeFile(fixture.exportPath, csv);
    // The export is UTF-8, while the literals compared with it are GBK.
    csv = text::Utf8ToGbk(csv);
    CHECK(csv.find("序号,名称,地址,提取码,状态,检查时间,摘要\r\n") != std::string::npos);
    // In the export the code has a column of its own and the link stays without ?pwd=. The check
    // time varies, so only the start of its year is compared.
    CHECK(csv.find("5,百度 提取码: ab12,https://pan.baidu.com/s/1Case5xYz_-AbC,ab12,有效,20") != std::string::npos);
    CHECK(csv.find("7,不是网盘的链接,http://www.example.com/page,,,,") != std::string::npos);
  }

  SUBCASE("the verdicts are remembered beside url.txt: the next window asks nothing") {
    // The first window must be gone before the file is read, so that what it leaves on closing is
    // there.
    fixture.window.reset();
    testsupport::PumpPendingMessages();
    links::VerdictStore store(fixture.directory.File(links::kVerdictFileName));
    CHECK(store.Load());
    // Five different shares were checked: the four with a clear verdict are stored, and the second
    // window can answer those from the file.
    CHECK(store.Count() == 4);  // 未知 is not kept
    const size_t asked = fixture.shares.Requests().size();
    fixture.window = std::make_unique<app::MainWindow>(fixture.state, [&] {
      app::MainWindowOptions options;
      options.quitOnClose = false;
      options.urlFilePath = fixture.directory.File("url.txt");
      options.enginesFilePath = fixture.directory.File("engines.ini");
      options.linkChecks.hosts = {{"", fixture.shares.Host()}};
      return options;
    }());
    fixture.window->Create();
    REQUIRE(fixture.Search());
    REQUIRE(fixture.ChecksDone());
    CHECK(fixture.State(fixture.List(), 1) == "失效·已取消");
    // Only the 未知 share was asked again.
    CHECK(fixture.shares.Requests().size() == asked + 1);
  }
}

TEST_CASE("检查链接 off: rows are not checked until asked; Esc stops the checks; the choice is remembered") {
  LinkChecksFixture fixture;
  fixture.Click("选择框_检查链接");
  CHECK_FALSE(ui::ButtonIsChecked(fixture.Control("选择框_检查链接")));
  REQUIRE(fixture.Search());
  // Gives an unwanted check time to start; without the wait the empty states would prove little.
  testsupport::PumpFor(300);
  HWND list = fixture.List();
  for (int row = 0; row < ui::ListRowCount(list); ++row) CHECK(fixture.State(list, row).empty());
  CHECK(fixture.shares.Requests().empty());
  CHECK(ui::HwndGetText(fixture.Control("透明标签2")) == "资源数：7");

  // 检查所选链接 on a share that never answers, then Esc.
  fixture.shares.Set(links::Service::Quark, "case1abc", ShareState::Silent);
  ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
  fixture.window->RunResultCommand(list, app::ResultCommand::CheckLinks);
  testsupport::PumpFor(100);
  CHECK(fixture.State(list, 0) == "待查");
  CHECK(fixture.State(list, 5) == "待查");  // the same share listed again
  // Esc must meet a request already in flight, so the test waits until the server has seen it.
  REQUIRE(PumpUntil([&] { return !fixture.shares.RequestsOf(links::Service::Quark).empty(); }, 5000));
  const ULONGLONG escAt = GetTickCount64();
  // This is the command a dialog's message loop makes of the Esc key. It is sent, so the time
  // measured covers the whole cancelling.
  SendMessageA(fixture.window->Window(), WM_COMMAND, IDCANCEL, 0);
  CHECK(GetTickCount64() - escAt < 500);
  CHECK(fixture.State(list, 0).empty());
  CHECK(fixture.state.linkTally.waiting == 0);

  // Esc ended the request in flight: the service is free at once for the next check.
  fixture.shares.Set(links::Service::Quark, "case1abc", ShareState::Alive);
  // Row 0 is still selected. The short limit would run out if the silent request still held the
  // service.
  fixture.window->RunResultCommand(list, app::ResultCommand::CheckLinks);
  CHECK(PumpUntil([&] { return fixture.State(list, 0) == "有效"; }, 1500));
  // And closing the window with a request in flight to it again.
  const size_t asked = fixture.shares.RequestsOf(links::Service::Quark).size();
  fixture.shares.Set(links::Service::Quark, "case1abc", ShareState::Silent);
  fixture.window->RunResultCommand(list, app::ResultCommand::CheckLinks);
  // Earlier requests stay in the server's list, so a new one shows only as a count above the one
  // taken before.
  REQUIRE(PumpUntil([&] { return fixture.shares.RequestsOf(links::Service::Quark).size() > asked; }, 5000));

  // Closing the window does not wait on the service that never answers.
  std::string settings;
  app::ReadWholeFile(fixture.directory.File("settings.ini"), settings);
  // Read while the window is still open: the choice is saved without waiting for the close.
  CHECK(settings.find("check_links = 0") != std::string::npos);
  CHECK(fixture.window->Control("选择框_检查链接"));
  const ULONGLONG closeAt = GetTickCount64();
  fixture.window.reset();
  // Well under the fixture's shutdownWaitMs of 5000, so a close that sat out that wait would fail
  // here.
  CHECK(GetTickCount64() - closeAt < 2000);
}
