// Opening, copying and exporting the rows of the real result lists.
#include <algorithm>
#include <string>
#include <vector>

#include "app/clipboard_text.h"
#include "app/link_opener.h"
#include "doctest.h"
#include "search/text_encoding.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/message_box_watcher.h"
#include "text/wide_text.h"

using apptest::MainWindowFixture;
using apptest::Row;

namespace {

// The main window with the link opener and the save dialog replaced by recorders.
struct ResultsFixture : MainWindowFixture {
  // The base window is built first and `opened` and `exportPath` after it, so the seams may store
  // the fixture's address here but must not call through it yet.
  ResultsFixture() : MainWindowFixture(std::nullopt, RecordingSeams(this)) {}

  // The recorders write into members made after the window: they run only later.
  static app::ResultListSeams RecordingSeams(ResultsFixture* fixture) {
    // Both lambdas hold a plain pointer, so the fixture has to stay where it was built for as long
    // as its window lives. An empty `exportPath` plays the part of a cancelled save dialog.
    return {.openLink = [fixture](const std::string& address) { fixture->opened.push_back(address); },
            .askExportPath = [fixture](HWND) { return fixture->exportPath; }};
  }
  HWND List() const { return Control("超级列表框1"); }
  // A row as the search puts it in: its cells and, beside the list, its snippet.
  void AddFoundRow(const Row& row, const std::string& snippet) {
    // The details are stored first because the list row is created with the value that `Add`
    // returns, which ties the row to its snippet. The first cell goes in with the row, and the
    // loop fills cells 1 and 2.
    const int at = ui::ListAppendRow(List(), row[0], state.rowDetails.Add({.snippet = snippet}));
    for (int c = 1; c < 3; ++c) ui::ListSetCell(List(), at, c, row[c]);
  }

