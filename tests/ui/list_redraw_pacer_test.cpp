#include "ui/list_redraw_pacer.h"

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include "doctest.h"
#include "tests/support/message_pump.h"
#include "tests/support/message_watch.h"
#include "tests/support/screen_pixels.h"
#include "tests/ui/report_list_fixture.h"
#include "ui/list_view.h"

using uitest::ReportList;

namespace {

constexpr UINT kFrameMs = 30;
// Long enough for the frame's timer, however slow the machine.
constexpr DWORD kFrameEndsWithinMs = 2000;

// The last row the list's scroll bar counts; -1 while it counts none.
int ScrollBarLastRow(HWND list) {
  SCROLLINFO scroll{};
  scroll.cbSize = sizeof(scroll);
  scroll.fMask = SIF_RANGE;
  if (!GetScrollInfo(list, SB_VERT, &scroll) || scroll.nMax <= scroll.nMin) return -1;
  return scroll.nMax;
}

// Appends `count` rows the way the search does: the pacer first, then the rows.
void AppendPaced(ui::ListRedrawPacer& pacer, const ReportList& list, int count, int& shows) {
  pacer.BeforeAppend(list.Get(), [&shows] { ++shows; });
  list.Append(count);
}

// A list, its pacer and how often the pacer has shown the list.
struct PacedList {
  ReportList list;
  ui::ListRedrawPacer pacer{kFrameMs};
  int shows = 0;
  void Append(int count) { AppendPaced(pacer, list, count, shows); }
};

}  // namespace

TEST_CASE("rows appended close together are shown once, when the frame's time is up") {
  PacedList paced;
  auto& [list, pacer, shows] = paced;
  paced.Append(20);
  paced.Append(20);

  CHECK(pacer.FrameOpen());
  CHECK(shows == 0);
  CHECK(ScrollBarLastRow(list.Get()) == -1);  // not measured again yet
  CHECK(ui::ListRowCount(list.Get()) == 40);  // but every row is in

  CHECK(testsupport::PumpUntil([&pacer] { return !pacer.FrameOpen(); }, kFrameEndsWithinMs));
  CHECK(shows == 1);
  CHECK(ScrollBarLastRow(list.Get()) == 39);

  // The next append opens a frame of its own.
  paced.Append(5);
  CHECK(pacer.FrameOpen());
  pacer.Show();
  CHECK_FALSE(pacer.FrameOpen());
  CHECK(shows == 2);
  CHECK(ScrollBarLastRow(list.Get()) == 44);
  pacer.Show();  // nothing open: nothing shown
  CHECK(shows == 2);
}

TEST_CASE("rows appended when a frame's time is up are shown with that frame") {
  PacedList paced;
  auto& [list, pacer, shows] = paced;
  int timeUps = 0;
  const auto appendAtTimeUp = [&] {
    ++timeUps;
    list.Append(10);
  };
  pacer.BeforeAppend(list.Get(), [&shows] { ++shows; }, appendAtTimeUp);
  list.Append(20);

  REQUIRE(testsupport::PumpUntil([&pacer] { return !pacer.FrameOpen(); }, kFrameEndsWithinMs));
  CHECK(timeUps == 1);
  CHECK(shows == 1);
  CHECK(ScrollBarLastRow(list.Get()) == 29);  // the late rows are measured too

  // A frame ended before its time is up does not run it.
  pacer.BeforeAppend(list.Get(), [&shows] { ++shows; }, appendAtTimeUp);
  list.Append(5);
  pacer.Show();
  testsupport::PumpFor(3 * kFrameMs);
  CHECK(timeUps == 1);
  CHECK(shows == 2);
  CHECK(ScrollBarLastRow(list.Get()) == 34);
}

TEST_CASE("an open frame ends before the list handles anything but appends and questions") {
  struct Case {
    const char* what;
    UINT message;
    WPARAM wParam;
    bool endsFrame;
  };
  const Case cases[] = {
      {"a scroll", WM_VSCROLL, SB_LINEDOWN, true},
      {"a key", WM_KEYDOWN, VK_DOWN, true},
      {"a click", WM_LBUTTONDOWN, MK_LBUTTON, true},
      {"deleting every row", LVM_DELETEALLITEMS, 0, true},
      {"the row count asked", LVM_GETITEMCOUNT, 0, false},
      {"a hit test", WM_NCHITTEST, 0, false},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    PacedList paced;
    auto& [list, pacer, shows] = paced;
    list.Append(30);
    list.Settle();
    int rowsSeenByMessage = -1;
    // What the scroll bar counted when the message reached the list (the pacer's
    // watch goes in front of this one).
    const testsupport::MessageWatch watch(
        list.Get(),
        [&](UINT message, WPARAM, LPARAM) {
          if (message == c.message) rowsSeenByMessage = ScrollBarLastRow(list.Get()) + 1;
        },
        nullptr);
    paced.Append(30);
    SendMessageW(list.Get(), c.message, c.wParam, 0);
    CHECK(pacer.FrameOpen() == !c.endsFrame);
    CHECK(shows == (c.endsFrame ? 1 : 0));
    CHECK(rowsSeenByMessage == (c.endsFrame ? 60 : 30));
  }
}

