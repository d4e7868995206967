#include "skin/controls/scroll_bar_overlay.h"

#include <array>

#include "graphics/gdi_image.h"
#include "resources/resource_ids.h"
#include "skin/window/module_resource.h"
#include "skin/controls/control_canvas.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/controls/control_paint.h"
#include "skin/controls/control_subclass.h"
#include "skin/window/colour.h"
#include "skin/window/skin_theme.h"

namespace skin {
namespace {

using PartRects = std::array<RECT, 3>;

// The overlay handles and part rectangles of a control: edit boxes and list-type
// controls keep them in their entries.
struct OverlaySlots {
  HWND* vertical = nullptr;
  HWND* horizontal = nullptr;
  PartRects* verticalParts = nullptr;
  PartRects* horizontalParts = nullptr;
  ArrowPictures* arrows = nullptr;
  // Tests the address of the handle field, not the handle: a control with an entry but no overlay
  // still gives true, so users of the slots check the handles for null as well.
  explicit operator bool() const { return vertical != nullptr; }
};

template <typename Entry>
OverlaySlots SlotsOf(Entry& entry) {
  return {&entry.verticalOverlay, &entry.horizontalOverlay, &entry.verticalParts, &entry.horizontalParts,
          &entry.arrows};
}

OverlaySlots FindOverlaySlots(HWND control) {
  // Asked on every repaint of a list: the remembered kind first, since a miss in the
  // other kind's entries would read the control's properties for nothing.
  if (ListSkinEntry* list = RememberedEntry(control, &SkinWindowEntry::listSkins)) return SlotsOf(*list);
  if (EditSkinEntry* edit = RememberedEntry(control, &SkinWindowEntry::editSkins)) return SlotsOf(*edit);
  // Reached when neither remembered lookup hits; these two read the control's properties. A
  // control that none of the four lookups finds gets empty slots.
  if (EditSkinEntry* edit = PropertyEntry(control, &SkinWindowEntry::editSkins)) return SlotsOf(*edit);
  if (ListSkinEntry* list = PropertyEntry(control, &SkinWindowEntry::listSkins)) return SlotsOf(*list);
  return {};
}

bool ScrollBarOf(HWND control, LONG objectId, SCROLLBARINFO& info) {
  info = {};
  // GetScrollBarInfo fails unless cbSize is set beforehand. Clearing the rest first means that a
  // caller which ignores the result reads zeros, not stack leftovers.
  info.cbSize = sizeof(info);
  return GetScrollBarInfo(control, objectId, &info) != FALSE;
}

RECT ParentWindowRect(HWND control) {
  RECT rect{};
  GetWindowRect(GetParent(control), &rect);
  return rect;
}

HWND CreateOverlay(HWND control, LONG objectId, bool visible) {
  HWND parent = GetParent(control);
  RECT place{0, 0, 10, 10};
  if (visible) {
    SCROLLBARINFO bar;
    ScrollBarOf(control, objectId, bar);
    const RECT p = ParentWindowRect(control);
    place = {bar.rcScrollBar.left - p.left, bar.rcScrollBar.top - p.top, bar.rcScrollBar.right - p.left,
             bar.rcScrollBar.bottom - p.top};
  }
  DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_DISABLED;
  if (visible) style |= WS_VISIBLE;
  HWND overlay = CreateWindowExW(0, L"Static", L"", style, place.left, place.top, place.right - place.left,
                                 place.bottom - place.top, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!overlay) return nullptr;
  SetPropHandle(overlay, kPropOverlayTarget, control);
  SetPropValue(overlay, kPropWindowIndex, GetPropValue(control, kPropWindowIndex));
  const LONG_PTR previous =
      SetWindowLongPtrW(overlay, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ScrollOverlayWindowProc));
  SetPropHandle(overlay, kPropOldProc, reinterpret_cast<HANDLE>(previous));
  SetWindowPos(overlay, HWND_TOP, place.left, place.top, place.right - place.left, place.bottom - place.top, 0);
  return overlay;
}

void PlaceOne(HWND control, HWND overlay, LONG objectId, const RECT& parentRect) {
  if (!overlay || !IsWindowVisible(control)) return;
  SCROLLBARINFO bar;
  if (!ScrollBarOf(control, objectId, bar)) return;
  const RECT& r = bar.rcScrollBar;
  RECT now{};
  // Moving a window, even to where it is, costs round trips to the window server.
  if (GetWindowRect(overlay, &now) && EqualRect(&now, &r)) return;
  SetWindowPos(overlay, HWND_TOP, r.left - parentRect.left, r.top - parentRect.top, r.right - r.left,
               r.bottom - r.top, 0);
}

void ShowOrHide(HWND overlay, bool show) {
  // Calls ShowWindow only on a change. SW_SHOWNA shows the overlay without activating it.
  if (overlay && HasStyle(overlay, WS_VISIBLE) != show) ShowWindow(overlay, show ? SW_SHOWNA : SW_HIDE);
}

DecodedPicture& PictureSlot(ArrowPictures& arrows, int resourceId) {
  switch (resourceId) {
    case IDR_GLYPH_ARROW_UP: return arrows.up;
    case IDR_GLYPH_ARROW_DOWN: return arrows.down;
    case IDR_GLYPH_ARROW_LEFT: return arrows.left;
    default: return arrows.right;
  }
}

// The picture's pixels, decoded from its PNG on first use only.
const DecodedPicture& ArrowPicture(ArrowPictures& arrows, int resourceId) {
  DecodedPicture& picture = PictureSlot(arrows, resourceId);
  if (picture.decoded) return picture;
  // Set before the load is tried, so a picture that fails to load is not tried again on every
  // paint; DrawArrow skips it because it has no pixels.
  picture.decoded = true;
  graphics::GdiBitmap png;
  if (!png.CreateBitmapFromStream(LoadModuleResource(resourceId))) return picture;
  picture.width = static_cast<int>(png.GetImageWidth());
  picture.height = static_cast<int>(png.GetImageHeight());
  // Stored row by row without padding: with a width of 9, the pixel at x 2, y 1 has index 1 * 9 +
  // 2 = 11. DrawArrow relies on this when it passes width * 4 as the bytes per row.
  picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.pixels[static_cast<size_t>(y) * picture.width + x] = png.BitmapGetPixel(x, y);
  return picture;
}

void DrawArrow(graphics::GdiGraphics& g, const DecodedPicture& picture, float x, float y) {
  if (picture.pixels.empty()) return;
  graphics::GdiBitmap arrow;  // over the cached pixels: no decoding
  // GDI+ does not copy a buffer given this way, so the pixels must stay in place while the bitmap
  // lives; here it ends with the function.
  if (arrow.CreateBitmapFromScan0(picture.width, picture.height, picture.width * 4, graphics::kPixelFormat32bppArgb,
                                  const_cast<std::uint32_t*>(picture.pixels.data())))
    g.DrawImage(arrow, x, y);
}

// One rounded arrow button: its hot tint, outline, inner light line and picture.
struct ArrowButton {
  float x, y, w, h;             // outline
  float gradientX2, gradientY2;  // where the hot tint ends (it starts at x, y)
  float innerX, innerY, innerW, innerH;
  const DecodedPicture* picture;
  float pictureX, pictureY;
};

// The layers go on from back to front: the hot tint comes first so that the outline, the light
// inner line and the picture stay visible on top of it.
void PaintArrowButton(graphics::GdiGraphics& g, const ArrowButton& b, bool hot) {
  const COLORREF accent = Theme().accentColour;
  const graphics::GdiPath outline = RoundedPath(b.x, b.y, b.w, b.h, 5);
  if (hot) FillGradient(g, outline, b.x, b.y, b.gradientX2, b.gradientY2, ColorToArgb(0xFFFFFF, 100),
                        ColorToArgb(accent, 150));
  StrokePath(g, outline, ColorToArgb(0, 60));
  StrokePath(g, RoundedPath(b.innerX, b.innerY, b.innerW, b.innerH, 3), ColorToArgb(0xFFFFFF, 150));
  DrawArrow(g, *b.picture, b.pictureX, b.pictureY);
}

// The two points give the line the gradients run along. Both callers lay it across the bar's
// thickness, so the shading does not depend on the thumb's length. A hot thumb first gets a white
// layer beneath the gradients.
void PaintThumb(graphics::GdiGraphics& g, const graphics::GdiPath& thumb, float x1, float y1, float x2,
                float y2, bool hot) {
  const COLORREF accent = Theme().accentColour;
  if (hot) FillSolid(g, thumb, ColorToArgb(0xFFFFFF, 180));
  FillGradient(g, thumb, x1, y1, x2, y2, ColorToArgb(0xFFFFFF, 150), ColorToArgb(accent, 150));
  FillGradient(g, thumb, x1, y1, x2, y2, ColorToArgb(0xFFFFFF, 0), ColorToArgb(0xFFFFFF, 150));
  StrokePath(g, thumb, ColorToArgb(0, 100));
}

void PaintOverlay(HWND control, int hot, bool vertical) {
  const OverlaySlots slots = FindOverlaySlots(control);
  if (!slots) return;
  HWND overlay = vertical ? *slots.vertical : *slots.horizontal;
  if (!overlay) return;
  SCROLLBARINFO bar;
  ScrollBarOf(control, vertical ? OBJID_VSCROLL : OBJID_HSCROLL, bar);
  // The arrow buttons of a standard bar are as long as the bar is thick. Not every
  // platform reports that size in dxyLineButton (some put the thumb's length there).
  const int b = vertical ? bar.rcScrollBar.right - bar.rcScrollBar.left : bar.rcScrollBar.bottom - bar.rcScrollBar.top;
  // Both values are measured in pixels along the bar from its start; on a horizontal bar they are
  // the thumb's left and right edges, despite their names.
  const int thumbStart = bar.xyThumbTop;
  const int thumbEnd = bar.xyThumbBottom;
  // Entry 0 is the state of the bar as a whole. An unavailable bar gets no thumb and no hot arrow,
  // though its arrows are still drawn.
  const bool unavailable = bar.rgstate[0] == STATE_SYSTEM_UNAVAILABLE;
  RECT client;
  GetClientRect(overlay, &client);
  const int w = client.right;
  const int h = client.bottom;
  ControlCanvas canvas(overlay, client);
  if (!canvas.Ready()) return;
  graphics::GdiGraphics& g = canvas.Graphics();
  const COLORREF accent = Theme().accentColour;
  const float fb = static_cast<float>(b);
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  const float t = static_cast<float>(thumbStart);
  const float tb = static_cast<float>(thumbEnd);
  const graphics::GdiPath track = RectanglePath(0, 0, fw, fh);
  // The order first arrow, second arrow, thumb is shared with HitTest and RepaintMovedOverlays,
  // which pick the rectangles by index. For an overlay 17 wide and 200 high with b = 17 and a
  // thumb from 40 to 80 they are (1, 1, 15, 17), (1, 183, 15, 199) and (1, 40, 18, 80).
  if (vertical) {
    *slots.verticalParts = {RECT{1, 1, w - 2, 17}, RECT{1, h - 17, w - 2, h - 1}, RECT{1, thumbStart, b + 1, thumbEnd}};
    FillGradient(g, track, 0, 0, fw, 0, ColorToArgb(accent, 40), ColorToArgb(0xFFFFFF, 255));
    if (!unavailable) {
      PaintThumb(g, RoundedPath((fw - fb) / 2 + 1, t, fb - 3, tb - t - 1, 5), 1, t, fb - 2, t, hot == kPartThumb);
    }
    const DecodedPicture& up = ArrowPicture(*slots.arrows, IDR_GLYPH_ARROW_UP);
    const DecodedPicture& down = ArrowPicture(*slots.arrows, IDR_GLYPH_ARROW_DOWN);
    // Cut to a whole pixel: for b = 17 and a picture 8 wide, 4.5 becomes 4. The down arrow is
    // placed by the up picture's size as well, so both are centred only if the two pictures are
    // equally large.
    const float px = static_cast<float>(static_cast<int>((b - up.width) / 2.0));
    PaintArrowButton(g, {1, 1, fb - 3, 15, fb - 2, 1, 2, 2, fb - 5, 12, &up, px,
                         static_cast<float>(static_cast<int>((15 - up.height) / 2.0 + 2))},
                     hot == kPartFirstArrow && !unavailable);
    // With h = 200 the outline starts at 183, and a picture 8 high goes to 185 + 3.5, cut to 188.
    PaintArrowButton(g, {1, fh - 17, fb - 3, 15, fb - 2, fh - 17, 2, fh - 15, fb - 5, 12, &down,
                         px, static_cast<float>(static_cast<int>(h - 15 + (15 - up.height) / 2.0))},
                     hot == kPartSecondArrow && !unavailable);
  } else {
    *slots.horizontalParts = {RECT{1, 1, 17, h - 2}, RECT{w - 17, 1, w - 4, h - 1}, RECT{thumbStart, 1, thumbEnd, b + 1}};
    // The axes are exchanged here, but the rectangles keep the same order. The second arrow's left
    // edge, w - 17, is what RepaintMovedOverlays compares to notice a new width.
    FillGradient(g, track, 0, 0, 0, fh, ColorToArgb(accent, 40), ColorToArgb(0xFFFFFF, 255));
    if (!unavailable) {
      PaintThumb(g, RoundedPath(t, (fh - fb) / 2 + 1, tb - t - 1, fb - 3, 5), t, 1, t, fb - 2, hot == kPartThumb);
    }
    const DecodedPicture& left = ArrowPicture(*slots.arrows, IDR_GLYPH_ARROW_LEFT);
    const DecodedPicture& right = ArrowPicture(*slots.arrows, IDR_GLYPH_ARROW_RIGHT);
    const float py = static_cast<float>(static_cast<int>((b - left.height) / 2.0));
    PaintArrowButton(g, {1, 1, 15, fb - 3, 1, fb - 2, 2, 2, 12, fb - 5, &left,
                         static_cast<float>(static_cast<int>((15 - left.width) / 2.0 + 2)), py},
                     hot == kPartFirstArrow && !unavailable);
    PaintArrowButton(g, {fw - 17, 1, 15, fb - 3, fw - 17, fb - 2, fw - 15, 2, 12, fb - 5, &right,
                         static_cast<float>(static_cast<int>(w - 17 + (15 - left.width) / 2.0)), py},
                     hot == kPartSecondArrow && !unavailable);
  }
  canvas.FinishOnControl();
}

int HitTest(HWND overlay, const PartRects& parts, LPARAM screenPoint) {
  if (!overlay) return kPartNone;
  RECT window;
  GetWindowRect(overlay, &window);
  // The coordinates are signed 16-bit values, negative on a monitor left of or above the primary
  // one: a low word of 0xFFF6 is -10, not 65526.
  const int x = static_cast<short>(LOWORD(screenPoint)) - window.left;
  const int y = static_cast<short>(HIWORD(screenPoint)) - window.top;
  constexpr int codes[] = {kPartFirstArrow, kPartSecondArrow, kPartThumb};
  for (int i = 0; i < 3; ++i) {
    const RECT& r = parts[i];
    // Right and bottom edges count as inside, unlike with PtInRect. Where an arrow and the thumb
    // share an edge, the arrow wins because it is tested first.
    if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom) return codes[i];
  }
  return kPartNone;
}

}  // namespace

