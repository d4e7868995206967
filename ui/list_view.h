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
// Appends an empty row at the end and returns its index (-1 on failure).
int ListAppendRow(HWND list);
void ListSetCell(HWND list, int row, int column, std::string_view text);
std::string ListGetCell(HWND list, int row, int column);
int ListRowCount(HWND list);
// The selected rows, top to bottom.
std::vector<int> ListSelectedRows(HWND list);

}  // namespace ui
