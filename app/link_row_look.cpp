#include "app/link_row_look.h"

#include <ctime>

#include "search/result_columns.h"

namespace app {
namespace {

// The colour of the row's text, or CLR_DEFAULT for the list's own.
COLORREF RowColour(const search::RowDetails& details) {
  switch (details.verdict.state) {
    case links::LinkState::Dead: return kDeadRowColour;
    case links::LinkState::NeedsCode: return kNeedsCodeRowColour;
    default: return CLR_DEFAULT;
  }
}

}  // namespace

std::string CheckTimeText(long long seconds) {
  if (seconds <= 0) return {};
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_s(&local, &time) != 0) return {};
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &local);
  return buffer;
}

LRESULT DrawLinkRow(NMLVCUSTOMDRAW& draw, const search::RowDetailsStore& details) {
  switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const search::RowDetails* row = details.Find(static_cast<search::RowDetailsId>(draw.nmcd.lItemlParam));
      // Every cell is set, since a list keeps the colour of the cell drawn before.
      draw.clrText = row ? RowColour(*row) : CLR_DEFAULT;
      if (row && draw.iSubItem == search::kStateColumn && row->verdict.state == links::LinkState::Alive)
        draw.clrText = kAliveStateColour;
      if (draw.clrText == CLR_DEFAULT) draw.clrText = RGB(0, 0, 0);
      return CDRF_NEWFONT;
    }
    default: return CDRF_DODEFAULT;
  }
}

std::string RowTipText(const search::RowDetailsStore& details, HWND list, int row) {
  const search::RowDetails* kept = search::ListRowDetails(details, list, row);
  if (!kept) return {};
  std::string tip = kept->snippet;
  const links::CheckVerdict& verdict = kept->verdict;
  if (verdict.state == links::LinkState::Unchecked) {
    if (kept->waiting) tip += (tip.empty() ? "" : "\r\n\r\n") + std::string("状态：待查");
    return tip;
  }
  if (!tip.empty()) tip += "\r\n\r\n";
  tip += "状态：" + links::VerdictText(verdict);
  if (!verdict.shareName.empty()) tip += "\r\n分享：" + verdict.shareName;
  if (!verdict.message.empty()) tip += "\r\n" + links::ServiceName(kept->share.service) + "说：" + verdict.message;
  if (kept->checkedAt > 0) tip += "\r\n检查时间：" + CheckTimeText(kept->checkedAt);
  return tip;
}

}  // namespace app
