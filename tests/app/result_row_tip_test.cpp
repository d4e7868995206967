// The tip of a result row: the mouse rests on a row of the real, skinned lists and
// the row's snippet shows in a tip window beside the pointer.
#include <string>
#include <vector>

#include "app/result_row_tip.h"
#include "doctest.h"
#include "search/text_encoding.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/screen_pixels.h"

using apptest::MainWindowFixture;

namespace {

struct TipFixture : MainWindowFixture {
  TipFixture() {
    AddRow("电影 一", "http://pan.example/s/1", "第一部：高清，提取码 abcd");
    std::string longSnippet = "第二部";
    for (int i = 0; i < 20; ++i) longSnippet += " 高清 完整版 中文字幕";
    AddRow("电影 二", "http://pan.example/s/2", longSnippet);
    AddRow("电影 三", "http://pan.example/s/3", "");
    testsupport::PumpPendingMessages();
  }
  ~TipFixture() { SetCursorPos(0, 0); }

  void AddRow(const std::string& title, const std::string& link, const std::string& snippet) {
    HWND list = Control("超级列表框1");
    const int row = ui::ListAppendRow(list, std::to_string(ui::ListRowCount(list) + 1),
                                      state.rowDetails.Add({.snippet = snippet}));
    ui::ListSetCell(list, row, 1, title);
    ui::ListSetCell(list, row, 2, link);
  }

  // Puts the pointer on the middle of `row`'s title cell and returns that point.
  POINT RestOn(const char* listName, int row) const {
    HWND list = Control(listName);
    RECT cell{};
    cell.top = 1;
    cell.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    ClientToScreen(list, &at);
    MovePointer(at);
    return at;
  }
  void PointerAway() const {
    RECT box;
    GetWindowRect(Control("编辑框1"), &box);
    MovePointer({box.left + 5, box.top + 5});
  }
  // As the mouse moves it: the platform finds the window under the pointer.
  static void MovePointer(POINT screen) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof(input));
  }

  // A grid of screen pixels under the pointer's place on `row`, where its tip stands.
  std::vector<COLORREF> PixelsBelowRow(const char* listName, int row) const {
    HWND list = Control(listName);
    RECT cell{};
    cell.top = 1;
    cell.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
    const int x0 = (cell.left + cell.right) / 2, y0 = (cell.top + cell.bottom) / 2 + 24;
    const testsupport::ScreenPixels screen(list);
    std::vector<COLORREF> pixels;
    for (int y = y0; y < y0 + 12; y += 3)
      for (int x = x0; x < x0 + 120; x += 6) pixels.push_back(screen.At(x, y));
    return pixels;
  }

  HWND Tip(const char* listName) const { return app::RowTipWindow(Control(listName)); }
  bool TipShown(const char* listName) const { return IsWindowVisible(Tip(listName)) != FALSE; }
  std::wstring TipText(const char* listName) const {
    std::vector<wchar_t> buffer(4096, L'\0');
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = Control(listName);
    tool.uId = 1;
    tool.lpszText = buffer.data();
    SendMessageW(Tip(listName), TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&tool));
    return buffer.data();
  }
  std::string Snippet(int row) const { return app::RowSnippet(state.rowDetails, Control("超级列表框1"), row); }
};

constexpr DWORD kShowWithin = 4000;
// Longer than the system's hover time: a tip that was to show has shown by then.
constexpr DWORD kRestLongEnough = 1200;

}  // namespace

