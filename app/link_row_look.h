#pragma once
// How a result row shows its share's check: the colours the lists draw it in (失效
// grey, 需提取码 amber, 有效 a green 状态), and the lines its tip adds.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "search/row_details.h"

namespace app {

inline constexpr COLORREF kDeadRowColour = RGB(150, 150, 150);
inline constexpr COLORREF kNeedsCodeRowColour = RGB(196, 120, 0);
inline constexpr COLORREF kAliveStateColour = RGB(0, 140, 40);

// A check's time as the user reads it: local "2027-01-05 09:05"; empty for none.
std::string CheckTimeText(long long seconds);

// Answers a result list's NM_CUSTOMDRAW from the rows' details.
LRESULT DrawLinkRow(NMLVCUSTOMDRAW& draw, const search::RowDetailsStore& details);

// The row's tip: its snippet, then its check's state with the reason, the service's
// own words and the check's time (local time). Empty when there is nothing to say.
std::string RowTipText(const search::RowDetailsStore& details, HWND list, int row);

}  // namespace app