// The handle is only returned. Until the caller stores it in the control's entry, the functions
// that place, paint and destroy overlays do not find it.
HWND CreateVerticalOverlay(HWND control, bool visible) { return CreateOverlay(control, OBJID_VSCROLL, visible); }

HWND CreateHorizontalOverlay(HWND control, bool visible) {
  return CreateOverlay(control, OBJID_HSCROLL, visible);
}

void PlaceOverlays(HWND control) {
  const OverlaySlots slots = FindOverlaySlots(control);
  if (!slots) return;
  // An overlay shows only while its bar exists: a list that loses its rows loses its
  // scroll bar, and a picture of the bar must not stay over its items.
  const bool visible = IsWindowVisible(control) != FALSE;
  ShowOrHide(*slots.vertical, visible && HasStyle(control, WS_VSCROLL));
  ShowOrHide(*slots.horizontal, visible && HasStyle(control, WS_HSCROLL));
  // PlaceOne looks at the control's visibility, not the overlay's, so a hidden overlay may be
  // moved as well.
  const RECT parentRect = ParentWindowRect(control);
  PlaceOne(control, *slots.vertical, OBJID_VSCROLL, parentRect);
  PlaceOne(control, *slots.horizontal, OBJID_HSCROLL, parentRect);
}

void PaintVerticalOverlay(HWND control, int hotPart) { PaintOverlay(control, hotPart, true); }

