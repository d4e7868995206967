#pragma once
// Row commands of a report list view. All are synchronous messages and may be
// called from worker threads. Rows and columns are 0-based here.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct ListColumn {
  const char* caption;
  int width;
};

void ListAddColumn(HWND list, int index, const ListColumn& column);
void ListDeleteAllRows(HWND list);
// Appends a row at the end, `firstCell` in its first column and the others empty,
// `data` as its item data, and returns its index (-1 on failure).
int ListAppendRow(HWND list, std::string_view firstCell = {}, LPARAM data = 0);
// The item data of `row`; 0 when it has none or there is no such row.
LPARAM ListGetRowData(HWND list, int row);
void ListSetCell(HWND list, int row, int column, std::string_view text);
std::string ListGetCell(HWND list, int row, int column);
int ListRowCount(HWND list);
// The first row whose item data is `data`; -1 for none.
int ListFindRowByData(HWND list, LPARAM data);
void ListDeleteRow(HWND list, int row);
// Paints `row` again (its colours may have changed with its data).
void ListRedrawRow(HWND list, int row);
// The selected rows, top to bottom.
std::vector<int> ListSelectedRows(HWND list);

// Many rows go in faster with the list's redraw off: it then neither repaints nor
// re-measures its scroll bar for each row. ListResumeRedraw turns redraw back on
// (the list updates its scroll bars) and marks the whole list for one repaint: the
// message loop paints it as soon as nothing else is waiting, once for however many
// resumes came before.
void ListPauseRedraw(HWND list);
void ListResumeRedraw(HWND list);
// After rows were appended from `firstNewRow` on with redraw paused: the list takes
// its redraw back and updates its scroll bars, but only the new rows that come into
// view are repainted (with whatever already waited for a repaint). Rows appended
// below the visible ones cost no repaint at all.
void ListResumeRedrawAfterAppend(HWND list, int firstNewRow);

}  // namespace ui