TEST_CASE("resting the mouse on a row shows its snippet; another row, none, or leaving the list hides it") {
  TipFixture fixture;
  const char* list = "超级列表框1";
  REQUIRE(fixture.Tip(list) != nullptr);
  CHECK_FALSE(fixture.TipShown(list));

  // Where the tip will stand, as the skinned list shows it before.
  const std::vector<COLORREF> listAlone = fixture.PixelsBelowRow(list, 0);
  const POINT pointer = fixture.RestOn(list, 0);
  REQUIRE(testsupport::PumpUntil([&] { return fixture.TipShown(list); }, kShowWithin));
  testsupport::PumpFor(100);
  CHECK(fixture.PixelsBelowRow(list, 0) != listAlone);  // the tip is on the screen
  CHECK(fixture.TipText(list) == search::GbkToWide("第一部：高清，提取码 abcd"));
  RECT tip;
  GetWindowRect(fixture.Tip(list), &tip);
  CHECK(tip.top > pointer.y);  // under the pointer, not over the row it describes
  CHECK(tip.left <= pointer.x + 2);
  CHECK(tip.right > pointer.x);

  SUBCASE("a row without a snippet shows no tip, and the old one goes") {
    // Row 2 lies under the tip of row 0: the pointer lands on the tip itself, and the
    // list hears of the move all the same.
    const POINT onRow2 = fixture.RestOn(list, 2);
    CHECK(WindowFromPoint(onRow2) == fixture.Tip(list));
    testsupport::PumpFor(kRestLongEnough);
    CHECK_FALSE(fixture.TipShown(list));
  }
  SUBCASE("the next row shows its own snippet, wrapped to the tip's width") {
    fixture.RestOn(list, 1);
    REQUIRE(testsupport::PumpUntil([&] { return fixture.TipText(list).find(L"第二部") != std::wstring::npos; },
                                   kShowWithin));
    REQUIRE(testsupport::PumpUntil([&] { return fixture.TipShown(list); }, kShowWithin));
    CHECK(fixture.TipText(list) == search::GbkToWide(fixture.Snippet(1)));
    GetWindowRect(fixture.Tip(list), &tip);
    CHECK(tip.right - tip.left <= app::kRowTipWidth + 32);
    CHECK(tip.bottom - tip.top > 2 * 16);  // more than one line
  }
  SUBCASE("leaving the list hides it, and the list shows again what the tip covered") {
    fixture.PointerAway();
    CHECK(testsupport::PumpUntil([&] { return !fixture.TipShown(list); }, kShowWithin));
    CHECK(testsupport::PumpUntil([&] { return fixture.PixelsBelowRow(list, 0) == listAlone; }, kShowWithin));
  }
  SUBCASE("a click on the row hides it") {
    POINT client = pointer;
    ScreenToClient(fixture.Control(list), &client);
    SendMessageA(fixture.Control(list), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    SendMessageA(fixture.Control(list), WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    CHECK_FALSE(fixture.TipShown(list));
  }
}

TEST_CASE("a filtered row shows the snippet of the row it copies") {
  TipFixture fixture;
  fixture.SetText("编辑框2", "二");
  SendMessageA(fixture.Control("超级按钮1"), BM_CLICK, 0, 0);
  REQUIRE(ui::HwndIsVisible(fixture.Control("超级列表框2")));
  REQUIRE(ui::ListRowCount(fixture.Control("超级列表框2")) == 1);
  testsupport::PumpPendingMessages();

  fixture.RestOn("超级列表框2", 0);
  REQUIRE(testsupport::PumpUntil([&] { return fixture.TipShown("超级列表框2"); }, kShowWithin));
  CHECK(fixture.TipText("超级列表框2") == search::GbkToWide(fixture.Snippet(1)));
  CHECK_FALSE(fixture.TipShown("超级列表框1"));
}

TEST_CASE("the list's own info tip stays silent, so that one tip shows") {
  TipFixture fixture;
  HWND list = fixture.Control("超级列表框1");
  char buffer[64] = "1";
  NMLVGETINFOTIPA ask{};
  ask.hdr = {list, static_cast<UINT_PTR>(GetDlgCtrlID(list)), static_cast<UINT>(LVN_GETINFOTIPA)};
  ask.pszText = buffer;
  ask.cchTextMax = sizeof buffer;
  ask.iItem = 0;
  SendMessageA(fixture.window->Window(), WM_NOTIFY, ask.hdr.idFrom, reinterpret_cast<LPARAM>(&ask));
  CHECK(std::string(buffer).empty());
}

TEST_CASE("found rows go into the list with their details, and a new search starts them afresh") {
  MainWindowFixture fixture;
  HWND list = fixture.Control("超级列表框1");
  for (int search = 0; search < 2; ++search) {
    CAPTURE(search);
    REQUIRE(fixture.SearchAndFinish("电影", {"选择框_百度"}));
    const int rows = ui::ListRowCount(list);
    REQUIRE(rows > 0);
    CHECK(fixture.state.rowDetails.Size() == static_cast<size_t>(rows));
    for (int row = 0; row < rows; ++row) CHECK(search::ListRowDetails(fixture.state.rowDetails, list, row));
  }
}
