#pragma once
// The tip a result list shows while the mouse rests on a row: the row's snippet.
// Each list gets a tip window of its own, driven from the list's mouse messages, so
// the tip does not depend on how the list is painted or on the platform's list view
// asking for info tips (some never do).
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "search/row_details.h"

namespace app {

// The text of row `row` of `list` (GBK); empty: the row shows no tip.
using RowTipSource = std::function<std::string(HWND list, int row)>;

// Widest a tip grows before its text wraps, in pixels: a snippet is a few lines.
constexpr int kRowTipWidth = 420;

// Gives `list` its row tips: the tip shows once the mouse rests on a row that has a
// text and goes away when the mouse moves to another row or leaves, and on a click,
// a key, the wheel or scrolling. Undone when the list is destroyed. False when the
// tip window could not be made.
bool AttachRowTips(HWND list, RowTipSource tipOf);

// The tip window of a list given tips; null for any other list.
HWND RowTipWindow(HWND list);

// A row's snippet from the rows' details.
std::string RowSnippet(const search::RowDetailsStore& details, HWND list, int row);

// The list view's own info tip (LVN_GETINFOTIPA/W) is answered with nothing, so that
// one tip shows, not two. False for any other notification.
bool SilenceListInfoTip(NMHDR& notification);

}  // namespace app
