#include "doctest.h"
#include "skin/controls/header_skin.h"
#include "skin/controls/list_control_skin.h"
#include "tests/skin/controls/skinned_window_fixture.h"
#include "ui/list_view.h"

namespace {

using skintest::SkinnedWindowFixture;

constexpr int kListX = 20, kListY = 100, kListWidth = 400, kListHeight = 200;

// The count is read before the loop because each append changes it. It keeps the numbers running
// from call to call: after a batch of 8 the next one starts at 9.
void AppendRows(HWND list, int count) {
  const int first = ui::ListRowCount(list);
  for (int i = 0; i < count; ++i) {
    const int row = ui::ListAppendRow(list);
    ui::ListSetCell(list, row, 0, std::to_string(first + i + 1));
    ui::ListSetCell(list, row, 1, "资源名称");
    ui::ListSetCell(list, row, 2, "http://pan.example/s/1");
  }
}

// Dark pixels of the first row's number column: the row's text is on screen.
int FirstRowInk(HWND list) {
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  int ink = 0;
  for (int x = row.left + 2; x < row.left + 40; ++x)
    for (int y = row.top; y < row.bottom; ++y)
      if (skintest::Ink(SkinnedWindowFixture::Pixel(list, x, y))) ++ink;
  return ink;
}

// Most of a 12 x 12 block at (x, y) shows the washed picture; grid lines may cross it.
bool MostlyWashed(HWND list, int x, int y) {
  int washed = 0;
  for (int dx = 0; dx < 12; ++dx)
    for (int dy = 0; dy < 12; ++dy)
      if (skintest::Near(SkinnedWindowFixture::Pixel(list, x + dx, y + dy), skintest::WashedGround(), 3)) ++washed;
  // 100 of 144 pixels leaves room for grid lines: one line each way crosses the block in 12 + 12 -
  // 1 = 23 pixels.
  return washed >= 100;
}

}  // namespace

TEST_CASE("a report list shows the washed picture behind its rows and a frame for its state") {
  SkinnedWindowFixture fixture;
  HWND list = fixture.AddReportList(kListX, kListY, kListWidth, kListHeight);
  fixture.SkinAndShow();
  AppendRows(list, 3);
  fixture.Settle();
  const COLORREF washed = skintest::WashedGround();
  CHECK(MostlyWashed(list, 240, 140));
  CHECK(FirstRowInk(list) > 5);
  CHECK(ui::ListGetCell(list, 0, 1) == "资源名称");

  struct Case {
    const char* look;
    int hover;
    int focused;
    COLORREF edge;   // (0, 100) of the window rectangle
    COLORREF inner;  // (1, 100)
  };
  const COLORREF accent200 = skintest::BlendColour(washed, skintest::kAccent, 200);
  const Case cases[] = {
      {"normal", 0, 0, skintest::BlendColour(washed, 0, 90), washed},
      {"focused", 0, 1, accent200, washed},
      {"hovered", 1, 0, accent200, accent200},
  };
  for (const Case& c : cases) {
    CAPTURE(c.look);
    skin::PaintListFrame(list, c.hover, c.focused);
    CHECK(skintest::Near(SkinnedWindowFixture::Pixel(list, 0, 100, true), c.edge, 12));
    if (c.hover) CHECK(skintest::AccentTinted(SkinnedWindowFixture::Pixel(list, 1, 100, true)));
  }
}

TEST_CASE("a batch of rows sent with the list's redraw off is drawn once, whole, when redraw comes back") {
  SkinnedWindowFixture fixture;
  HWND list = fixture.AddReportList(kListX, kListY, kListWidth, kListHeight);
  fixture.SkinAndShow();
  const COLORREF frameBefore = SkinnedWindowFixture::Pixel(list, 0, 100, true);

  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  AppendRows(list, 50);
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  CHECK(FirstRowInk(list) == 0);  // nothing drawn while redraw is off

  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
  testsupport::PumpFor(50);
  CHECK(FirstRowInk(list) > 5);
  RECT client;
  GetClientRect(list, &client);
  // Beyond the columns, below the header: the washed picture, not the list's white.
  CHECK(MostlyWashed(list, 340, client.bottom - 30));
  CHECK(skintest::Near(SkinnedWindowFixture::Pixel(list, 0, 100, true), frameBefore, 4));
  CHECK(ui::ListRowCount(list) == 50);
}

