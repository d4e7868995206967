#include "skin/controls/list_control_skin.h"

#include <commctrl.h>

#include <cstring>
#include <string>

#include "graphics/gdiplus_modes.h"
#include "skin/controls/control_canvas.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/controls/control_paint.h"
#include "skin/controls/control_subclass.h"
#include "skin/controls/edit_box_skin.h"
#include "skin/controls/kept_picture.h"
#include "skin/controls/scroll_bar_overlay.h"
#include "skin/window/colour.h"
#include "skin/window/dib_pixels.h"
#include "skin/window/skin_theme.h"
#include "ui/window_class.h"

namespace skin {
namespace {

// PrepareForWash gives tree views this background and PaintWashedTree removes exactly this colour
// again, so both must use the same constant.
constexpr COLORREF kKeyColour = 0xFF00FF;
constexpr UINT kRuntimeKeyStepMessage = 0x8002;

enum class ListKind { ListBox, ComboList, ListView, TreeView, IpAddress, DateTime };

struct ListClass {
  const wchar_t* name;
  ListKind kind;
  bool overlays;
};

constexpr ListClass kListClasses[] = {
    {L"ListBox", ListKind::ListBox, true},        {L"ComboLBox", ListKind::ComboList, false},
    {L"SysListView32", ListKind::ListView, true}, {L"SysTreeView32", ListKind::TreeView, true},
    {L"SysIPAddress32", ListKind::IpAddress, false}, {L"SysDateTimePick32", ListKind::DateTime, false},
};

// Borrowed pointers for the handling of one message, built by ListControlWindowProc. `entry`
// points into window->listSkins, so it must not be stored beyond the message: a vector moves its
// elements when it grows.
struct ListContext {
  HWND control;
  SkinWindowEntry* window;
  ListSkinEntry* entry;
};

ListSkinEntry* FindListEntry(HWND control, SkinWindowEntry** window = nullptr) {
  return ControlEntry(control, &SkinWindowEntry::listSkins, window);
}

bool TranslucentWash() { return Theme().controlWashTranslucent != 0; }

ListKind KindOf(HWND control) {
  for (const ListClass& c : kListClasses) {
    if (ui::HwndHasClass(control, c.name)) return c.kind;
  }
  return ListKind::IpAddress;
}

bool IsOwnerDrawnListBox(HWND control) {
  return (GetWindowLongPtrW(control, GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

LRESULT PassOn(const ListContext& c, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(c.entry->oldWndProc, c.control, message, wParam, lParam);
}

// The window picture under the client area with the white wash over it, drawn once
// for as long as the control stays where it is.
HDC WashedGround(const ListContext& c, const RECT& client) {
  const int w = client.right - client.left;
  const int h = client.bottom - client.top;
  std::string key = PlacementKey(c.control);
  if (key.empty()) return nullptr;
  // Each number goes in as 8 raw bytes, so neighbouring values cannot run together: 1, 23 and 12,
  // 3 give different keys.
  AddToKey(key, {client.left, client.top, client.right, client.bottom});
  if (HDC kept = c.entry->washedGround.Find(key)) return kept;
  ControlCanvas washed(c.control, client);
  if (!washed.Ready()) return nullptr;
  FillSolidRect(washed.Graphics(), 0, 0, static_cast<float>(w), static_cast<float>(h),
                ColorToArgb(0xFFFFFF, Theme().controlWashAlpha));
  // GDI+ drawing ends before GDI reads the same image; the blit could otherwise miss output still
  // pending.
  washed.EndDrawing();
  HDC kept = c.entry->washedGround.Renew(key, w, h);
  BitBlt(kept, 0, 0, w, h, washed.Dc(), 0, 0, SRCCOPY);
  return kept;
}

// Copies the pixels of one DIB section into another of the same size. Under Wine a
// BitBlt between two memory DCs costs several times a plain copy.
void CopyDibPixels(HBITMAP from, HBITMAP to, HDC toDc, HDC fromDc, int w, int h) {
  const DibPixels source = PixelsOf(from);
  const DibPixels target = PixelsOf(to);
  // A plain copy needs equal sizes and equal row order: with bottomUp different on the two sides
  // it would turn the picture upside down.
  const bool copyable = source && target && source.width == target.width && source.height == target.height &&
                        source.bottomUp == target.bottomUp;
  if (!copyable) {
    BitBlt(toDc, 0, 0, w, h, fromDc, 0, 0, SRCCOPY);
    return;
  }
  std::memcpy(target.bits, source.bits, source.Count() * sizeof(uint32_t));
}

// The image the control draws its items into: the entry's, made again only when the
// control's size changes, holding the washed ground.
HDC ItemsImage(const ListContext& c, HDC ground, int w, int h) {
  std::string key;
  AddToKey(key, {w, h});
  HDC items = c.entry->items.Find(key);
  if (!items) items = c.entry->items.Renew(key, w, h);
  // What the control's last paint left selected or set in the DC does not carry over.
  SelectClipRgn(items, nullptr);
  SetViewportOrgEx(items, 0, 0, nullptr);
  SetWindowOrgEx(items, 0, 0, nullptr);
  // This wipes the rows of the last paint; without it text would be drawn over text.
  CopyDibPixels(c.entry->washedGround.Bitmap(), c.entry->items.Bitmap(), items, ground, w, h);
  return items;
}

// The control draws its items over its washed ground; the result goes to the screen
// and into the composition image. Its children (a list view's header) paint
// themselves and are left out.
void PaintWashedItems(const ListContext& c) {
  const RECT client = ClientRectInWindowFixed(c.control);
  const int w = client.right - client.left;
  const int h = client.bottom - client.top;
  HDC ground = WashedGround(c, client);
  if (!ground || w <= 0 || h <= 0) return;
  HDC items = ItemsImage(c, ground, w, h);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(c.control, &ps);
  // A DC in wParam makes the control paint into that DC instead of calling BeginPaint itself,
  // which has already been done here.
  PassOn(c, WM_PAINT, reinterpret_cast<WPARAM>(items), 0);
  ExcludeVisibleChildren(c.control, dc);
  // `dc` is limited to the update region less the children, so only that part reaches the screen,
  // while the composition call below is given the whole image.
  BitBlt(dc, 0, 0, w, h, items, 0, 0, SRCCOPY);
  ComposeControlImage(c.control, items);
  EndPaint(c.control, &ps);
}

// A tree view draws on a magenta ground, which is keyed out over the washed picture.
void PaintWashedTree(const ListContext& c) {
  RECT client;
  GetClientRect(c.control, &client);
  ControlCanvas items(c.control, client);
  ControlCanvas washed(c.control, ClientRectInWindowFixed(c.control));
  if (!items.Ready() || !washed.Ready()) return;
  items.EndDrawing();
  PassOn(c, WM_PAINT, reinterpret_cast<WPARAM>(items.Dc()), 0);
  FillSolidRect(washed.Graphics(), 0, 0, static_cast<float>(washed.Width()), static_cast<float>(washed.Height()),
                ColorToArgb(0xFFFFFF, Theme().controlWashAlpha));
  washed.EndDrawing();
  // The tree filled its background with the key colour; those pixels are skipped, so the washed
  // picture shows between the rows.
  TransparentBlt(washed.Dc(), 0, 0, client.right, client.bottom, items.Dc(), 0, 0, client.right, client.bottom,
                 kKeyColour);
  // There is no BeginPaint here: the update region is still pending and is cleared by the
  // DefWindowProcA call that follows in OnPaint.
  const ScopedWindowDc dc = ClippedWindowDc(c.control);
  BitBlt(dc.Get(), 0, 0, client.right, client.bottom, washed.Dc(), 0, 0, SRCCOPY);
  ComposeControlImage(c.control, washed.Dc());
}

LRESULT OnPaint(const ListContext& c, WPARAM wParam, LPARAM lParam) {
  if (c.entry->redrawOff) {  // the owner is filling the list; it repaints once afterwards
    ValidateRect(c.control, nullptr);
    return 0;
  }
  PlaceOverlays(c.control);
  PaintListFrame(c.control);
  if (!(c.window->moving && !c.entry->hoverTracked)) c.entry->dirty = 1;
  if (!c.entry->dirty) {
    RestoreControlFromComposition(c.control, false, ChildClip::kUnskinned);
    return DefWindowProcW(c.control, WM_PAINT, wParam, lParam);
  }
  const ListKind kind = KindOf(c.control);
  if (!TranslucentWash() || kind == ListKind::IpAddress || kind == ListKind::ComboList)
    return PassOn(c, WM_PAINT, wParam, lParam);
  if (kind == ListKind::TreeView) {
    PaintWashedTree(c);
    c.entry->dirty = 0;
    return DefWindowProcW(c.control, WM_PAINT, wParam, lParam);
  }
  if (c.window->restoredFromIcon && kind == ListKind::ListView) {
    // The window marks its lists dirty and repaints them once it has been drawn again.
    ValidateRect(c.control, nullptr);
    return 0;
  }
  PaintWashedItems(c);
  c.entry->dirty = 0;
  return DefWindowProcW(c.control, WM_PAINT, 0, lParam);
}

LRESULT OnEraseBackground(const ListContext& c, WPARAM wParam, LPARAM lParam) {
  if (!TranslucentWash()) return PassOn(c, WM_ERASEBKGND, wParam, lParam);
  HDC dc = reinterpret_cast<HDC>(wParam);
  const ListKind kind = KindOf(c.control);
  // OnPaint covers the whole client area of these kinds, so an erase would only flicker; the 1
  // returned below tells Windows that the background is done. An owner-drawn list box is the
  // exception and erases through its own procedure.
  const bool drawsOwnGround = kind == ListKind::TreeView || kind == ListKind::ListView ||
                              (kind == ListKind::ListBox && !IsOwnerDrawnListBox(c.control));
  if (drawsOwnGround) {
    SetBkMode(dc, TRANSPARENT);
    return 1;  // the paint lays the washed picture
  }
  if (kind == ListKind::ListBox || kind == ListKind::ComboList) return PassOn(c, WM_ERASEBKGND, wParam, lParam);
  SetBkMode(dc, TRANSPARENT);
  return static_cast<LRESULT>(SetTextColor(dc, ControlTextColour(c.control)));
}

LRESULT OnNcPaint(const ListContext& c, WPARAM wParam, LPARAM lParam) {
  DefWindowProcW(c.control, WM_NCPAINT, wParam, lParam);
  if (c.entry->redrawOff) return 0;
  PaintListFrame(c.control);
  RepaintOverlays(c.control);
  return 0;
}

LRESULT OnMouseMove(const ListContext& c, WPARAM wParam, LPARAM lParam) {
  SkinWindowEntry& w = *c.window;
  // hoverTracked becomes 1 only at WM_MOUSEHOVER, so the request is repeated on each move until
  // then.
  if (!c.entry->hoverTracked) TrackMouseLeave(c.control, true);
  w.mouseIndex = GetPropIndex(c.control, kPropIndex);
  // The frame is repainted only when the hot control changes. The class is compared too because
  // indexes count per kind: index 2 of another kind must not pass for list 2.
  if ((w.mouseIndex >= 1 && w.hotIndex != w.mouseIndex) || w.hotClass != kClassList) {
    c.entry->hover = 1;
    PaintListFrame(c.control, 1);
    w.hotIndex = w.mouseIndex;
    w.hotClass = kClassList;
  }
  return PassOn(c, WM_MOUSEMOVE, wParam, lParam);
}

LRESULT OnMouseLeave(const ListContext& c, WPARAM wParam, LPARAM lParam) {
  c.entry->hoverTracked = 0;
  c.window->hotIndex = 0;
  c.entry->hover = 0;
  PaintListFrame(c.control, 0);
  return PassOn(c, WM_MOUSELEAVE, wParam, lParam);
}

// wParam carries the hit-test code of the non-client area. A move paints the overlay with the part
// under the mouse marked, a press with no part marked; the control still gets the message
// afterwards.
LRESULT OnNcMouse(const ListContext& c, UINT message, WPARAM wParam, LPARAM lParam) {
  if (c.entry->redrawOff) return PassOn(c, message, wParam, lParam);
  const bool move = message == WM_NCMOUSEMOVE;
  if (wParam == HTVSCROLL && c.entry->verticalOverlay && HasStyle(c.control, WS_VSCROLL))
    PaintVerticalOverlay(c.control, move ? HitTestVerticalOverlay(c.control, lParam) : kPartNone);
  if (wParam == HTHSCROLL && c.entry->horizontalOverlay && HasStyle(c.control, WS_HSCROLL))
    PaintHorizontalOverlay(c.control, move ? HitTestHorizontalOverlay(c.control, lParam) : kPartNone);
  return PassOn(c, message, wParam, lParam);
}

// Scrolling moves every row: the list is drawn again and the overlays follow the thumb.
LRESULT OnScroll(const ListContext& c, UINT message, WPARAM wParam, LPARAM lParam) {
  c.entry->dirty = 1;
  // The rows move but the washed picture behind them does not, so pixels shifted by the control
  // would carry the ground along; the whole client area is drawn again.
  if (TranslucentWash()) InvalidateRect(c.control, nullptr, TRUE);
  const LRESULT result = PassOn(c, message, wParam, lParam);
  if (c.entry->redrawOff) return result;
  if (message == WM_VSCROLL) {
    if (c.entry->verticalOverlay && HasStyle(c.control, WS_VSCROLL)) PaintVerticalOverlay(c.control, kPartNone);
  } else if (message == WM_HSCROLL) {
    if (c.entry->horizontalOverlay && HasStyle(c.control, WS_HSCROLL)) PaintHorizontalOverlay(c.control, kPartNone);
  } else {
    RepaintOverlays(c.control);
  }
  return result;
}

LRESULT OnKeyDown(const ListContext& c, WPARAM wParam, LPARAM lParam) {
  c.entry->dirty = 1;
  const bool arrow = wParam >= VK_LEFT && wParam <= VK_DOWN;
  // Set before the control sees the key, so that a kRuntimeKeyStepMessage handled meanwhile
  // already finds it.
  if (arrow) c.entry->keyNavigating = 1;
  const LRESULT result = PassOn(c, WM_KEYDOWN, wParam, lParam);
  if (!arrow || c.entry->redrawOff) return result;
  // A key step may scroll the list: its rows are drawn again and the thumb followed.
  if (TranslucentWash()) InvalidateRect(c.control, nullptr, FALSE);
  RepaintOverlays(c.control);
  return result;
}

// While the owner fills the list with its redraw off, nothing of the list is painted;
// when redraw comes back the list repaints once, and the overlays follow the thumb.
LRESULT OnSetRedraw(const ListContext& c, WPARAM wParam, LPARAM lParam) {
  // Set first, so that messages the control causes while handling this one already see the new
  // state.
  c.entry->redrawOff = wParam == 0;
  const LRESULT result = PassOn(c, WM_SETREDRAW, wParam, lParam);
  if (wParam) {
    c.entry->dirty = 1;
    // Placement was skipped while redraw was off, so the overlays catch up here with changes of
    // size or scroll bars.
    PlaceOverlays(c.control);
    RepaintMovedOverlays(c.control);
  }
  return result;
}

// The control handles the message first, so the overlays are placed by its resulting state. While
// redrawOff is set, placing waits for OnSetRedraw.
LRESULT PassOnThenPlaceOverlays(const ListContext& c, UINT message, WPARAM wParam, LPARAM lParam, bool dirty) {
  if (dirty) c.entry->dirty = 1;
  const LRESULT result = PassOn(c, message, wParam, lParam);
  if (!c.entry->redrawOff) PlaceOverlays(c.control);
  return result;
}

// Cases that break go on to the saved procedure after their bookkeeping; cases that return have
// made, or deliberately left out, that call themselves.
LRESULT Route(const ListContext& c, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      return OnMouseMove(c, wParam, lParam);
    case WM_MOUSEHOVER:
      c.entry->hoverTracked = 1;
      break;
    case WM_MOUSELEAVE:
      return OnMouseLeave(c, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      c.entry->focused = message == WM_SETFOCUS;
      PaintListFrame(c.control);
      break;
    case WM_PAINT:
      return OnPaint(c, wParam, lParam);
    case WM_ERASEBKGND:
      return OnEraseBackground(c, wParam, lParam);
    case WM_NCPAINT:
      return OnNcPaint(c, wParam, lParam);
    case WM_NCMOUSEMOVE:
    case WM_NCLBUTTONDOWN:
      return OnNcMouse(c, message, wParam, lParam);
    case WM_KEYDOWN:
      return OnKeyDown(c, wParam, lParam);
    case WM_KEYUP:
      c.entry->dirty = 1;
      c.entry->keyNavigating = 0;
      break;
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MOUSEWHEEL:
      return OnScroll(c, message, wParam, lParam);
    case kRuntimeKeyStepMessage:
      if (TranslucentWash() && c.entry->keyNavigating) {
        c.entry->dirty = 1;
        InvalidateRect(c.control, nullptr, FALSE);
      }
      break;
    case WM_SETTEXT:
      c.entry->dirty = 1;
      break;
    case WM_SETREDRAW:
      return OnSetRedraw(c, wParam, lParam);
    case WM_MOVE:
      // At its new position the control lies over another part of the window picture, so the old
      // ground no longer fits.
      if (TranslucentWash()) InvalidateRect(c.control, nullptr, TRUE);
      break;
    case WM_SHOWWINDOW:
      return PassOnThenPlaceOverlays(c, message, wParam, lParam, false);
    case WM_GETMINMAXINFO:
    case WM_WINDOWPOSCHANGED:
      return PassOnThenPlaceOverlays(c, message, wParam, lParam, true);
    case WM_WINDOWPOSCHANGING:
      MarkContainerDirty(c.control);
      break;
    case WM_DESTROY:
      DestroyOverlays(c.control);
      break;
    default:
      break;
  }
  return PassOn(c, message, wParam, lParam);
}

void TakeOver(SkinWindowEntry& window, int windowIndex, HWND control, bool overlays) {
  // The number is 1-based. Taking it may grow the vector, so the reference is formed afterwards.
  const int index = TakeEntry(window.listSkins);
  ListSkinEntry& entry = window.listSkins[index - 1];
  entry.hwnd = control;
  SetPropValue(control, kPropWindowIndex, windowIndex);
  SetPropValue(control, kPropIndex, index);
  if (overlays) {
    const bool visible = HasStyle(control, WS_VISIBLE);
    entry.verticalOverlay = CreateVerticalOverlay(control, visible && HasStyle(control, WS_VSCROLL));
    entry.horizontalOverlay = CreateHorizontalOverlay(control, visible && HasStyle(control, WS_HSCROLL));
  }
  entry.dirty = 1;
  // Done last, so that the new procedure finds a filled entry at its first message.
  SubclassControl(control, windowIndex, index, ListControlWindowProc, entry);
}

// The frame ring over the window picture: the washed ring and the border line.
void DrawListFrame(graphics::GdiGraphics& g, int w, int h, const RECT& client, int hover, int focused) {
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  const float cx = static_cast<float>(client.left);
  const float cy = static_cast<float>(client.top);
  const float cw = static_cast<float>(client.right - client.left);
  const float ch = static_cast<float>(client.bottom - client.top);
  g.SetClipRect(0, 0, fw, fh, graphics::kCombineReplace);
  g.SetClipRect(cx, cy, cw, ch, graphics::kCombineXor);
  if (TranslucentWash()) {
    FillSolidRect(g, 0, 0, fw, fh, ColorToArgb(0xFFFFFF, Theme().controlWashAlpha));
  } else {
    g.GraphicsClear(ColorToArgb(0xFFFFFF, 255));
  }
  g.ResetClip();
  const COLORREF accent = Theme().accentColour;
  if (hover && Theme().listFocusFrame == 1) {
    StrokeRect(g, 1, 1, fw - 2, fh - 2, ColorToArgb(accent, 200), 2);
  } else if (!hover && !focused) {
    StrokeRect(g, 0, 0, fw - 1, fh - 1, ColorToArgb(0, 90));
  } else {
    StrokeRect(g, 0, 0, fw - 1, fh - 1, ColorToArgb(accent, 200));
  }
}

void PrepareForWash(HWND control, ListKind kind) {
  if (!TranslucentWash()) return;
  if (kind == ListKind::ListView) SendMessageW(control, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(CLR_NONE));
  if (kind == ListKind::TreeView) SendMessageW(control, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(kKeyColour));
}

}  // namespace

void PaintListFrame(HWND control, int hover, int focused) {
  ListSkinEntry* entry = FindListEntry(control);
  if (!entry || entry->redrawOff) return;
  // A combo box's list and a control without a border show no frame.
  if (KindOf(control) == ListKind::ComboList || BorderKind(control) == 0) return;
  // The marker is replaced before the key is built, so hover 1 finds the same picture whether the
  // caller or the entry supplied the 1.
  if (hover == kListFromEntry) hover = entry->hover;
  if (focused == kListFromEntry) focused = entry->focused;
  RECT window;
  GetWindowRect(control, &window);
  const int w = window.right - window.left;
  const int h = window.bottom - window.top;
  const RECT client = ClientRectInWindowFixed(control);
  std::string key = PlacementKey(control);
  if (key.empty()) return;
  AddToKey(key, {w, h, hover, focused, client.left, client.top, client.right, client.bottom});
  HDC frame = entry->frame.Find(key);
  if (!frame) {
    ControlCanvas canvas(control, RECT{0, 0, w, h});
    if (!canvas.Ready()) return;
    DrawListFrame(canvas.Graphics(), w, h, client, hover, focused);
    canvas.EndDrawing();
    frame = entry->frame.Renew(key, w, h);
    BitBlt(frame, 0, 0, w, h, canvas.Dc(), 0, 0, SRCCOPY);
  }
  // Only the ring around the client area is the frame's; the client area stays the
  // control's own.
  HDC dc = GetWindowDC(control);
  BlitAround(dc, {0, 0}, frame, w, h, client);
  ReleaseDC(control, dc);
  ComposeControlRing(control, frame, client);
}

LRESULT CALLBACK ListControlWindowProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  SkinWindowEntry* window = nullptr;
  ListSkinEntry* entry = FindListEntry(control, &window);
  if (!entry) return CallPreviousProcedure(control, message, wParam, lParam);
  // Handled ahead of Route: the saved procedure is put back and finishes this last message, after
  // which the entry must not be used for the control.
  if (message == WM_NCDESTROY) return UnsubclassControl(control, entry->oldWndProc, message, wParam, lParam);
  return Route({control, window, entry}, message, wParam, lParam);
}

void SkinListControls(int windowIndex, HWND parent) {
  SkinWindowEntry* window = SkinWindowAt(windowIndex);
  if (!window || !Theme().skinControls) return;
  for (const ListClass& cls : kListClasses) {
    if (cls.kind == ListKind::ComboList) {
      for (HWND combo = FindWindowExW(parent, nullptr, L"ComboBox", nullptr); combo;
           combo = FindWindowExW(parent, combo, L"ComboBox", nullptr)) {
        HWND list = FindWindowExW(combo, nullptr, L"ComboLBox", nullptr);
        if (list && !(GetWindowLongPtrW(list, GWL_STYLE) & LBS_OWNERDRAWFIXED) &&
            FindEntryIndex(window->listSkins, list) == 0) {
          TakeOver(*window, windowIndex, list, false);
        }
      }
      continue;
    }
    for (HWND control = FindWindowExW(parent, nullptr, cls.name, nullptr); control;
         control = FindWindowExW(parent, control, cls.name, nullptr)) {
      if (cls.kind == ListKind::ListView && (GetWindowLongPtrW(control, GWL_STYLE) & LVS_SORTASCENDING)) continue;
      PrepareForWash(control, cls.kind);
      // A window skinned again must not wrap a list's procedure in itself.
      if (FindEntryIndex(window->listSkins, control) == 0) TakeOver(*window, windowIndex, control, cls.overlays);
    }
  }
}

}  // namespace skin
