#include "skin/window/skinned_window_proc.h"

#include <string_view>

#include "skin/window/close_animation.h"
#include "skin/window/frame_rendering.h"
#include "skin/window/skin_theme.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/window_messages.h"
#include "skin/window/window_properties.h"
#include "skin/window/window_release.h"

namespace skin {
namespace {

void OnSize(SkinWindowEntry& entry) {
  // While the window is minimised the control backgrounds are left as they are; the WM_SIZE that
  // comes with restoring marks them.
  if (!entry.minimized) MarkControlBackgroundsDirty(entry);
  entry.hotButton = 0;
  SkinTheme& theme = Theme();
  if (theme.firstSizePending) {
    // This also withdraws the redraw SkinWindow asked for, in whichever window is sized first.
    entry.needsRedraw = 0;
    theme.firstSizePending = 0;
  } else {
    entry.needsRedraw = 1;
  }
}

void OnActivateApp(SkinWindowEntry& entry, bool activated) {
  entry.active = activated ? 1 : 0;
  if (!activated && Theme().appDeactivated) Theme().appDeactivated();
}

// Runs before the former procedure carries the command out, so a WM_SIZE sent during it already
// meets the new flags.
void OnSysCommand(SkinWindowEntry& entry, WPARAM command) {
  switch (command) {
    case SC_MAXIMIZE:
      entry.maximized = 1;
      entry.needsRedraw = 1;
      break;
    case SC_RESTORE:
      entry.needsRedraw = 1;
      entry.minimized = 0;
      break;
    case SC_MINIMIZE:
      entry.needsRedraw = 1;
      entry.minimized = 1;
      break;
    default:
      break;
  }
}

// Called before WM_CLOSE goes on, because the default handling destroys the window and would leave
// nothing to animate. With kCloseNone neither call is made.
void OnClose(const SkinWindowEntry& entry) {
  if (entry.closeEffect == kClosePulse) PulseAndFadeOut(entry.hwnd);
  if (entry.closeEffect == kCloseShrink) ShrinkAndFadeOut(entry.hwnd);
}

LRESULT OnNcDestroy(const WindowMessage& m) {
  const auto previous = reinterpret_cast<WNDPROC>(GetPropHandle(m.window, kPropOldProc));
  ReleaseSkinnedWindow(m.window);
  KillTimer(m.window, reinterpret_cast<UINT_PTR>(m.window));
  return previous ? CallWindowProcW(previous, m.window, m.message, m.wParam, m.lParam)
                  : DefWindowProcW(m.window, m.message, m.wParam, m.lParam);
}

}  // namespace

LRESULT PassOn(const WindowMessage& m) {
  const auto previous = reinterpret_cast<WNDPROC>(GetPropHandle(m.window, kPropOldProc));
  if (!previous || previous == SkinnedWindowProc)
    return DefWindowProcW(m.window, m.message, m.wParam, m.lParam);
  return CallWindowProcW(previous, m.window, m.message, m.wParam, m.lParam);
}

LRESULT CALLBACK SkinnedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const WindowMessage m{window, message, wParam, lParam};
  // The record is found in the table, not through "Hw_lbID": under Wine every property
  // read is a round trip to the window server, and a list view sends its parent
  // several notifications for every row it adds or draws.
  const int index = FindSkinnedWindow(window);
  SkinWindowEntry* found = SkinWindowAt(index);
  if (!found || found->hwnd != window) {
    return message == WM_NCDESTROY ? OnNcDestroy(m) : PassOn(m);
  }
  SkinWindowEntry& entry = *found;
  const WNDPROC previous = entry.oldWndProc;  // a handler may end the window and its record
  // A handler that can end the window (close, a caption click) is the last to touch
  // the record.
  switch (message) {
    case WM_SIZE: OnSize(entry); break;
    case WM_ACTIVATE: entry.active = static_cast<int>(LOWORD(wParam)) > 0 ? 1 : 0; break;
    case WM_ACTIVATEAPP: OnActivateApp(entry, wParam != 0); break;
    case WM_SETTEXT:
      PaintTitle(index, nullptr, std::string_view(lParam ? reinterpret_cast<const char*>(lParam) : ""));
      break;
    case WM_PAINT: return OnPaint(entry, index, m);
    case WM_ERASEBKGND: return OnEraseBackground(entry, m);
    case WM_PRINTCLIENT: return OnPrintClient(entry, m);
    case WM_SHOWWINDOW: OnShowWindow(entry, index, wParam != 0); break;
    case WM_QUERYOPEN:
      entry.minimized = 0;
      entry.restoredFromIcon = 1;
      break;
    case WM_SYSCOMMAND: OnSysCommand(entry, wParam); break;
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(entry, *reinterpret_cast<MINMAXINFO*>(lParam)); break;
    case WM_WINDOWPOSCHANGED: OnWindowPosChanged(entry, index); break;
    case WM_SIZING: entry.sizing = 1; break;
    case WM_MOVING: entry.moving = 1; break;
    case WM_EXITSIZEMOVE:
      entry.moving = 0;
      entry.sizing = 0;
      break;
    case WM_MOUSEMOVE: OnMouseMove(entry, index, lParam); break;
    case WM_MOUSEHOVER: entry.mouseInside = 1; break;
    case WM_MOUSELEAVE: OnMouseLeave(entry, index); break;
    case WM_TIMER:
      if (wParam == reinterpret_cast<WPARAM>(window)) OnFadeTimer(entry, index);
      break;
    case WM_LBUTTONDOWN: OnLeftButtonDown(entry, index, lParam); break;
    case WM_LBUTTONUP: OnLeftButtonUp(entry, index); break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: return OnControlColour(m);
    case WM_COMMAND: OnCommand(m); break;
    case WM_NOTIFY: OnNotify(m); break;
    case WM_DRAWITEM:
      if (lParam) DispatchOwnerDraw(entry, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      break;
    case WM_CLOSE: OnClose(entry); break;
    case WM_NCDESTROY: return OnNcDestroy(m);
    default: break;
  }
  if (!previous || previous == SkinnedWindowProc) return PassOn(m);
  return CallWindowProcW(previous, window, message, wParam, lParam);
}

}  // namespace skin
