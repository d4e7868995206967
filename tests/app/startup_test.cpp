#include <windows.h>
#include <commctrl.h>

#include "doctest.h"
#include "tests/app/main_window_fixture.h"
#include "text/wide_text.h"

using apptest::MainWindowFixture;

namespace {

// A fresh process that opens the main window: exit code 0 when the platform's
// regular expression engine is loaded by then, before any search.
int OpenedProgram(const std::vector<std::string>&) {
  const app::ProgramSkin skin;
  search::SearchState state;
  app::MainWindow window(state);
  if (!window.Create()) return 3;
  // GetModuleHandleA looks up a module that is already loaded and never loads one, so asking does
  // not change the answer. A 1 means the engine is missing and a 3, above, that there was no
  // window, so the two failures can be told apart.
  return GetModuleHandleA("vbscript.dll") != nullptr ? 0 : 1;
}
const testsupport::ChildRegistration openedProgram("opened-program", OpenedProgram);

}  // namespace

TEST_CASE("start-up reads url.txt whole, or nothing when it is missing") {
  SUBCASE("missing file") {
    MainWindowFixture fixture;
    CHECK(fixture.state.otherSitesText.empty());
    CHECK(fixture.state.searchLock != nullptr);
  }
  SUBCASE("a trailing line break is kept") {
    MainWindowFixture fixture(std::string("a.example.com;b.example.com\r\n"));
    CHECK(fixture.state.otherSitesText == "a.example.com;b.example.com\r\n");
  }
}

TEST_CASE("the main window has its controls at their places with their texts") {
  MainWindowFixture fixture;
  HWND window = fixture.window->Window();
  CHECK(ui::HwndGetWideText(window) == L"Tarnwick");
  RECT bounds;
  GetWindowRect(window, &bounds);
  CHECK(bounds.left == 50);
  CHECK(bounds.right - bounds.left == 690);
  CHECK(bounds.bottom - bounds.top == 547);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  CHECK((style & WS_CAPTION) == 0);
  CHECK((style & WS_THICKFRAME) == 0);
  CHECK((style & WS_MINIMIZEBOX) != 0);
  CHECK((style & WS_MAXIMIZEBOX) == 0);

  struct Expected { const char* name; const char* text; int x, y, width, height; bool visible; };
  const Expected controls[] = {
      {"透明标签1", "请输入关键词：", 58, 38, 80, 24, true},
      {"编辑框1", "", 147, 38, 303, 24, true},
      {"按钮1", "给我搜", 466, 37, 80, 28, true},
      {"按钮2", "关于作者", 555, 37, 80, 28, true},
      {"选择框_百度", "百度网盘", 57, 91, 100, 16, true},
      {"选择框_vdisk", "vdisk威盘", 373, 196, 100, 16, true},
      {"选择框1", "其他", 477, 191, 100, 24, true},
      {"选择框_全部", "全部", 572, 194, 100, 19, true},
      {"透明标签2", "", 0, 223, 696, 24, true},
      {"编辑框2", "", 531, 232, 128, 16, true},
      {"超级按钮1", "", 659, 232, 20, 16, true},
      {"超级列表框1", "", 8, 255, 673, 282, true},
      {"超级列表框2", "", 8, 255, 673, 282, false},
  };
  for (const Expected& e : controls) {
    CAPTURE(e.name);
    HWND control = fixture.Control(e.name);
    REQUIRE(control != nullptr);
    CHECK(fixture.Text(e.name) == e.text);
    const RECT r = apptest::RectInWindow(control, window);
    CHECK(r.left == e.x);
    CHECK(r.top == e.y);
    CHECK(r.right - r.left == e.width);
    CHECK(r.bottom - r.top == e.height);
    CHECK(ui::HwndIsVisible(control) == e.visible);
  }
  // The catalogue fills the check-box table in index order, whatever the screen order.
  CHECK(fixture.state.siteCheckBoxes[0] == fixture.Control("选择框_百度"));
  CHECK(fixture.state.siteCheckBoxes[11] == fixture.Control("选择框_115"));
  CHECK(fixture.state.siteCheckBoxes[13] == fixture.Control("选择框_vdisk"));
  CHECK(fixture.state.siteCheckBoxes[21] == fixture.Control("选择框_good"));
  CHECK(fixture.Text("选择框_good") == search::SiteCatalogue()[21].host);
}

