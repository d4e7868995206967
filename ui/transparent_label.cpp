#include "ui/transparent_label.h"

#include <memory>
#include <string>
#include <vector>

#include "ui/control_state.h"
#include "ui/window_class.h"

namespace ui {
namespace {

// Lets the parent paint the part of its client area that lies under the label into
// the label's DC, the way themed controls draw their parent's background.
void PaintParentBackground(HWND label, HDC dc) {
  HWND parent = GetParent(label);
  if (!parent) return;
  POINT origin{0, 0};
  MapWindowPoints(label, parent, &origin, 1);
  POINT previous;
  OffsetWindowOrgEx(dc, origin.x, origin.y, &previous);
  SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  SetWindowOrgEx(dc, previous.x, previous.y, nullptr);
}

// The label's window slots: its font, and the siblings above it that it overlaps
// (a std::vector<HWND> it owns) once it is laid under them.
constexpr int kFontSlot = 0;
constexpr int kCoveringSlot = sizeof(LONG_PTR);

using Covering = std::vector<HWND>;

Covering* CoveringOf(HWND label) { return reinterpret_cast<Covering*>(GetWindowLongPtrW(label, kCoveringSlot)); }

// A label laid under its siblings leaves out those of them above it that are visible.
// Clipping by siblings does that too, except for transparent ones, such as another
// label. The siblings were looked up once, when it was laid under: walking them at
// every paint took milliseconds.
void LeaveOutSiblingsAbove(HWND label, HDC dc) {
  const Covering* covering = CoveringOf(label);
  if (!covering) return;
  for (HWND sibling : *covering) {
    RECT above{};
    if (!IsWindowVisible(sibling) || !GetWindowRect(sibling, &above)) continue;
    MapWindowPoints(nullptr, label, reinterpret_cast<POINT*>(&above), 2);
    ExcludeClipRect(dc, above.left, above.top, above.right, above.bottom);
  }
}

void OnPaint(HWND label) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(label, &ps);
  LeaveOutSiblingsAbove(label, dc);
  PaintParentBackground(label, dc);
  RECT client;
  GetClientRect(label, &client);
  const std::wstring caption = HwndGetWideText(label);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0));
  HGDIOBJ previousFont = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &client,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (previousFont) SelectObject(dc, previousFont);
  EndPaint(label, &ps);
}

LRESULT CALLBACK LabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint draws the parent's picture first
    case WM_PAINT:
      OnPaint(label);
      return 0;
    case WM_SETFONT:
      SetWindowLongPtrW(label, kFontSlot, static_cast<LONG_PTR>(wParam));
      if (LOWORD(lParam)) InvalidateRect(label, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return GetWindowLongPtrW(label, kFontSlot);
    case WM_NCDESTROY:
      delete CoveringOf(label);
      SetWindowLongPtrW(label, kCoveringSlot, 0);
      return DefWindowProcW(label, message, wParam, lParam);
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProcW(label, message, wParam, lParam);
      InvalidateRect(label, nullptr, FALSE);
      return result;
    }
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    default:
      return DefWindowProcW(label, message, wParam, lParam);
  }
}

}  // namespace

bool RegisterTransparentLabelClass() {
  return RegisterWindowClassOnce({.name = kTransparentLabelClass,
                                  .windowProc = LabelProc,
                                  .windowExtraBytes = 2 * sizeof(LONG_PTR)});
}

void LayUnderSiblings(HWND label) {
  SetWindowLongPtrW(label, GWL_STYLE, GetWindowLongPtrW(label, GWL_STYLE) | WS_CLIPSIBLINGS);
  SetWindowPos(label, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  auto covering = std::make_unique<Covering>();
  RECT own{};
  GetWindowRect(label, &own);
  for (HWND sibling = GetWindow(label, GW_HWNDPREV); sibling; sibling = GetWindow(sibling, GW_HWNDPREV)) {
    RECT above{}, overlap{};
    if (GetWindowRect(sibling, &above) && IntersectRect(&overlap, &own, &above)) covering->push_back(sibling);
  }
  delete CoveringOf(label);
  SetWindowLongPtrW(label, kCoveringSlot, reinterpret_cast<LONG_PTR>(covering.release()));
}

}  // namespace ui
