/*
 * Replaces the frame and background of edit boxes, including those inside combo boxes when the
 * wash is translucent. SkinEditBoxes finds the boxes and TakeOverEdit gives each an entry in the
 * window record and installs EditWindowProc, which looks that entry up for every message and hands
 * it to Route. Handlers keep focus, pressed and hot state in the entry and the window record, and
 * PaintEditFrame turns it into the ring around the client area. Text stays with the box's previous
 * procedure, so the order of painting and passing a message on matters throughout.
 */
#include "skin/controls/edit_box_skin.h"

#include "skin/controls/combo_box_skin.h"

#include "graphics/gdiplus_modes.h"
#include "skin/controls/control_canvas.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/controls/control_paint.h"
#include "skin/controls/control_subclass.h"
#include "skin/controls/scroll_bar_overlay.h"
#include "skin/window/colour.h"
#include "skin/window/skin_theme.h"
#include "ui/window_class.h"

namespace skin {
namespace {

// Pixels of this colour are left out when the frame goes into the composition image. Red and blue
// are equal, so the value reads the same in RGB and COLORREF order.
constexpr COLORREF kKeyColour = 0xFF00FF;

// Made anew for each message. The entry pointer leads into a vector that may move its elements
// when another box is added, so a context must not be kept after the message.
struct EditContext {
  HWND edit;
  SkinWindowEntry* window;
  EditSkinEntry* entry;
};

EditSkinEntry* FindEditEntry(HWND edit, SkinWindowEntry** window = nullptr) {
  return ControlEntry(edit, &SkinWindowEntry::editSkins, window);
}

bool TranslucentWash() { return Theme().controlWashTranslucent != 0; }

bool HasScrollBarStyle(HWND edit) {
  return (GetWindowLongPtrW(edit, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) != 0;
}

bool ParentIsComboBox(HWND edit) {
  return ui::HwndHasClass(GetParent(edit), L"ComboBox");
}

// Moving text must be laid again over the washed picture: the whole box is erased
// and redrawn.
void InvalidateWashedText(HWND edit) {
  // The flag TRUE asks for an erase as well, which leads to OnEraseBackground and a fresh picture
  // under the text. Boxes with scroll bars are left out here; OnScroll invalidates those itself.
  if (TranslucentWash() && !HasScrollBarStyle(edit)) InvalidateRect(edit, nullptr, TRUE);
}

LRESULT PassOn(const EditContext& c, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(c.entry->oldWndProc, c.edit, message, wParam, lParam);
}

LRESULT OnMouseMove(const EditContext& c, WPARAM wParam, LPARAM lParam) {
  // Windows drops a leave request once it has been answered, so it is made again with each move.
  TrackMouseLeave(c.edit);
  SkinWindowEntry& w = *c.window;
  w.mouseIndex = GetPropIndex(c.edit, kPropIndex);
  HWND parent = GetParent(c.edit);
  // List indexes are per kind, so the index alone does not tell who is hot: going from button 3 to
  // edit box 3 changes only hotClass. The comparison keeps the frame from being painted again on
  // each move inside the same box.
  if (w.hotIndex != w.mouseIndex || w.hotClass != kClassEdit || w.hotParent != parent) {
    PaintEditFrame(c.edit, kFromEntry, 1);
    w.hotIndex = w.mouseIndex;
    w.hotClass = kClassEdit;
    w.hotParent = parent;
  }
  if (c.entry->pressed) {  // selecting with the mouse
    InvalidateWashedText(c.edit);
    RepaintOverlays(c.edit);
  }
  return PassOn(c, WM_MOUSEMOVE, wParam, lParam);
}

LRESULT OnMouseLeave(const EditContext& c, WPARAM wParam, LPARAM lParam) {
  // Entry indexes start at 1, so 0 matches no control and the next move over any box counts as a
  // new entry.
  c.window->hotIndex = 0;
  PaintEditFrame(c.edit, c.entry->focused);
  return PassOn(c, WM_MOUSELEAVE, wParam, lParam);
}

LRESULT OnKillFocus(const EditContext& c, WPARAM wParam, LPARAM lParam) {
  // Cleared before any painting, so that the frame below and the paint that follows the
  // invalidation both see the box without focus. Inside a combo box only the frame is painted, at
  // once; elsewhere the whole box is redrawn.
  c.entry->focused = 0;
  if (ParentIsComboBox(c.edit)) {
    PaintEditFrame(c.edit, kFromEntry, 0);
  } else {
    InvalidateRect(c.edit, nullptr, TRUE);
  }
  return PassOn(c, WM_KILLFOCUS, wParam, lParam);
}

LRESULT OnSetFocus(const EditContext& c, WPARAM wParam, LPARAM lParam) {
  // Set before the message is passed on, so a paint that the box's own procedure causes meanwhile
  // already uses the focused look.
  c.entry->focused = 1;
  const LRESULT result = PassOn(c, WM_SETFOCUS, wParam, lParam);
  PaintEditFrame(c.edit);  // the accent frame shows at once, not with the next paint
  return result;
}

LRESULT OnEraseBackground(const EditContext& c, WPARAM wParam, LPARAM lParam) {
  if (!TranslucentWash()) return PassOn(c, WM_ERASEBKGND, wParam, lParam);
  HDC dc = reinterpret_cast<HDC>(wParam);
  // Text drawn through this DC then leaves the washed picture visible behind its letters instead
  // of filling a box of background colour.
  SetBkMode(dc, TRANSPARENT);
  PaintEditBackground(c.edit, dc);
  // A nonzero answer tells Windows that the background is done. Passing the message on would let
  // the box's class brush cover the picture.
  return 1;
}

// The system frame and scroll bars are drawn first, so that the skin's frame and
// overlays are what stays on screen.
LRESULT OnNcPaint(const EditContext& c, WPARAM wParam, LPARAM lParam) {
  // The default procedure is called directly, so the box's previous procedure does not receive
  // WM_NCPAINT.
  const LRESULT result = DefWindowProcW(c.edit, WM_NCPAINT, wParam, lParam);
  PaintEditFrame(c.edit);
  if (HasScrollBarStyle(c.edit)) RepaintOverlays(c.edit);
  return result;
}

LRESULT OnNcMouseMove(const EditContext& c, WPARAM wParam, LPARAM lParam) {
  // Styles can change after the overlay was made, so both the overlay and the current style are
  // checked. The hit test's result becomes the part drawn hot.
  if (c.entry->verticalOverlay && HasStyle(c.edit, WS_VSCROLL))
    PaintVerticalOverlay(c.edit, HitTestVerticalOverlay(c.edit, lParam));
  if (c.entry->horizontalOverlay && HasStyle(c.edit, WS_HSCROLL))
    PaintHorizontalOverlay(c.edit, HitTestHorizontalOverlay(c.edit, lParam));
  return PassOn(c, WM_NCMOUSEMOVE, wParam, lParam);
}

// The overlays are repainted after the control has moved its text and thumb.
LRESULT PassOnThenRepaintOverlays(const EditContext& c, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = PassOn(c, message, wParam, lParam);
  RepaintOverlays(c.edit);
  return result;
}

LRESULT OnScroll(const EditContext& c, UINT message, WPARAM wParam, LPARAM lParam) {
  // The picture behind the text must stand still while the text moves, so the whole box is redrawn
  // rather than only the strip that scrolled into view.
  if (TranslucentWash()) InvalidateRect(c.edit, nullptr, TRUE);
  const LRESULT result = PassOn(c, message, wParam, lParam);
  // Only the overlay of the direction that scrolled is repainted, after the box has its new scroll
  // position, and with no part drawn hot.
  if (message == WM_VSCROLL && c.entry->verticalOverlay && HasStyle(c.edit, WS_VSCROLL))
    PaintVerticalOverlay(c.edit, kPartNone);
  if (message == WM_HSCROLL && c.entry->horizontalOverlay && HasStyle(c.edit, WS_HSCROLL))
    PaintHorizontalOverlay(c.edit, kPartNone);
  return result;
}

LRESULT PassOnThenPlaceOverlays(const EditContext& c, UINT message, WPARAM wParam, LPARAM lParam) {
  // The box handles the change first, so the overlays are placed by its position and styles after
  // the message.
  const LRESULT result = PassOn(c, message, wParam, lParam);
  PlaceOverlays(c.edit);
  return result;
}

LRESULT Route(const EditContext& c, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      return OnMouseMove(c, wParam, lParam);
    case WM_MOUSELEAVE:
      return OnMouseLeave(c, wParam, lParam);
    case WM_SETFOCUS:
      return OnSetFocus(c, wParam, lParam);
    case WM_KILLFOCUS:
      return OnKillFocus(c, wParam, lParam);
    case WM_PAINT:
      // The frame covers only the area outside the client rectangle, so it can be painted before
      // the box draws its text.
      PaintEditFrame(c.edit);
      break;
    case WM_ERASEBKGND:
      return OnEraseBackground(c, wParam, lParam);
    case WM_NCPAINT:
      return OnNcPaint(c, wParam, lParam);
    case WM_NCMOUSEMOVE:
      return OnNcMouseMove(c, wParam, lParam);
    case WM_NCLBUTTONDOWN:
    case WM_SETTEXT:
    case WM_MOUSEWHEEL:
      return PassOnThenRepaintOverlays(c, message, wParam, lParam);
    case WM_KEYDOWN:
      // Invalidated before the key is handled: the text or caret may move, and the next paint then
      // lays everything over a fresh picture.
      InvalidateWashedText(c.edit);
      return PassOnThenRepaintOverlays(c, message, wParam, lParam);
    case WM_LBUTTONDOWN:
      // While this is set, OnMouseMove redraws the washed text and the overlays, because dragging
      // changes the selection and may scroll the box.
      c.entry->pressed = 1;
      InvalidateWashedText(c.edit);
      break;
    case WM_LBUTTONUP:
      c.entry->pressed = 0;
      break;
    case WM_VSCROLL:
    case WM_HSCROLL:
      return OnScroll(c, message, wParam, lParam);
    case WM_MOVE:
      if (TranslucentWash()) InvalidateRect(c.edit, nullptr, TRUE);
      return PassOnThenPlaceOverlays(c, message, wParam, lParam);
    case WM_SHOWWINDOW:
    case WM_GETMINMAXINFO:
    case WM_WINDOWPOSCHANGED:
      return PassOnThenPlaceOverlays(c, message, wParam, lParam);
    case WM_WINDOWPOSCHANGING:
      // Sent before the box moves or changes size, so the container holding it is marked while the
      // change is still pending.
      MarkContainerDirty(c.edit);
      break;
    case WM_DESTROY:
      // The brush and bitmap of the window's colour answers for the box are the window
      // record's, which lets them go when the box is gone (WM_NCDESTROY).
      DestroyOverlays(c.edit);
      break;
    default:
      break;
  }
  return PassOn(c, message, wParam, lParam);
}

void TakeOverEdit(SkinWindowEntry& window, int windowIndex, HWND edit, bool withOverlays) {
  // The index is 1-based, hence the - 1 wherever it is used on the vector.
  const int index = TakeEntry(window.editSkins);
  EditSkinEntry& entry = window.editSkins[index - 1];
  if (withOverlays) {
    const bool visible = HasStyle(edit, WS_VISIBLE);
    // The overlays read the window index from the box, which is set before them.
    SetPropValue(edit, kPropWindowIndex, windowIndex);
    SetPropValue(edit, kPropIndex, index);
    // OwnEntryAt accepts an entry only when its hwnd is the control asked for. Setting it together
    // with the two properties lets the box be looked up while its overlays are being made, before
    // SubclassControl writes the same values.
    entry.hwnd = edit;
    if (HasStyle(edit, WS_VSCROLL)) entry.verticalOverlay = CreateVerticalOverlay(edit, visible);
    if (HasStyle(edit, WS_HSCROLL)) entry.horizontalOverlay = CreateHorizontalOverlay(edit, visible);
  }
  SetPropValue(edit, kPropTextColour, 0);
  // Comes last because messages reach EditWindowProc from here on, and by then the entry has its
  // overlays.
  SubclassControl(edit, windowIndex, index, EditWindowProc, window.editSkins[index - 1]);
}

}  // namespace

// Answers 1 for WS_BORDER, 2 for any of the three extended edge styles and 0 for no border.
// WS_BORDER is tested first, so a box with both WS_BORDER and WS_EX_CLIENTEDGE gives 1 and does
// not get the double hover outline.
int BorderKind(HWND control) {
  if (HasStyle(control, WS_BORDER)) return 1;
  const LONG_PTR exStyle = GetWindowLongPtrW(control, GWL_EXSTYLE);
  return (exStyle & (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME)) ? 2 : 0;
}

void PaintEditBorder(HWND edit, bool focused, bool hover, graphics::GdiGraphics& g) {
  RECT window;
  GetWindowRect(edit, &window);
  const float w = static_cast<float>(window.right - window.left);
  const float h = static_cast<float>(window.bottom - window.top);
  const COLORREF accent = Theme().accentColour;
  // The hover look takes precedence over focus, and a box of border kind 1 keeps its plain outline
  // under the mouse. A one-pixel outline ends at x + width, so for a box 100 wide the outer one
  // runs from 0 to 99 and the inner one from 1 to 98.
  if (hover && BorderKind(edit) == 2) {
    StrokeRect(g, 0, 0, w - 1, h - 1, ColorToArgb(0xFFFFFF, 60));
    StrokeRect(g, 0, 0, w - 1, h - 1, ColorToArgb(accent, 90));
    StrokeRect(g, 1, 1, w - 3, h - 3, ColorToArgb(accent, 180));
  } else {
    StrokeRect(g, 0, 0, w - 1, h - 1, focused ? ColorToArgb(accent, 180) : ColorToArgb(0, 80));
  }
}

void PaintEditFrame(HWND edit, int focused, int hover) {
  const EditSkinEntry* entry = FindEditEntry(edit);
  if (!entry) return;
  // A value other than kFromEntry holds for this paint only; the entry is not changed.
  if (focused == kFromEntry) focused = entry->focused;
  if (hover == kFromEntry) hover = entry->hover;
  RECT window;
  GetWindowRect(edit, &window);
  const RECT whole{0, 0, window.right - window.left, window.bottom - window.top};
  const RECT client = ClientRectInWindowFixed(edit);
  ControlCanvas canvas(edit, whole);
  if (!canvas.Ready()) return;
  graphics::GdiGraphics& g = canvas.Graphics();
  // The clip is first set to the whole box and then combined by exclusive-or with the client area
  // inside it, which leaves just the ring between them. In a 200 x 24 box with the client area (2,
  // 2, 198, 22) that is a border two pixels wide.
  g.SetClipRect(0, 0, static_cast<float>(whole.right), static_cast<float>(whole.bottom),
                graphics::kCombineReplace);
  g.SetClipRect(static_cast<float>(client.left), static_cast<float>(client.top),
                static_cast<float>(client.right - client.left), static_cast<float>(client.bottom - client.top),
                graphics::kCombineXor);
  if (TranslucentWash()) {
    FillSolidRect(g, 0, 0, static_cast<float>(whole.right), static_cast<float>(whole.bottom),
                  ColorToArgb(0xFFFFFF, Theme().controlWashAlpha));
  } else {
    g.GraphicsClear(ColorToArgb(0xFFFFFF, 255));
  }
  if (BorderKind(edit) != 0) PaintEditBorder(edit, focused != 0, hover != 0, g);
  canvas.EndDrawing();
  HDC dc = GetWindowDC(edit);
  // The window DC covers the client area too. Cutting it out keeps the copy below from overwriting
  // text already on screen.
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  BitBlt(dc, 0, 0, whole.right, whole.bottom, canvas.Dc(), 0, 0, SRCCOPY);
  ComposeControlImageKeyed(edit, canvas.Dc(), kKeyColour);
  ReleaseDC(edit, dc);
}

void PaintEditBackground(HWND edit, HDC eraseDc) {
  const RECT client = ClientRectInWindowFixed(edit);
  ControlCanvas canvas(edit, client);
  if (!canvas.Ready()) return;
  // The canvas has the size of the client area, so the fill starts at (0, 0) whatever the
  // thickness of the border.
  FillSolidRect(canvas.Graphics(), 0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height()),
                ColorToArgb(0xFFFFFF, Theme().controlWashAlpha));
  canvas.Blit(eraseDc);
}

