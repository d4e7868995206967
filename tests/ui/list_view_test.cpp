/*
 * Tests the list helpers on a real list view in a shown window. The first test reads the update
 * regions of list and header after a paused batch, before any message is pumped, since painting
 * would empty them; the second reads back the cells of appended rows.
 */
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "doctest.h"
#include "tests/ui/report_list_fixture.h"
#include "ui/list_view.h"

using uitest::ReportList;
using uitest::Same;

TEST_CASE("after a batch of rows only the rows that came into view wait for a repaint, the header nothing") {
  enum class Expect { Nothing, FromFirstNewRow, WholeList, WhatWaited };
  struct Case {
    const char* what;
    int rowsBefore;
    int appended;
    bool somethingWaited;  // a part of the list was marked for a repaint before the batch
    bool headerWaited;     // so was the header
    Expect expect;
  };
  // `rowsBefore` and `appended` choose the case: 3 and 2 rows fit the 200-pixel window, 60 already
  // overflow it, and 5 and 50 cross from fitting to overflowing.
  const Case cases[] = {
      {"the first rows of an empty list", 0, 3, false, false, Expect::FromFirstNewRow},
      {"a few rows after a few, all in view", 3, 2, false, false, Expect::FromFirstNewRow},
      {"rows below the visible ones", 60, 50, false, false, Expect::Nothing},
      {"rows below the visible ones, with a repaint already waiting", 60, 50, true, false, Expect::WhatWaited},
      {"rows below the visible ones, with the header's repaint waiting", 60, 50, false, true, Expect::Nothing},
      {"the rows that bring the scroll bar, which narrows every row", 5, 50, false, false, Expect::WholeList},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    ReportList list;
    list.Append(c.rowsBefore);
    // Paints what creation and the first rows left waiting, so the regions read later come from
    // the marks below and the batch.
    list.Settle();
    const RECT marked{0, 40, 30, 70};  // below the header
    if (c.somethingWaited) InvalidateRect(list.Get(), &marked, FALSE);
    if (c.headerWaited) InvalidateRect(list.Header(), nullptr, FALSE);

    ui::ListPauseRedraw(list.Get());
    list.Append(c.appended);
    // The count before the batch is also the index of its first row: with 3 rows before, the new
    // ones start at index 3.
    ui::ListResumeRedrawAfterAppend(list.Get(), c.rowsBefore);

    const RECT waiting = ReportList::Waiting(list.Get());
    const RECT client = list.Client();
    if (c.expect != Expect::WholeList) {
      // Appended rows change nothing in the header.
      RECT headerClient{};
      GetClientRect(list.Header(), &headerClient);
      const RECT headerWaiting = ReportList::Waiting(list.Header());
      CHECK(Same(headerWaiting, c.headerWaited ? headerClient : RECT{}));
    }
    switch (c.expect) {
      case Expect::Nothing:
        CHECK(IsRectEmpty(&waiting));
        break;
      case Expect::FromFirstNewRow:
        // The region runs to the bottom of the client area, past the last new row, so the empty
        // space below is included.
        CHECK(Same(waiting, RECT{client.left, list.RowTop(c.rowsBefore), client.right, client.bottom}));
        break;
      case Expect::WholeList:
        CHECK(Same(waiting, client));
        break;
      case Expect::WhatWaited:
        CHECK(Same(waiting, marked));
        break;
    }
    CHECK(ui::ListRowCount(list.Get()) == c.rowsBefore + c.appended);
    // The scroll bar counts every row, however few of them were repainted.
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof(scroll);
    scroll.fMask = SIF_RANGE;
    // The call fails while the list has no scroll bar, and the check is then skipped. The range is
    // zero-based: 60 and 50 rows give 109.
    if (GetScrollInfo(list.Get(), SB_VERT, &scroll)) CHECK(scroll.nMax == c.rowsBefore + c.appended - 1);
  }
}


TEST_CASE("a row is appended after the last one, with its first cell and the others empty") {
  ReportList list;
  const std::string firstCells[] = {"1", "资源", ""};
  for (int i = 0; i < 3; ++i) {
    CAPTURE(i);
    CHECK(ui::ListAppendRow(list.Get(), firstCells[i]) == i);
  }
  // Read back in a second loop, so an append that disturbed an earlier row would show.
  for (int i = 0; i < 3; ++i) {
    CAPTURE(i);
    CHECK(ui::ListGetCell(list.Get(), i, 0) == firstCells[i]);
    CHECK(ui::ListGetCell(list.Get(), i, 1).empty());
    CHECK(ui::ListGetCell(list.Get(), i, 2).empty());
  }
}