TEST_CASE("both result lists have the five columns and the list styles") {
  MainWindowFixture fixture;
  for (const char* name : {"超级列表框1", "超级列表框2"}) {
    CAPTURE(name);
    HWND list = fixture.Control(name);
    const struct { const char* caption; int width; } columns[] = {
        {"序号", 40}, {"名称", 270}, {"地址", 190}, {"提取码", 56}, {"状态", 96}};
    for (int i = 0; i < 5; ++i) {
      wchar_t caption[32] = {};
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      column.pszText = caption;
      column.cchTextMax = 32;
      REQUIRE(SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&column)));
      CHECK(std::wstring(caption) == text::WideFromGbk(columns[i].caption));
      CHECK(column.cx == columns[i].width);
      CHECK((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_LEFT);
    }
    // 名称 and 地址 keep most of the list's width beside its scroll bar.
    RECT client{};
    GetClientRect(list, &client);
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    CHECK(columns[1].width + columns[2].width >= (client.right - scrollBar) * 7 / 10);
    CHECK(columns[0].width + columns[1].width + columns[2].width + columns[3].width + columns[4].width <=
          client.right - scrollBar);
    const LONG_PTR style = GetWindowLongPtrW(list, GWL_STYLE);
    CHECK((style & LVS_TYPEMASK) == LVS_REPORT);
    CHECK((style & LVS_SINGLESEL) != 0);
    CHECK((style & (LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | LVS_EDITLABELS | LVS_NOCOLUMNHEADER)) == 0);
    CHECK((GetWindowLongPtrW(list, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0);
    const LRESULT extended = SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    CHECK((extended & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES | LVS_EX_INFOTIP)) ==
          (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES | LVS_EX_INFOTIP));
    CHECK((extended & (LVS_EX_CHECKBOXES | LVS_EX_TRACKSELECT | LVS_EX_HEADERDRAGDROP)) == 0);
  }
}

TEST_CASE("全部 ticks every site and 其他 without opening the other-sites window") {
  MainWindowFixture fixture;
  PostMessageW(fixture.Control("选择框_全部"), BM_CLICK, 0, 0);
  testsupport::PumpFor(300);
  CHECK(fixture.Ticked("选择框_全部"));
  for (HWND box : fixture.state.siteCheckBoxes) CHECK(ui::ButtonIsChecked(box));
  CHECK(fixture.Ticked("选择框1"));
  CHECK(FindWindowW(nullptr, L"设置-其他网盘") == nullptr);

  PostMessageW(fixture.Control("选择框_全部"), BM_CLICK, 0, 0);
  testsupport::PumpFor(300);
  for (HWND box : fixture.state.siteCheckBoxes) CHECK_FALSE(ui::ButtonIsChecked(box));
  CHECK_FALSE(fixture.Ticked("选择框1"));
}

// Loaded by the first search instead, every worker of it registered the engine's
// type library at once, just when the first rows were due.
TEST_CASE("the regular expression engine is loaded when the main window opens") {
  // Needs a process of its own: in this one an earlier test may already have loaded the engine,
  // and the check would pass whatever the window did.
  testsupport::TempDirectory directory;
  ui::UniqueHandle process = testsupport::StartChild("opened-program", {}, directory.Path());
  REQUIRE(process);
  REQUIRE(WaitForSingleObject(process.Get(), 20000) == WAIT_OBJECT_0);
  // Not a code the child returns, so a failed query cannot pass for success.
  DWORD exitCode = 99;
  GetExitCodeProcess(process.Get(), &exitCode);
  CHECK(exitCode == 0);
}
