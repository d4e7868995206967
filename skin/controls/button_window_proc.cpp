#include "skin/controls/button_window_proc.h"

#include "skin/controls/check_box_skin.h"
#include "skin/controls/control_subclass.h"
#include "skin/controls/control_skin_entry_points.h"
#include "skin/controls/control_skin_framework.h"

namespace skin {
namespace {

// Built afresh for each message; entry is non-null here, because ButtonWindowProc leaves earlier
// when the lookup fails.
struct ButtonContext {
  HWND button;
  SkinWindowEntry* window;
  ButtonSkinEntry* entry;
};

LRESULT PassOn(const ButtonContext& c, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(c.entry->oldWndProc, c.button, message, wParam, lParam);
}

bool IsBoxKind(const ButtonSkinEntry& entry) {
  return entry.buttonKind == kCheckBox || entry.buttonKind == kRadioButton;
}

// Check boxes and radio buttons draw their new check state at once, after the
// control has changed it.
LRESULT ChangeCheckAndRepaint(const ButtonContext& c, UINT message, WPARAM wParam, LPARAM lParam) {
  PassOn(c, message, wParam, lParam);
  if (c.entry->buttonKind == kRadioButton) {
    PaintRadioButton(c.button, kControlPressed);
  } else {
    PaintCheckBox(c.button, 0);
  }
  return DefWindowProcW(c.button, message, wParam, lParam);
}

LRESULT OnMouseMove(const ButtonContext& c, WPARAM wParam, LPARAM lParam) {
  // A move for which EnterHotControl returns false repaints nothing, which spares a redraw on
  // every mouse move.
  if (EnterHotControl(c.button, kClassButton)) RepaintButtonState(c.button, 0, true);
  return PassOn(c, WM_MOUSEMOVE, wParam, lParam);
}

LRESULT OnMouseLeave(const ButtonContext& c, WPARAM wParam, LPARAM lParam) {
  LeaveHotControl(c.button);
  RepaintButtonState(c.button, c.entry->focused ? kControlFocused : 0, false);
  return PassOn(c, WM_MOUSELEAVE, wParam, lParam);
}

LRESULT OnLeftButtonDown(const ButtonContext& c, WPARAM wParam, LPARAM lParam) {
  c.entry->pressed = 1;
  if (IsBoxKind(*c.entry)) return ChangeCheckAndRepaint(c, WM_LBUTTONDOWN, wParam, lParam);
  return PassOn(c, WM_LBUTTONDOWN, wParam, lParam);
}

LRESULT OnLeftButtonUp(const ButtonContext& c, WPARAM wParam, LPARAM lParam) {
  // Cleared before the message is passed on, because the standard button sends itself BM_SETSTATE
  // with 0 while handling the release, and Route swallows that message as long as pressed is set.
  c.entry->pressed = 0;
  c.window->hotIndex = 0;
  return PassOn(c, WM_LBUTTONUP, wParam, lParam);
}

LRESULT OnPaint(const ButtonContext& c, WPARAM wParam, LPARAM lParam) {
  if (!IsBoxKind(*c.entry)) return PassOn(c, WM_PAINT, wParam, lParam);
  PAINTSTRUCT ps;
  BeginPaint(c.button, &ps);
  if (c.entry->buttonKind == kRadioButton) {
    PaintRadioButton(c.button, 0);
  } else {
    PaintCheckBox(c.button, 0);
  }
  EndPaint(c.button, &ps);
  return DefWindowProcW(c.button, WM_PAINT, wParam, lParam);
}

LRESULT OnEraseBackground(const ButtonContext& c, WPARAM wParam) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  SetBkMode(dc, TRANSPARENT);
  return static_cast<LRESULT>(SetTextColor(dc, ControlTextColour(c.button)));
}

LRESULT Route(const ButtonContext& c, UINT message, WPARAM wParam, LPARAM lParam) {
  // Cases that return have settled the message; those that break still reach the old procedure at
  // the end, so the control keeps its own focus and text up to date.
  switch (message) {
    case WM_MOUSEMOVE:
      return OnMouseMove(c, wParam, lParam);
    case WM_MOUSELEAVE:
      return OnMouseLeave(c, wParam, lParam);
    case WM_LBUTTONDOWN:
      return OnLeftButtonDown(c, wParam, lParam);
    case WM_LBUTTONUP:
      return OnLeftButtonUp(c, wParam, lParam);
    case WM_LBUTTONDBLCLK:
      return 0;  // a double click counts as the one click its first press made
    case BM_SETCHECK:
      if (IsBoxKind(*c.entry)) return ChangeCheckAndRepaint(c, message, wParam, lParam);
      break;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && IsBoxKind(*c.entry)) return ChangeCheckAndRepaint(c, message, wParam, lParam);
      break;
    case BM_SETSTATE:
      // The pushed look stays while the mouse button is still down.
      if (wParam == 0 && c.entry->pressed) return 0;
      break;
    case WM_PAINT:
      return OnPaint(c, wParam, lParam);
    case WM_ERASEBKGND:
      return OnEraseBackground(c, wParam);
    case WM_NCPAINT:
      return 1;
    case WM_SETFOCUS:
      c.entry->focused = 1;
      break;
    case WM_KILLFOCUS:
      c.entry->focused = 0;
      break;
    case WM_SETTEXT:
      // PaintCaption draws this copy and does not ask the window, so a missed update would leave
      // the old caption on screen. A null lParam stores an empty caption.
      c.entry->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      break;
    case WM_MOVE:
      InvalidateRect(c.button, nullptr, TRUE);
      break;
    case WM_WINDOWPOSCHANGING:
      MarkContainerDirty(c.button);
      break;
    default:
      break;
  }
  return PassOn(c, message, wParam, lParam);
}

}  // namespace

ButtonSkinEntry* FindButtonEntry(HWND button, SkinWindowEntry** window) {
  return ControlEntry(button, &SkinWindowEntry::buttonSkins, window);
}

LRESULT CALLBACK ButtonWindowProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  SkinWindowEntry* window = nullptr;
  ButtonSkinEntry* entry = FindButtonEntry(button, &window);
  if (!entry) return CallPreviousProcedure(button, message, wParam, lParam);
  // This is the last message a window receives, so the subclass is undone here and the message
  // never enters Route.
  if (message == WM_NCDESTROY) return UnsubclassControl(button, entry->oldWndProc, message, wParam, lParam);
  return Route({button, window, entry}, message, wParam, lParam);
}

void RepaintButtonState(HWND button, int state, bool hover) {
  const ButtonSkinEntry* entry = FindButtonEntry(button);
  if (!entry) return;
  if (hover) state |= kControlHot;
  switch (entry->buttonKind) {
    // A push button is painted straight onto a DC borrowed for the call, which must be released;
    // the other two kinds obtain their own drawing surface.
    case kPushButton: {
      RECT rect;
      GetClientRect(button, &rect);
      HDC dc = GetDC(button);
      PaintPushButton(button, dc, state, rect);
      ReleaseDC(button, dc);
      break;
    }
    case kRadioButton:
      PaintRadioButton(button, state);
      break;
    case kCheckBox:
      PaintCheckBox(button, state);
      break;
  }
}

}  // namespace skin