TEST_CASE("rows put in page by page with redraw paused leave the washed ground, the frame and the header whole") {
  SkinnedWindowFixture fixture;
  HWND list = fixture.AddReportList(kListX, kListY, kListWidth, kListHeight);
  fixture.SkinAndShow();
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  for (int page = 0; page < 6; ++page) {
    ui::ListPauseRedraw(list);
    AppendRows(list, 8);
    // Focus arriving while the list is being filled: its frame comes with the repaint.
    if (page == 3) SendMessageW(list, WM_SETFOCUS, 0, 0);
    ui::ListResumeRedraw(list);
  }
  fixture.Settle();  // the message loop repaints once
  CHECK(ui::ListRowCount(list) == 48);
  CHECK(FirstRowInk(list) > 5);
  RECT client;
  GetClientRect(list, &client);
  CHECK(MostlyWashed(list, 340, client.bottom - 30));
  const COLORREF focusEdge = skintest::BlendColour(skintest::WashedGround(), skintest::kAccent, 200);
  CHECK(skintest::Near(SkinnedWindowFixture::Pixel(list, 0, 100, true), focusEdge, 12));
  CHECK(skintest::Near(SkinnedWindowFixture::Pixel(list, 100, kListHeight - 1, true), focusEdge, 12));
  CHECK(skintest::AccentTinted(SkinnedWindowFixture::Pixel(header, 25, 15)));
  CHECK(skintest::AccentTinted(SkinnedWindowFixture::Pixel(header, 330, 15)));
}

TEST_CASE("rows appended below the visible ones leave the skinned list's pixels as they were") {
  SkinnedWindowFixture fixture;
  HWND list = fixture.AddReportList(kListX, kListY, kListWidth, kListHeight);
  fixture.SkinAndShow();
  const auto appendBatch = [list](int rows) {
    const int firstNewRow = ui::ListRowCount(list);
    ui::ListPauseRedraw(list);
    AppendRows(list, rows);
    ui::ListResumeRedrawAfterAppend(list, firstNewRow);
  };
  appendBatch(50);  // into view, and the scroll bar comes
  fixture.Settle();
  RECT client;
  GetClientRect(list, &client);
  const int ink = FirstRowInk(list);
  const COLORREF frame = SkinnedWindowFixture::Pixel(list, 0, 100, true);
  REQUIRE(ink > 5);
  REQUIRE(MostlyWashed(list, 340, client.bottom - 30));

  appendBatch(50);
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  CHECK_FALSE(GetUpdateRect(list, nullptr, FALSE));  // nothing of the list to repaint
  CHECK_FALSE(GetUpdateRect(header, nullptr, FALSE));
  fixture.Settle();
  CHECK(ui::ListRowCount(list) == 100);
  CHECK(FirstRowInk(list) == ink);
  CHECK(MostlyWashed(list, 340, client.bottom - 30));
  CHECK(skintest::Near(SkinnedWindowFixture::Pixel(list, 0, 100, true), frame, 4));
  CHECK(skintest::AccentTinted(SkinnedWindowFixture::Pixel(header, 25, 15)));
}