TEST_CASE("a repaint asked for while a frame is open is not lost") {
  PacedList paced;
  auto& [list, pacer, shows] = paced;
  list.Append(30);
  list.Settle();
  const RECT client = list.Client();
  const POINT emptyPartOfARow{client.right - 10, list.RowTop(2) + 4};  // right of the last column
  testsupport::ScreenPixels pixels(list.Get());
  const COLORREF ground = pixels.At(emptyPartOfARow.x, emptyPartOfARow.y);
  // Something covered the list and left its pixels behind, say a window that went.
  {
    HDC dc = GetDC(list.Get());
    RECT covered = client;
    covered.top = list.RowTop(0);
    FillRect(dc, &covered, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(list.Get(), dc);
  }
  paced.Append(30);  // below the visible rows
  InvalidateRect(list.Get(), nullptr, TRUE);
  UpdateWindow(list.Get());
  testsupport::PumpFor(3 * kFrameMs);
  CHECK(shows == 1);
  CHECK(pixels.At(emptyPartOfARow.x, emptyPartOfARow.y) == ground);
}

TEST_CASE("a paint that ends a frame leaves the painting to the next turn of the message loop") {
  PacedList paced;
  auto& [list, pacer, shows] = paced;
  list.Append(30);
  list.Settle();
  paced.Append(30);
  InvalidateRect(list.Get(), nullptr, TRUE);

  SendMessageW(list.Get(), WM_PAINT, 0, 0);  // as the message loop hands the list its paint
  CHECK_FALSE(pacer.FrameOpen());
  CHECK(shows == 1);
  CHECK(ScrollBarLastRow(list.Get()) == 59);
  CHECK(GetUpdateRect(list.Get(), nullptr, FALSE));  // still waiting to be painted

  testsupport::PumpPendingMessages();
  CHECK_FALSE(GetUpdateRect(list.Get(), nullptr, FALSE));
  CHECK(shows == 1);
}

TEST_CASE("a list or a pacer going away while a frame is open leaves nothing behind") {
  SUBCASE("the list") {
    auto list = std::make_unique<ReportList>();
    ui::ListRedrawPacer pacer(kFrameMs);
    int shows = 0;
    AppendPaced(pacer, *list, 10, shows);
    list.reset();  // its last messages may end the frame on the way
    CHECK_FALSE(pacer.FrameOpen());
    const int showsWhenGone = shows;
    testsupport::PumpFor(3 * kFrameMs);
    CHECK(shows == showsWhenGone);
  }
  SUBCASE("the pacer") {
    ReportList list;
    int shows = 0;
    {
      ui::ListRedrawPacer pacer(kFrameMs);
      AppendPaced(pacer, list, 10, shows);
    }
    // Its frame's timer went with it; the list still works.
    testsupport::PumpFor(3 * kFrameMs);
    CHECK(shows == 0);
    ui::ListRedrawPacer next(kFrameMs);
    AppendPaced(next, list, 10, shows);
    next.Show();
    CHECK(shows == 1);
    CHECK(ScrollBarLastRow(list.Get()) == 19);
  }
}

namespace {

int gFrontCalls = 0;
WNDPROC gBehindFront = nullptr;
LRESULT CALLBACK CountingFront(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == LVM_GETITEMCOUNT) ++gFrontCalls;
  return CallWindowProcW(gBehindFront, window, message, wParam, lParam);
}

}  // namespace

TEST_CASE("a procedure put in front of the list's after a frame still gets every message once") {
  PacedList paced;
  auto& [list, pacer, shows] = paced;
  paced.Append(5);
  pacer.Show();
  gBehindFront = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingFront)));
  gFrontCalls = 0;

  paced.Append(5);  // the pacer's watch is still behind the new procedure
  gFrontCalls = 0;
  CHECK(ui::ListRowCount(list.Get()) == 10);
  CHECK(gFrontCalls == 1);
  SendMessageW(list.Get(), WM_VSCROLL, SB_LINEDOWN, 0);  // still ends the frame
  CHECK_FALSE(pacer.FrameOpen());
  CHECK(shows == 2);
  SetWindowLongPtrW(list.Get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gBehindFront));
}
