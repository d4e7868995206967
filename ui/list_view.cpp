#include "ui/list_view.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>

#include "text/wide_text.h"
#include "ui/scoped_handles.h"

namespace ui {
namespace {

// What a window had left to repaint when this was made. GiveBack makes that again
// all it has left to repaint, undoing any repaint of everything marked since.
class WaitingRepaint {
 public:
  explicit WaitingRepaint(HWND window) : window_(window) {
    if (window_ && region_) kind_ = GetUpdateRgn(window_, region_.Get(), FALSE);
  }
  bool Known() const { return kind_ != ERROR; }
  void GiveBack() const {
    if (!window_ || !Known()) return;
    RedrawWindow(window_, nullptr, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
    if (kind_ != NULLREGION) InvalidateRgn(window_, region_.Get(), TRUE);
  }

 private:
  HWND window_;
  UniqueRegion region_{CreateRectRgn(0, 0, 0, 0)};
  int kind_ = ERROR;
};

}  // namespace

void ListAddColumn(HWND list, int index, const ListColumn& column) {
  text::WideArg caption(column.caption);
  LVCOLUMNW lvc{};
  lvc.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
  lvc.fmt = LVCFMT_LEFT;
  lvc.cx = column.width;
  lvc.pszText = caption.Data();
  lvc.iSubItem = index;
  SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&lvc));
}

void ListDeleteAllRows(HWND list) { SendMessageW(list, LVM_DELETEALLITEMS, 0, 0); }

int ListAppendRow(HWND list, std::string_view firstCell, LPARAM data) {
  std::wstring text = text::WideFromGbk(firstCell);
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = INT_MAX;  // past the last row: the list appends it, without being asked its count
  item.pszText = text.data();
  item.lParam = data;
  return static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void ListSetCell(HWND list, int row, int column, std::string_view text) {
  std::wstring terminated = text::WideFromGbk(text);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = terminated.data();
  SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

std::string ListGetCell(HWND list, int row, int column) {
  // LVM_GETITEMTEXT reports how much it copied, not how long the text is: grow the
  // buffer until the text fits with room to spare.
  std::wstring buffer(256, L'\0');
  for (;;) {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    const LRESULT copied =
        SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    if (copied < 0) return {};
    if (static_cast<size_t>(copied) + 1 < buffer.size()) {
      buffer.resize(static_cast<size_t>(copied));
      return text::GbkFromWide(buffer);
    }
    if (buffer.size() >= (1u << 24)) return text::GbkFromWide(std::wstring_view(buffer).substr(0, static_cast<size_t>(copied)));
    buffer.assign(buffer.size() * 4, L'\0');
  }
}

LPARAM ListGetRowData(HWND list, int row) {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return 0;
  return item.lParam;
}

int ListFindRowByData(HWND list, LPARAM data) {
  LVFINDINFOW find{};
  find.flags = LVFI_PARAM;
  find.lParam = data;
  return static_cast<int>(SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
}

void ListDeleteRow(HWND list, int row) { SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(row), 0); }

void ListRedrawRow(HWND list, int row) { SendMessageW(list, LVM_REDRAWITEMS, static_cast<WPARAM>(row), row); }

int ListRowCount(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); }

void ListPauseRedraw(HWND list) { SendMessageW(list, WM_SETREDRAW, FALSE, 0); }

void ListResumeRedraw(HWND list) {
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  // Not every list marks itself for a repaint when its redraw comes back on. Its
  // scroll bars it updates itself.
  InvalidateRect(list, nullptr, TRUE);
}

void ListResumeRedrawAfterAppend(HWND list, int firstNewRow) {
  RECT clientBefore{};
  GetClientRect(list, &clientBefore);
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  const WaitingRepaint listWaiting(list);
  const WaitingRepaint headerWaiting(header);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  RECT client{};
  GetClientRect(list, &client);
  // The first scroll bar narrows the rows: then all of them are drawn again.
  if (!listWaiting.Known() || (header && !headerWaiting.Known()) || !EqualRect(&clientBefore, &client)) {
    InvalidateRect(list, nullptr, TRUE);
    return;
  }
  // The list may have marked all of itself and its header for a repaint. What they
  // showed before stands as it was: only what waited already and the new rows
  // within view are drawn again.
  listWaiting.GiveBack();
  headerWaiting.GiveBack();
  RECT row{};
  row.left = LVIR_BOUNDS;
  if (!SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(firstNewRow), reinterpret_cast<LPARAM>(&row)))
    return;
  const RECT newRows{client.left, std::max(row.top, client.top), client.right, client.bottom};
  if (newRows.top < newRows.bottom) InvalidateRect(list, &newRows, TRUE);
}

std::vector<int> ListSelectedRows(HWND list) {
  std::vector<int> rows;
  for (LRESULT row = -1;
       (row = SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED)) != -1;)
    rows.push_back(static_cast<int>(row));
  return rows;
}

}  // namespace ui