void PaintHorizontalOverlay(HWND control, int hotPart) { PaintOverlay(control, hotPart, false); }

void RepaintOverlays(HWND control) {
  if (HasStyle(control, WS_VSCROLL)) PaintVerticalOverlay(control, kPartNone);
  if (HasStyle(control, WS_HSCROLL)) PaintHorizontalOverlay(control, kPartNone);
}

void RepaintMovedOverlays(HWND control) {
  const OverlaySlots slots = FindOverlaySlots(control);
  if (!slots) return;
  SCROLLBARINFO bar;
  // The thumb rectangle of the last paint tells whether the thumb moved since.
  if (*slots.vertical && HasStyle(control, WS_VSCROLL) && ScrollBarOf(control, OBJID_VSCROLL, bar)) {
    const RECT& thumb = (*slots.verticalParts)[2];
    const RECT& second = (*slots.verticalParts)[1];
    // The third test catches a bar that changed length while its thumb stayed put: a length of 200
    // was stored as 199, and after growth to 240 it is compared with 239. The stored value comes
    // from the overlay's own size, so PlaceOverlays has to run first; otherwise the two keep
    // differing and each call repaints.
    if (thumb.top != bar.xyThumbTop || thumb.bottom != bar.xyThumbBottom ||
        second.bottom != bar.rcScrollBar.bottom - bar.rcScrollBar.top - 1)
      PaintVerticalOverlay(control, kPartNone);
  }
  if (*slots.horizontal && HasStyle(control, WS_HSCROLL) && ScrollBarOf(control, OBJID_HSCROLL, bar)) {
    const RECT& thumb = (*slots.horizontalParts)[2];
    const RECT& second = (*slots.horizontalParts)[1];
    if (thumb.left != bar.xyThumbTop || thumb.right != bar.xyThumbBottom ||
        second.left != bar.rcScrollBar.right - bar.rcScrollBar.left - 17)
      PaintHorizontalOverlay(control, kPartNone);
  }
}

