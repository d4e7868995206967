/*
 * Works out where a control and its client area lie, in the control's own window and in the
 * skinned window above it. Client positions come from sizes alone, by splitting the difference
 * between window and client evenly between both sides.
 */
#include "skin/controls/control_skin_framework.h"
#include "skin/window/skin_window_table.h"

namespace skin {
namespace {

struct WindowAndClientSize {
  int windowWidth, windowHeight, clientWidth, clientHeight;
};

WindowAndClientSize SizesOf(HWND control) {
  RECT window{}, client{};
  GetWindowRect(control, &window);
  GetClientRect(control, &client);
  return {window.right - window.left, window.bottom - window.top, client.right, client.bottom};
}

int ScrollBarThickness(HWND control, LONG object, bool vertical) {
  SCROLLBARINFO info{};
  info.cbSize = sizeof(info);
  if (!GetScrollBarInfo(control, object, &info)) return 0;
  const RECT& r = info.rcScrollBar;
  return vertical ? r.right - r.left : r.bottom - r.top;
}

// floor((total - inner) / 2) for possibly negative differences.
int HalfBorder(int total, int inner) {
  // A difference of -3 gives -((1 + 3) / 2) = -2, where plain division would round to -1.
  const int difference = total - inner;
  return difference >= 0 ? difference / 2 : -((1 - difference) / 2);
}

}  // namespace

RECT WindowRectAtOrigin(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  OffsetRect(&rect, -rect.left, -rect.top);
  return rect;
}

// Scroll bars count as part of the area: window 100, client 79 and a bar of 17 give 96, hence left
// 2 and right 98.
RECT ClientRectInWindow(HWND control) {
  WindowAndClientSize s = SizesOf(control);
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  if (style & WS_VSCROLL) s.clientWidth += ScrollBarThickness(control, OBJID_VSCROLL, true);
  if (style & WS_HSCROLL) s.clientHeight += ScrollBarThickness(control, OBJID_HSCROLL, false);
  const int left = HalfBorder(s.windowWidth, s.clientWidth);
  const int top = HalfBorder(s.windowHeight, s.clientHeight);
  return {left, top, left + s.clientWidth, top + s.clientHeight};
}

// Here a bar, taken as 17 pixels, only affects the border: the same sizes give left 2 but right
// 81, without the bar.
RECT ClientRectInWindowFixed(HWND control) {
  const WindowAndClientSize s = SizesOf(control);
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  const int barWidth = (style & WS_VSCROLL) ? 17 : 0;
  const int barHeight = (style & WS_HSCROLL) ? 17 : 0;
  const int left = HalfBorder(s.windowWidth, s.clientWidth + barWidth);
  const int top = HalfBorder(s.windowHeight, s.clientHeight + barHeight);
  return {left, top, left + s.clientWidth, top + s.clientHeight};
}

HWND SkinnedTopWindowOf(HWND control) {
  for (HWND window = control; window; window = GetParent(window)) {
    if (FindSkinnedWindow(window) != 0) return window;
    // Tested after the lookup, so a skinned popup is found itself but its owner is not.
    if (!(GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD)) break;  // an owner, not a parent
  }
  return nullptr;
}

RECT ControlRectInTopWindow(HWND control, bool wholeWindow) {
  RECT window{};
  GetWindowRect(control, &window);
  // With no skinned window above, this stays zero and the result is in screen coordinates.
  RECT top{};
  if (HWND topWindow = SkinnedTopWindowOf(control)) GetWindowRect(topWindow, &top);
  OffsetRect(&window, -top.left, -top.top);
  if (wholeWindow) return window;
  const RECT client = ClientRectInWindow(control);
  return {window.left + client.left, window.top + client.top, window.left + client.right,
          window.top + client.bottom};
}

}  // namespace skin
