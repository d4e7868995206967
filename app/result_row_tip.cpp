#include "app/result_row_tip.h"

#include <algorithm>
#include <memory>

#include "search/text_encoding.h"
#include "ui/scoped_handles.h"

namespace app {
namespace {

constexpr UINT_PTR kTipSubclassId = 0x5469;  // "Ti"
constexpr UINT_PTR kToolId = 1;
// The list's property that says it has tips (its user data holds them).
constexpr wchar_t kRowTipsProperty[] = L"Tw_RowTip";
// The tip stands this far below the pointer, clear of the cursor's arrow.
constexpr int kBelowPointer = 20;
constexpr int kAbovePointer = 4;

using UniqueWindow = ui::ScopedHandle<HWND, ui::NullableHandleTraits<HWND, DestroyWindow>>;

struct RowTips {
  HWND list = nullptr;
  UniqueWindow tip;
  RowTipSource tipOf;
  WNDPROC previous = nullptr;  // the list's procedure before the tips came
  int rowUnderMouse = -1;  // the row the mouse moved onto, whose tip the next rest shows
  bool shown = false;
};

TOOLINFOW ToolOf(const RowTips& tips) {
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = tips.list;
  tool.uId = kToolId;
  return tool;
}

void Hide(RowTips& tips) {
  if (!tips.shown || !tips.tip) return;
  TOOLINFOW tool = ToolOf(tips);
  SendMessageW(tips.tip.Get(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  tips.shown = false;
}

// The row under `client`, whichever of its cells; -1 for none. (A plain hit test
// finds a report row only on its first cell on some platforms.)
int RowAt(HWND list, POINT client) {
  LVHITTESTINFO hit{};
  hit.pt = client;
  const int row = static_cast<int>(SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  return (hit.flags & LVHT_ONITEM) ? row : -1;
}

// The mouse came onto another row: the old tip goes, and the list is asked to say
// when the mouse rests again.
void OnMouseMove(RowTips& tips, POINT client) {
  const int row = RowAt(tips.list, client);
  if (row == tips.rowUnderMouse) return;
  Hide(tips);
  tips.rowUnderMouse = row;
  if (row < 0) return;
  TRACKMOUSEEVENT track{sizeof(track), TME_HOVER | TME_LEAVE, tips.list, HOVER_DEFAULT};
  TrackMouseEvent(&track);
}

// Under the pointer, unless the tip would go past the screen's edge: then above it,
// or to the left, so that the whole text shows.
POINT TipPlace(const RowTips& tips, POINT pointer) {
  TOOLINFOW tool = ToolOf(tips);
  const LRESULT size = SendMessageW(tips.tip.Get(), TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&tool));
  const int width = LOWORD(size), height = HIWORD(size);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  if (!GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &monitor))
    return {pointer.x, pointer.y + kBelowPointer};
  const RECT& work = monitor.rcWork;
  POINT at{pointer.x, pointer.y + kBelowPointer};
  if (at.y + height > work.bottom) at.y = std::max<LONG>(work.top, pointer.y - kAbovePointer - height);
  if (at.x + width > work.right) at.x = std::max<LONG>(work.left, work.right - width);
  return at;
}

void OnMouseHover(RowTips& tips, POINT client) {
  if (tips.shown || !tips.tip || tips.rowUnderMouse < 0 || RowAt(tips.list, client) != tips.rowUnderMouse) return;
  const std::string text = tips.tipOf ? tips.tipOf(tips.list, tips.rowUnderMouse) : std::string();
  if (text.empty()) return;
  std::wstring wide = search::GbkToWide(text);
  TOOLINFOW tool = ToolOf(tips);
  tool.lpszText = wide.data();
  SendMessageW(tips.tip.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  POINT pointer = client;
  ClientToScreen(tips.list, &pointer);
  const POINT at = TipPlace(tips, pointer);
  SendMessageW(tips.tip.Get(), TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
  SendMessageW(tips.tip.Get(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  tips.shown = true;
}

// Whatever the user does next on the list, the tip is in the way: it waits for the
// mouse to come onto a row again.
void Dismiss(RowTips& tips) {
  Hide(tips);
  tips.rowUnderMouse = -1;
}

POINT PointOf(LPARAM lParam) {
  return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// A pointer moving over the tip moves over the list's rows it covers.
void OnMouseMoveOverTip(RowTips& tips, HWND tip, POINT inTip) {
  POINT client = inTip;
  MapWindowPoints(tip, tips.list, &client, 1);
  RECT listClient;
  GetClientRect(tips.list, &listClient);
  if (PtInRect(&listClient, client)) {
    OnMouseMove(tips, client);
  } else {
    Dismiss(tips);
  }
}

// A tip under the pointer must not keep the list from hearing that the pointer moved
// on to the rows it covers: the tip passes its mouse moves on. (A see-through tip
// would be neater, but some platforms then drop the moves instead of handing them
// to the window beneath.) The owner destroys the tip when it goes: the tips then
// forget it.
LRESULT CALLBACK TipProc(HWND tip, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  RowTips& tips = *reinterpret_cast<RowTips*>(data);
  switch (message) {
    case WM_MOUSEMOVE:
      OnMouseMoveOverTip(tips, tip, PointOf(lParam));
      return 0;
    case WM_NCDESTROY:
      RemoveWindowSubclass(tip, TipProc, kTipSubclassId);
      tips.tip.Release();
      break;
    default:
      break;
  }
  return DefSubclassProc(tip, message, wParam, lParam);
}

// Every message to a result list passes here, thousands a second while rows arrive,
// so the tips are found in the list's user data: a property, or the platform's
// subclass helper (which keeps its chain in one), is a round trip to the window
// server under Wine and made every message to the list a hundred times slower.
LRESULT CALLBACK RowTipProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  RowTips& tips = *reinterpret_cast<RowTips*>(GetWindowLongPtrW(list, GWLP_USERDATA));
  switch (message) {
    case WM_MOUSEMOVE:
      OnMouseMove(tips, PointOf(lParam));
      break;
    case WM_MOUSEHOVER:
      OnMouseHover(tips, PointOf(lParam));
      break;
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_KEYDOWN:
    case WM_KILLFOCUS:
      Dismiss(tips);
      break;
    case WM_NCDESTROY: {
      // The list is going: its procedure stays as it is, its tips go after it.
      RemovePropW(list, kRowTipsProperty);
      SetWindowLongPtrW(list, GWLP_USERDATA, 0);
      const std::unique_ptr<RowTips> owned(&tips);
      return CallWindowProcW(owned->previous, list, message, wParam, lParam);
    }
    default:
      break;
  }
  return CallWindowProcW(tips.previous, list, message, wParam, lParam);
}

}  // namespace

bool AttachRowTips(HWND list, RowTipSource tipOf) {
  // A list whose user data is taken is not ours to give tips.
  if (!list || RowTipWindow(list) || GetWindowLongPtrW(list, GWLP_USERDATA) != 0) return false;
  auto tips = std::make_unique<RowTips>();
  tips->list = list;
  tips->tipOf = std::move(tipOf);
  tips->tip = UniqueWindow(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                           WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                           GetAncestor(list, GA_ROOT), nullptr,
                                           GetModuleHandleW(nullptr), nullptr));
  if (!tips->tip) return false;
  TOOLINFOW tool = ToolOf(*tips);
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.lpszText = const_cast<wchar_t*>(L"");
  if (!SendMessageW(tips->tip.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) return false;
  SendMessageW(tips->tip.Get(), TTM_SETMAXTIPWIDTH, 0, kRowTipWidth);
  SetWindowSubclass(tips->tip.Get(), TipProc, kTipSubclassId,
                    reinterpret_cast<DWORD_PTR>(tips.get()));
  if (!SetPropW(list, kRowTipsProperty, tips.get())) return false;
  SetWindowLongPtrW(list, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(tips.get()));
  tips->previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RowTipProc)));
  if (!tips->previous) {
    SetWindowLongPtrW(list, GWLP_USERDATA, 0);
    RemovePropW(list, kRowTipsProperty);
    return false;
  }
  tips.release();  // the list owns it now, until its WM_NCDESTROY
  return true;
}

HWND RowTipWindow(HWND list) {
  const auto* tips = static_cast<const RowTips*>(GetPropW(list, kRowTipsProperty));
  return tips ? tips->tip.Get() : nullptr;
}

std::string RowSnippet(const search::RowDetailsStore& details, HWND list, int row) {
  const search::RowDetails* found = search::ListRowDetails(details, list, row);
  return found ? found->snippet : std::string();
}

bool SilenceListInfoTip(NMHDR& notification) {
  if (notification.code == static_cast<UINT>(LVN_GETINFOTIPA)) {
    auto& tip = reinterpret_cast<NMLVGETINFOTIPA&>(notification);
    if (tip.pszText && tip.cchTextMax > 0) tip.pszText[0] = '\0';
    return true;
  }
  if (notification.code == static_cast<UINT>(LVN_GETINFOTIPW)) {
    auto& tip = reinterpret_cast<NMLVGETINFOTIPW&>(notification);
    if (tip.pszText && tip.cchTextMax > 0) tip.pszText[0] = L'\0';
    return true;
  }
  return false;
}

}  // namespace app