LRESULT CALLBACK EditWindowProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  SkinWindowEntry* window = nullptr;
  EditSkinEntry* entry = FindEditEntry(edit, &window);
  // Without an entry there is no oldWndProc to call, so the procedure saved in the box's property
  // is used.
  if (!entry) return CallPreviousProcedure(edit, message, wParam, lParam);
  // Handled before Route because UnsubclassControl blanks the entry. The previous procedure is
  // passed by value and so outlives it.
  if (message == WM_NCDESTROY) return UnsubclassControl(edit, entry->oldWndProc, message, wParam, lParam);
  return Route({edit, window, entry}, message, wParam, lParam);
}

void SkinEditBoxes(int windowIndex, HWND parent) {
  SkinWindowEntry* window = SkinWindowAt(windowIndex);
  if (!window || !Theme().skinControls) return;
  for (HWND edit = FindWindowExW(parent, nullptr, L"Edit", nullptr); edit;
       edit = FindWindowExW(parent, edit, L"Edit", nullptr)) {
    // The check makes repeated calls harmless to boxes already taken over. Subclassing one twice
    // would store EditWindowProc as its own previous procedure, and passing a message on would
    // then never end.
    if (FindEntryIndex(window->editSkins, edit) == 0) TakeOverEdit(*window, windowIndex, edit, true);
  }
  // With a translucent wash the edit box inside each combo box is taken over too,
  // without overlays.
  for (HWND combo = FindWindowExW(parent, nullptr, L"ComboBox", nullptr); combo;
       combo = FindWindowExW(parent, combo, L"ComboBox", nullptr)) {
    // Read for each combo box; with an opaque wash none of the inner edit boxes is taken over,
    // while SkinComboBoxes below still runs.
    if (!TranslucentWash()) continue;
    HWND inner = FindWindowExW(combo, nullptr, L"Edit", nullptr);
    if (inner && FindEntryIndex(window->editSkins, inner) == 0) TakeOverEdit(*window, windowIndex, inner, false);
  }
  SkinComboBoxes(windowIndex, parent);
}

}  // namespace skin
