#include "skin/window/message_box_window_proc.h"

#include <windowsx.h>

#include "graphics/gdi_graphics.h"
#include "skin/window/close_animation.h"
#include "skin/window/fade_in.h"
#include "skin/window/message_box_hook.h"
#include "skin/window/message_box_paint.h"
#include "skin/window/message_box_skin.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/skinned_window_proc.h"
#include "skin/window/window_properties.h"
#include "skin/window/window_release.h"

namespace skin {
namespace {

constexpr int kCloseButtonNumber = 1;

// The box as its procedure sees it: its record (null once released) and index.
struct BoxContext {
  HWND window;
  int index;
  SkinWindowEntry* record;
};

LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto previous = reinterpret_cast<WNDPROC>(GetPropValue(window, kPropOldProc));
  if (!previous) return DefWindowProcW(window, message, wParam, lParam);
  return CallWindowProcW(previous, window, message, wParam, lParam);
}

void OnSize(const BoxContext& box) {
  SetMessageBoxRegion(box.window);
  LayoutMessageBoxCloseButton(box.index);
}

LRESULT OnPaint(const BoxContext& box, UINT message, WPARAM wParam, LPARAM lParam) {
  PAINTSTRUCT paint;
  BeginPaint(box.window, &paint);
  PaintMessageBox(box.window);
  EndPaint(box.window, &paint);
  StartMessageBoxFade(box.window);
  return DefWindowProcW(box.window, message, wParam, lParam);
}

void OnDrawItem(const BoxContext& box, LPARAM lParam) {
  if (!lParam) return;
  const DRAWITEMSTRUCT item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  DispatchOwnerDraw(*box.record, item);
}

// The box is dismissed: the fade-in ends before the box shrinks away, so the two never
// set the box's opacity at the same time.
void OnSetFocus(const BoxContext& box) {
  StopMessageBoxFade(box.window);
  ShrinkAndFadeOut(box.window);
}

void OnNcDestroy(const BoxContext& box) {
  EndMessageBoxFade(box.window);
  ReleaseSkinnedWindow(box.window);
}

void DrawCloseButton(const BoxContext& box, bool hot) {
  graphics::GdiGraphics graphics;
  PaintMessageBoxCloseButton(box.index, kCloseButtonNumber, graphics, false, hot);
  box.record->closeButtonHot = hot ? 1 : 0;
}

// Over the close button the hover look is drawn once; anywhere else it is taken away.
bool OnNcMouseMove(const BoxContext& box, WPARAM hitCode) {
  if (!box.record) return false;
  if (hitCode == HTCLOSE) {
    if (!box.record->closeButtonHot) DrawCloseButton(box, true);
    return true;
  }
  if (box.record->closeButtonHot) DrawCloseButton(box, false);
  return false;
}

LRESULT Route(const BoxContext& box, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = box.window;
  switch (message) {
    case WM_SIZE:
      OnSize(box);
      break;
    case WM_ACTIVATE:
      RemoveMessageBoxHook();
      break;
    case WM_SETFOCUS:
      OnSetFocus(box);
      break;
    case WM_PAINT:
      return OnPaint(box, message, wParam, lParam);
    case WM_DRAWITEM:
      OnDrawItem(box, lParam);
      break;
    case WM_NCDESTROY:
      OnNcDestroy(box);
      break;
    case WM_NCHITTEST:
      return MessageBoxHitTest(window, lParam);
    case WM_NCPAINT:
      return 0;  // the frame is part of the window image
    case WM_NCACTIVATE:
      return 1;  // the system caption is never drawn
    case WM_NCMOUSEMOVE:
      if (OnNcMouseMove(box, wParam)) return 0;
      break;
    case WM_NCLBUTTONDOWN:
      if (wParam == HTCLOSE) return 0;  // the click happens on release
      break;
    case WM_NCLBUTTONUP:
      if (wParam == HTCLOSE) {
        SendMessageW(window, WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    case WM_CHANGEUISTATE:
      // Keep the system from hiding focus rectangles and keyboard cues.
      if (LOWORD(wParam) == UIS_INITIALIZE) return 0;
      break;
  }
  return PassOn(window, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK MessageBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const int index = GetPropIndex(window, kPropIndex);
  SkinWindowEntry* record = SkinWindowAt(index);
  // The index may lead to no entry or to another window's; the message then goes on without the
  // skin's handling.
  if (!record || record->hwnd != window) return PassOn(window, message, wParam, lParam);
  return Route(BoxContext{window, index, record}, message, wParam, lParam);
}

LRESULT MessageBoxHitTest(HWND window, LPARAM lParam) {
  // The macros keep the sign, as screen coordinates are negative on monitors left of or above the
  // main one.
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  RECT rect{};
  GetWindowRect(window, &rect);
  const SkinWindowEntry* record = SkinWindowOf(window);
  const int strip = record ? record->buttonStripX : rect.right - rect.left - kMessageBoxCloseOffset;
  // Tested before the caption, which contains it. For a box at (100, 50) and 300 wide the strip
  // starts at 264, so x 365 to 394 with y 54 to 70 is the close button, and y up to 75 elsewhere
  // is caption.
  if (rect.left + strip < x && x < rect.right - 5 && rect.top + 3 < y && y <= rect.top + 20) return HTCLOSE;
  if (y <= rect.top + kMessageBoxCaptionHeight) return HTCAPTION;
  return HTCLIENT;
}

}  // namespace skin