  // Sets the selected and focused bits of one row. Nothing here deselects another row, so
  // selecting a second one in the same test relies on the list's own selection style.
  void Select(int row) {
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(List(), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
  // `LVM_GETITEMRECT` reads from `rect.left` which part of the row is wanted before it overwrites
  // the rectangle. The answer is in client coordinates, which is what the mouse messages need: a
  // row spanning 0 to 600 and 20 to 40 gives (300, 30).
  POINT RowCentre(int row) const {
    RECT rect{};
    rect.left = LVIR_BOUNDS;
    SendMessageW(List(), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  }
  // Sent, not posted, so the list has handled the double-click by the time the caller checks
  // `opened`.
  void DoubleClick(int row) {
    const POINT at = RowCentre(row);
    SendMessageW(List(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  }
  // A key press reaching the list the way the program's message loop delivers it.
  void PressKey(WPARAM key, bool control = false) {
    // Starts from the thread's present key table and changes only the Ctrl entry, where the high
    // bit 0x80 means held down.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    MSG msg{List(), WM_KEYDOWN, key, 1, GetTickCount(), {}};
    // A key that the dialog handling takes is finished there. Only a key it declines is translated
    // and dispatched, so no press is handled twice.
    if (!IsDialogMessageW(window->Window(), &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Ctrl is released again, or later input in the same test would be taken for a Ctrl
    // combination.
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
  }

  std::vector<std::string> opened;
  std::string exportPath;
};

// Returns an empty string when the clipboard holds no such format, and a marker text when it
// cannot be opened, so that a busy clipboard shows up in the failed check. The data handle stays
// the clipboard's property: it is copied from while locked and not freed.
std::wstring ClipboardUnicode() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"(clipboard busy)";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

std::string ClipboardGbk() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "(clipboard busy)";
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    text = static_cast<const char*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

std::string FileBytes(const std::string& path) {
  std::string content;
  app::ReadWholeFile(path, content);
  return content;
}

// In C++20 a `u8` literal has its own character type and does not convert to `const char*`. The
// plain literals here are compared with GBK text, so expected UTF-8 bytes have to be written as
// `u8` and pass through this cast.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

}  // namespace

TEST_CASE("only http and https links are handed to the browser, in one piece") {
  struct Case {
    const char* link;
    const char* address;  // "" when refused
  };
  // The scheme is matched without regard to case and the link's own case is kept. Spaces, quotes,
  // line breaks and angle brackets become percent codes, while Chinese characters pass unchanged.
  // A leading space is not trimmed but refuses the link, as does a single slash after the colon.
  const Case cases[] = {
      {"http://pan.example/s/1", "http://pan.example/s/1"},
      {"https://pan.example/s/1?x=1&y=2", "https://pan.example/s/1?x=1&y=2"},
      {"HTTPS://PAN.EXAMPLE/", "HTTPS://PAN.EXAMPLE/"},
      {"http://a.example/文件 名", "http://a.example/文件%20名"},
      {"http://a.example/\" --new-window \"x", "http://a.example/%22%20--new-window%20%22x"},
      {"http://a.example/a\r\nb<c>", "http://a.example/a%0D%0Ab%3Cc%3E"},
      {"file:///C:/Windows/System32/calc.exe", ""},
      {"javascript:alert(1)", ""},
      {"C:\\Windows\\notepad.exe", ""},
      {"ftp://files.example/a", ""},
      {" http://a.example/", ""},
      {"http:/a.example", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    CAPTURE(c.link);
    CHECK(app::BrowserAddress(c.link) == c.address);
  }
}

TEST_CASE("double-click, Enter and the menu's command open a row's link") {
  ResultsFixture fixture;
  fixture.AddResultRow({"1", "first", "http://a.example/1"});
  fixture.AddResultRow({"2", "second", "https://b.example/2"});
  fixture.AddResultRow({"3", "refused", "file:///C:/Windows/System32/calc.exe"});

  fixture.DoubleClick(1);
  CHECK(fixture.opened == std::vector<std::string>{"https://b.example/2"});

  fixture.Select(0);
  SetFocus(fixture.List());
  fixture.PressKey(VK_RETURN);
  CHECK(fixture.opened.back() == "http://a.example/1");
  // The command works on the row still selected from the Enter step. Three openings are then
  // recorded: the double-click, Enter and this one.
  fixture.window->RunResultCommand(fixture.List(), app::ResultCommand::Open);
  CHECK(fixture.opened.size() == 3);

  // Cleared so that the final check sees only the refused row. All three routes are tried on it,
  // and none may reach the recorder.
  fixture.opened.clear();
  fixture.DoubleClick(2);
  fixture.Select(2);
  SetFocus(fixture.List());
  fixture.PressKey(VK_RETURN);
  fixture.window->RunResultCommand(fixture.List(), app::ResultCommand::Open);
  CHECK(fixture.opened.empty());
}

TEST_CASE("copied rows reach the clipboard as Unicode and as GBK text") {
  ResultsFixture fixture;
  // The title holds a tab, the character that separates title from link in the copied text. It
  // must come out as a space, or the line would fall into three fields; the markup is copied as it
  // stands.
  fixture.AddResultRow({"1", "电影 合集\t<b>高清</b>", "http://a.example/电影"});
  fixture.AddResultRow({"2", "other", "http://b.example/2"});
  fixture.Select(0);

  struct Case {
    const char* what;
    std::function<void()> copy;
    std::string expected;
  };
  const Case cases[] = {
      {"Ctrl+C", [&] { fixture.PressKey('C', /*control=*/true); },
       "电影 合集 <b>高清</b>\thttp://a.example/电影"},
      {"复制链接", [&] { fixture.window->RunResultCommand(fixture.List(), app::ResultCommand::CopyLink); },
       "http://a.example/电影"},
      {"复制标题和链接",
       [&] { fixture.window->RunResultCommand(fixture.List(), app::ResultCommand::CopyTitleAndLink); },
       "电影 合集 <b>高清</b>\thttp://a.example/电影"},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    // Two of the cases expect the same text, so the clipboard is overwritten before each one. A
    // command that copied nothing would otherwise pass on what an earlier case left.
    app::PutTextOnClipboard(fixture.window->Window(), "stale");
    c.copy();
    CHECK(ClipboardGbk() == c.expected);
    CHECK(ClipboardUnicode() == search::GbkToWide(c.expected));
  }

  // C without Ctrl copies nothing.
  app::PutTextOnClipboard(fixture.window->Window(), "stale");
  fixture.PressKey('C');
  CHECK(ClipboardGbk() == "stale");
}

TEST_CASE("several rows are copied one a line") {
  // The CR and the LF inside the first title each become one space, giving "a  b" with two. CR LF
  // stands between rows and not after the last, and the snippet "s1" appears in neither form.
  const std::vector<app::ResultRow> rows = {{"1", "a\r\nb", "http://x/1", "s1"},
                                                {"2", "c", "http://x/2", ""}};
  CHECK(app::CopiedText(rows, app::CopiedPart::TitleAndLink) == "a  b\thttp://x/1\r\nc\thttp://x/2");
  CHECK(app::CopiedText(rows, app::CopiedPart::Link) == "http://x/1\r\nhttp://x/2");
}

TEST_CASE("export writes every row of the visible list as UTF-8 CSV, its snippet as 摘要") {
  ResultsFixture fixture;
  // The rows cover the quoting rules one by one: a comma, a quote mark, a line break, a comma in
  // the link, and texts starting with =, - or @, which get an apostrophe in front. Row 2 is given
  // no snippet and row 3 an empty one, and both end in an empty field.
  fixture.AddFoundRow({"1", "逗号, 在标题里", "http://a.example/1"}, "摘要, 有逗号");
  fixture.AddResultRow({"2", "引号 \"说\" 了", "http://a.example/2"});
  fixture.AddFoundRow({"3", "两行\r\n标题", "http://a.example/3"}, "");
  fixture.AddFoundRow({"4", "<b>粗体</b> 文件", "http://a.example/4?a=1,2"}, "-提取码 \"ab\"");
  fixture.AddFoundRow({"5", "=HYPERLINK(\"http://x\")", "http://a.example/5"}, "@SUM(1+1)");
  fixture.exportPath = fixture.directory.File("结果.csv");

  fixture.window->RunResultCommand(fixture.List(), app::ResultCommand::ExportAll);

  // A snippet is text from a web page like a title: quoted alike, and kept from being
  // taken for a formula alike.
  // Links of no share service have no code, state or check time.
  const std::string expected = "\xEF\xBB\xBF" + Utf8(u8"序号,名称,地址,提取码,状态,检查时间,摘要\r\n") +
                               Utf8(u8"1,\"逗号, 在标题里\",http://a.example/1,,,,\"摘要, 有逗号\"\r\n") +
                               Utf8(u8"2,\"引号 \"\"说\"\" 了\",http://a.example/2,,,,\r\n") +
                               Utf8(u8"3,\"两行\r\n标题\",http://a.example/3,,,,\r\n") +
                               Utf8(u8"4,<b>粗体</b> 文件,\"http://a.example/4?a=1,2\",,,,\"'-提取码 \"\"ab\"\"\"\r\n") +
                               "5,\"'=HYPERLINK(\"\"http://x\"\")\",http://a.example/5,,,,'@SUM(1+1)\r\n";
  CHECK(FileBytes(fixture.exportPath) == expected);

  // doctest runs the whole test case again for each subcase, so each one starts from a fresh
  // window and a completed export of the full list.
  SUBCASE("the filtered list exports its own rows, with the snippets of the rows they copy") {
    // Only row 4 has this word in its title. It is exported as number 1 but must still carry the
    // snippet stored for the row it was copied from.
    fixture.SetText("编辑框2", "文件");
    SendMessageW(fixture.Control("超级按钮1"), BM_CLICK, 0, 0);
    fixture.window->RunResultCommand(fixture.Control("超级列表框2"), app::ResultCommand::ExportAll);
    CHECK(FileBytes(fixture.exportPath) ==
          "\xEF\xBB\xBF" + Utf8(u8"序号,名称,地址,提取码,状态,检查时间,摘要\r\n1,<b>粗体</b> 文件,\"http://a.example/4?a=1,2\",,,,") +
              Utf8(u8"\"'-提取码 \"\"ab\"\"\"\r\n"));
  }
  SUBCASE("a cancelled dialog writes nothing") {
    // The export above has already made this file. It is removed first, so that finding it again
    // would prove that the cancelled export wrote something.
    DeleteFileW(text::WideFromGbk(fixture.exportPath).c_str());
    fixture.exportPath.clear();
    fixture.window->RunResultCommand(fixture.List(), app::ResultCommand::ExportAll);
    CHECK(GetFileAttributesW(text::WideFromGbk(fixture.directory.File("结果.csv")).c_str()) == INVALID_FILE_ATTRIBUTES);
  }
}

TEST_CASE("an export that cannot replace its target leaves the old file whole and says so") {
  ResultsFixture fixture;
  fixture.AddResultRow({"1", "title", "http://a.example/1"});
  fixture.exportPath = fixture.directory.File("old.csv");
  REQUIRE(app::WriteWholeFile(fixture.exportPath, "old content"));
  REQUIRE(SetFileAttributesA(fixture.exportPath.c_str(), FILE_ATTRIBUTE_READONLY));

  // A message box is modal, so the export call returns only once the box is closed; the watcher
  // therefore has to be in place before the command runs.
  testsupport::MessageBoxWatcher watcher;
  fixture.window->RunResultCommand(fixture.List(), app::ResultCommand::ExportAll);

  CHECK(FileBytes(fixture.exportPath) == "old content");
  const auto seen = watcher.Seen();
  REQUIRE(seen.size() == 1);
  CHECK(seen[0].title == "导出全部结果");
  // `rfind` with position 0 tests for a prefix, so whatever follows the file name in the message
  // is left open.
  CHECK(seen[0].text.rfind("导出失败：无法用导出的结果替换文件“" + fixture.exportPath + "”", 0) == 0);
  // No temporary file is left beside it.
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(fixture.directory.File("*.tmp").c_str(), &found);
  CHECK(search == INVALID_HANDLE_VALUE);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  // Windows does not delete a read-only file, so the attribute is taken off before the fixture
  // goes.
  SetFileAttributesA(fixture.exportPath.c_str(), FILE_ATTRIBUTE_NORMAL);
}

namespace {

// What the right-click menu showed while it was open, read by a timer that runs in
// the menu's own message loop.
struct OpenMenu {
  HWND list = nullptr;
  std::vector<std::string> items;
  std::vector<bool> enabled;
  // -1 means not reached yet. If no menu ever opens, both counts stay -1 and the test's check that
  // the second is larger fails.
  int rowsWhenOpened = -1;
  int rowsBeforeChoice = -1;
  // Counts the ticks without a menu and the ticks without new rows together; it is not reset
  // between the two phases.
  int ticks = 0;
  bool chosen = false;
};
// A timer callback receives no pointer of the caller's, so the record is reached through this
// global. It is set only while the test's local `OpenMenu` exists.
OpenMenu* gOpenMenu = nullptr;

// The shown popup menu: a menu closed earlier may leave a hidden window of its class.
HWND ShownMenuWindow() {
  for (HWND window = FindWindowExA(nullptr, nullptr, "#32768", nullptr); window;
       window = FindWindowExA(nullptr, window, "#32768", nullptr)) {
    if (IsWindowVisible(window)) return window;
  }
  return nullptr;
}

// Reads the menu, waits for more rows to arrive, then picks 复制链接 by keyboard. A
// menu it never finds is closed after a while, so the test fails instead of waiting.
void CALLBACK WatchOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  // A timer message already queued can still arrive after `KillTimer`, so a finished or withdrawn
  // record has to be ignored.
  if (!gOpenMenu || gOpenMenu->chosen) return;
  OpenMenu& menu = *gOpenMenu;
  HWND window = ShownMenuWindow();
  if (!window) {
    // With the 30 ms timer, 400 ticks are at least 12 seconds.
    if (++menu.ticks < 400) return;
    KillTimer(nullptr, timer);
    EndMenu();
    return;
  }
  const int rows = ui::ListRowCount(menu.list);
  // The menu is read on the first tick that finds it, and the row count of that moment becomes the
  // mark to compare with.
  if (menu.rowsWhenOpened < 0) {
    menu.rowsWhenOpened = rows;
    auto* handle = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(handle); ++i) {
      wchar_t text[64] = {};
      GetMenuStringW(handle, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
      menu.items.push_back(text::GbkFromWide(text));
      menu.enabled.push_back(!(GetMenuState(handle, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED));
    }
  }
  // The tick is counted only when no row has arrived. Once the limit is reached the choice is made
  // anyway, with equal counts, so the menu closes and the test's comparison fails.
  if (rows == menu.rowsWhenOpened && ++menu.ticks < 200) return;
  menu.rowsBeforeChoice = rows;
  menu.chosen = true;
  KillTimer(nullptr, timer);
  // Posted, so that the menu's own loop handles the keys after this callback returns. The first
  // Down highlights the first item, the second Down the next one, and Enter picks it.
  for (const WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) PostMessageW(window, WM_KEYDOWN, key, 1);
}

}  // namespace

TEST_CASE("the right-click menu offers the commands while search rows keep arriving") {
  ResultsFixture fixture;
  testsupport::FixtureSite slow;
  slow.pages = 6;
  // The delay spreads the six pages out, so that further rows are still due when the menu opens
  // over the first ones.
  slow.delayMs = 150;
  fixture.engine.SetSite(std::string(search::SiteHost(1)), slow);
  fixture.SetText("编辑框1", "abc");
  fixture.Tick("选择框_百度");
  fixture.window->StartSearch();
  REQUIRE(testsupport::PumpUntil([&] { return ui::ListRowCount(fixture.List()) >= 3; }, 20000));
  fixture.Select(0);
  app::PutTextOnClipboard(fixture.window->Window(), "stale");

  OpenMenu menu;
  menu.list = fixture.List();
  gOpenMenu = &menu;
  const UINT_PTR watch = SetTimer(nullptr, 0, 30, WatchOpenMenu);
  const POINT at = fixture.RowCentre(0);
  // The pointer rests on the clicked row: a mouse move the display reports while the
  // list checks for a drag stays inside the drag rectangle.
  POINT screen = at;
  ClientToScreen(fixture.List(), &screen);
  SetCursorPos(screen.x, screen.y);
  PostMessageW(fixture.List(), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));  // ends the drag check
  SendMessageW(fixture.List(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
  // A menu that never opened leaves the timer running: it must not outlive `menu`.
  KillTimer(nullptr, watch);
  gOpenMenu = nullptr;

  CHECK(menu.items ==
        std::vector<std::string>{"打开链接", "复制链接", "复制标题和链接", "检查所选链接", "导出全部结果…"});
  CHECK(menu.enabled == std::vector<bool>{true, true, true, true, true});
  CHECK(menu.rowsBeforeChoice > menu.rowsWhenOpened);
  // The copied text is the link cell of row 0, so the rows that arrived meanwhile did not move the
  // choice to another row.
  CHECK(ClipboardGbk() == ui::ListGetCell(fixture.List(), 0, 2));
  REQUIRE(fixture.FinishJobs());
  // The search went on behind the menu to its end: six pages of three rows.
  CHECK(ui::ListRowCount(fixture.List()) == 18);
}