int HitTestVerticalOverlay(HWND control, LPARAM screenPoint) {
  const OverlaySlots slots = FindOverlaySlots(control);
  return slots ? HitTest(*slots.vertical, *slots.verticalParts, screenPoint) : kPartNone;
}

int HitTestHorizontalOverlay(HWND control, LPARAM screenPoint) {
  const OverlaySlots slots = FindOverlaySlots(control);
  return slots ? HitTest(*slots.horizontal, *slots.horizontalParts, screenPoint) : kPartNone;
}

void DestroyOverlays(HWND control) {
  const OverlaySlots slots = FindOverlaySlots(control);
  if (!slots) return;
  for (HWND* overlay : {slots.vertical, slots.horizontal}) {
    // The window may be gone already, as a parent takes its children with it, hence IsWindow. The
    // control's entry must still be findable when this runs, or the overlays stay.
    if (*overlay && IsWindow(*overlay)) DestroyWindow(*overlay);
    *overlay = nullptr;
  }
}

LRESULT CALLBACK ScrollOverlayWindowProc(HWND overlay, UINT message, WPARAM wParam, LPARAM lParam) {
  auto previous = reinterpret_cast<WNDPROC>(GetPropHandle(overlay, kPropOldProc));
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(overlay, &ps);
      HWND control = static_cast<HWND>(GetPropHandle(overlay, kPropOverlayTarget));
      const OverlaySlots slots = FindOverlaySlots(control);
      if (slots && *slots.vertical == overlay) PaintVerticalOverlay(control, kPartNone);
      if (slots && *slots.horizontal == overlay) PaintHorizontalOverlay(control, kPartNone);
      EndPaint(overlay, &ps);
      return 0;
    }
    case WM_NCDESTROY:
      SetWindowLongPtrW(overlay, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      for (const wchar_t* name : {kPropOverlayTarget, kPropWindowIndex, kPropOldProc}) RemovePropW(overlay, name);
      break;
    default:
      break;
  }
  return previous ? CallWindowProcW(previous, overlay, message, wParam, lParam)
                  : DefWindowProcW(overlay, message, wParam, lParam);
}

}  // namespace skin
