// Maximizing a skinned window: the largest size leaves the task bar visible.
#include "skin/window/skin_window.h"
#include "skin/window/skinned_window_proc.h"
#include "skin/window/window_messages.h"

namespace skin {
namespace {

RECT TaskbarRect() {
  RECT rect{};
  if (HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr)) GetWindowRect(taskbar, &rect);
  return rect;
}

bool IsHorizontal(const RECT& r) { return r.right - r.left > r.bottom - r.top; }

}  // namespace

SIZE TaskbarAwareSize() {
  const RECT t = TaskbarRect();
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  if (IsHorizontal(t)) {
    // A bar at the top edge, or one hidden below the screen, takes nothing away.
    const bool outOfTheWay = t.top < 0 || t.top >= sh - 5;
    return {sw, outOfTheWay ? sh : sh - (t.bottom - t.top)};
  }
  return {sw - (t.right - t.left), sh};
}

void OnGetMinMaxInfo(const SkinWindowEntry& entry, MINMAXINFO& info) {
  info.ptMinTrackSize = {entry.minTrackWidth, entry.minTrackHeight};
  if (!entry.maximized) {
    info.ptMaxTrackSize = {entry.maxTrackWidth, entry.maxTrackHeight};
    return;
  }
  HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
  const RECT t = TaskbarRect();
  if (taskbar && !IsHorizontal(t) && !(GetWindowLongPtrW(taskbar, GWL_STYLE) & WS_VISIBLE)) {
    info.ptMaxTrackSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return;
  }
  const SIZE size = TaskbarAwareSize();
  info.ptMaxTrackSize = {size.cx, size.cy};
}

void OnWindowPosChanged(SkinWindowEntry& entry, int index) {
  RECT client{};
  GetClientRect(entry.hwnd, &client);
  const bool fillsScreen = client.right == GetSystemMetrics(SM_CXSCREEN) &&
                           client.bottom == GetSystemMetrics(SM_CYSCREEN);
  if (entry.hasMaximizeButton && fillsScreen && !entry.correctingFullScreen) {
    const SIZE size = TaskbarAwareSize();
    entry.maximized = 1;
    // The correction's own SetWindowPos comes back here; with a task bar that takes
    // nothing away it would ask for the screen size again and again.
    entry.correctingFullScreen = 1;
    SetWindowPos(entry.hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOOWNERZORDER);
    entry.correctingFullScreen = 0;
  }
  LayoutCaptionButtons(index);
}

}  // namespace skin