TEST_CASE("the header's three cells are tinted and the last reaches the list's right edge") {
  SkinnedWindowFixture fixture;
  HWND list = fixture.AddReportList(kListX, kListY, kListWidth, kListHeight);
  fixture.SkinAndShow();
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  REQUIRE(header != nullptr);
  CHECK(fixture.Record().headerSkins.front().hwnd == header);
  RECT client;
  GetClientRect(list, &client);
  for (int x : {25, 120, 260, 330, static_cast<int>(client.right) - 3}) {
    CAPTURE(x);
    CHECK(skintest::AccentTinted(SkinnedWindowFixture::Pixel(header, x, 15)));
  }
  // The text starts at the top left of its cell.
  int ink = 0;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 16; ++y)
      if (skintest::Brightness(SkinnedWindowFixture::Pixel(header, x, y)) < 60) ++ink;
  CHECK(ink > 10);

  // Over a column it is tinted hot; within 5 pixels of a divider no column is.
  CHECK(skin::HeaderItemAt(header, MAKELPARAM(100, 5)) == 2);
  CHECK(skin::HeaderItemAt(header, MAKELPARAM(52, 5)) == 0);
  CHECK(skin::HeaderItemAt(header, MAKELPARAM(380, 5)) == 0);
  const COLORREF plain = SkinnedWindowFixture::Pixel(header, 100, 15);
  SendMessageW(header, WM_MOUSEMOVE, 0, MAKELPARAM(100, 5));
  const COLORREF hot = SkinnedWindowFixture::Pixel(header, 100, 15);
  CHECK_FALSE(skintest::Near(hot, plain, 3));
  SendMessageW(header, WM_MOUSEMOVE, 0, MAKELPARAM(52, 5));
  CHECK(skintest::Near(SkinnedWindowFixture::Pixel(header, 100, 15), plain, 3));
}

TEST_CASE("skinning a window's controls again keeps one entry and one subclassing per control") {
  SkinnedWindowFixture fixture;
  HWND button = fixture.Add({"BUTTON", "给我搜", BS_PUSHBUTTON, 0, 20, 20, 80, 28});
  fixture.Add({"BUTTON", "百度网盘", BS_AUTOCHECKBOX, 0, 120, 20, 100, 16});
  HWND edit = fixture.Add({"EDIT", "", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 240, 20, 100, 24});
  HWND list = fixture.AddReportList(kListX, kListY, kListWidth, kListHeight);
  fixture.SkinAndShow();
  const int index = fixture.Index();
  skin::SkinPushButtons(index, fixture.window);
  skin::SkinCheckAndRadioButtons(index, fixture.window);
  skin::SkinEditBoxes(index, fixture.window);
  skin::SkinListControls(index, fixture.window);
  skin::SkinHeaders(index, fixture.window);
  const skin::SkinWindowEntry& record = fixture.Record();
  CHECK(record.buttonSkins.size() == 2);
  CHECK(record.editSkins.size() == 1);
  CHECK(record.listSkins.size() == 1);
  CHECK(record.headerSkins.size() == 1);
  CHECK((GetWindowLongPtrW(button, GWL_STYLE) & 0xF) == BS_OWNERDRAW);
  // Messages still reach the controls' own procedures exactly once.
  SetWindowTextW(edit, L"abc");
  CHECK(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0) == 3);
  AppendRows(list, 2);
  CHECK(ui::ListRowCount(list) == 2);
}

TEST_CASE("the pointer over a skinned list is tracked with the system's hover time") {
  SkinnedWindowFixture fixture;
  HWND list = fixture.AddReportList(kListX, kListY, kListWidth, kListHeight);
  fixture.SkinAndShow();
  POINT centre{kListWidth / 2, kListHeight / 2};
  ClientToScreen(list, &centre);
  SetCursorPos(centre.x, centre.y);
  SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(kListWidth / 2, kListHeight / 2));
  // A hover time of a few milliseconds made the platform look at the pointer every
  // 10 ms for as long as it rested on the list, at the GUI thread's expense.
  TRACKMOUSEEVENT tracked{sizeof(tracked), TME_QUERY, nullptr, 0};
  REQUIRE(TrackMouseEvent(&tracked));
  UINT systemHoverTime = 0;
  SystemParametersInfoA(SPI_GETMOUSEHOVERTIME, 0, &systemHoverTime, 0);
  CHECK(tracked.hwndTrack == list);
  CHECK((tracked.dwFlags & TME_HOVER) != 0);
  CHECK(tracked.dwHoverTime == systemHoverTime);
  SetCursorPos(0, 0);
}
