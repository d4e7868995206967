/*
 * Paints up-down controls as two gradient halves and swaps in its own window procedure, which
 * passes clicks on to the control. SkinUpDownControls gives each new child an entry in the
 * window's record. Mouse messages then write the state (hot, hotPart, pressed) into that entry,
 * and PaintUpDown reads it back, so a handler must update the entry before it paints. The whole
 * control is drawn off screen, and only the halves whose look changed are shown.
 */
#include "skin/controls/up_down_skin.h"

#include <commctrl.h>

#include "graphics/gdiplus_modes.h"
#include "resources/resource_ids.h"
#include "skin/controls/control_skin_entry_points.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/controls/control_paint.h"
#include "skin/controls/control_subclass.h"
#include "skin/controls/kind_entries.h"
#include "skin/controls/shape_painting.h"
#include "skin/window/colour.h"
#include "skin/window/skin_theme.h"
#include "ui/scoped_handles.h"

namespace skin {

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

// The cast to short keeps the sign: with the mouse captured, a point left of the control has x =
// -1, which LOWORD alone would turn into 65535.
int PointX(LPARAM point) { return static_cast<short>(LOWORD(point)); }
int PointY(LPARAM point) { return static_cast<short>(HIWORD(point)); }

// Gives 1 for the first half and 2 for the second, the bits PaintUpDown takes in `halves`.
int HalfBit(int half) { return 1 << half; }

struct HalfLook {
  float x, y, w, h;                // rounded with corner size 3
  float gx1, gy1, gx2, gy2;        // gradient
  int picture;                     // arrow resource
  float pictureX, pictureY;        // centre of the picture's place
};

// The middle is rounded down before it becomes a float. A vertical control of 17 x 22 has hh = 11:
// the halves start at y 0 and 11, each 10 high, with the arrows centred at y 5.5 and 16.5.
HalfLook LookOfHalf(int width, int height, bool horizontal, int half) {
  const float W = static_cast<float>(width);
  const float H = static_cast<float>(height);
  const float hh = static_cast<float>(height / 2);
  const float hw = static_cast<float>(width / 2);
  if (!horizontal) {
    if (half == kFirstHalf) return {0, 0, W - 1, hh - 1, 0, 0, 0, hh - 1, IDR_GLYPH_ARROW_UP, W / 2, hh / 2};
    return {0, hh, W - 1, hh - 1, 0, hh, 0, H, IDR_GLYPH_ARROW_DOWN, W / 2, hh + hh / 2};
  }
  if (half == kFirstHalf) return {0, 0, hw - 1, H - 1, 0, 0, hw - 1, 0, IDR_GLYPH_ARROW_LEFT, hw / 2, H / 2};
  return {hw, 0, hw - 1, H - 1, hw - 1, 0, W, 0, IDR_GLYPH_ARROW_RIGHT, hw + hw / 2, H / 2};
}

// `pressed` counts only for the active half, where it turns the gradient round: accent first and
// white last. The outline is stroked last so that neither gradient nor arrow covers it.
void PaintHalf(graphics::GdiGraphics& g, const HalfLook& look, bool active, bool pressed,
               bool firstOfVertical) {
  const COLORREF accent = Theme().accentColour;
  Gdiplus::ARGB outline = ColorToArgb(kBlack, 100);
  Gdiplus::ARGB from = ColorToArgb(kWhite, firstOfVertical ? 60 : 20);
  Gdiplus::ARGB to = ColorToArgb(accent, 100);
  if (active) {
    outline = ColorToArgb(accent, 200);
    from = pressed ? ColorToArgb(accent, 100) : ColorToArgb(kWhite, 100);
    to = pressed ? ColorToArgb(kWhite, 150) : ColorToArgb(accent, 150);
  }
  graphics::GdiPath shape = RoundedPath(look.x, look.y, look.w, look.h, 3);
  FillGradient(g, shape, look.gx1, look.gy1, look.gx2, look.gy2, from, to);
  const SIZE picture = shapes::PictureSize(look.picture);
  shapes::DrawPicture(g, look.picture, look.pictureX - picture.cx / 2.0f, look.pictureY - picture.cy / 2.0f);
  StrokePath(g, shape, outline);
}

void OnMouseMove(HWND window, LPARAM lParam) {
  // A leave request is used up once WM_MOUSELEAVE arrives, so it is renewed on each move; without
  // it the half would stay lit.
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window, 0};
  TrackMouseEvent(&track);
  SkinWindowEntry* record = nullptr;
  UpDownSkinEntry* entry = ControlEntry(window, &SkinWindowEntry::upDownSkins, &record);
  if (!entry) return;
  const int index = EntryNumber(record->upDownSkins, *entry);
  record->mouseIndex = index;
  const RECT bounds = WindowRectAtOrigin(window);
  const int half = HalfUnderPoint(bounds.right, bounds.bottom, entry->horizontal != 0, lParam);
  // The window's record must name this control too, since another one may have become hot
  // meanwhile. An index is unique only within its kind, hence the class check.
  const bool sameLook = record->hotIndex == index && record->hotClass == kClassUpDown && half == entry->hotPart;
  if (sameLook) return;
  // Entering lights one half; crossing the middle changes both.
  const bool wasLit = record->hotIndex == index && record->hotClass == kClassUpDown && entry->hot;
  // If the control was lit already, the mouse has crossed the middle: one half goes dark and the
  // other lights up, so the mask is 1 | 2 = 3. On entering, only the half under the mouse changes.
  const int changed = wasLit ? HalfBit(kFirstHalf) | HalfBit(kSecondHalf) : HalfBit(half);
  entry->hot = 1;
  entry->hotPart = half;
  record->hotIndex = index;
  record->hotClass = kClassUpDown;
  PaintUpDown(window, &lParam, changed);
}

void OnMouseLeave(HWND window) {
  LeaveHotControl(window);
  UpDownSkinEntry* entry = ControlEntry(window, &SkinWindowEntry::upDownSkins);
  if (!entry) return;
  // Clearing `hot` first makes the paint draw both halves idle; hotPart stays, as it tells which
  // half has to be refreshed.
  entry->hot = 0;
  PaintUpDown(window, nullptr, HalfBit(entry->hotPart));
}

// Only records the state; nothing is painted here. While the control is not hot, a press has no
// visible effect, because PaintUpDown then has no active half.
void OnButton(HWND window, bool down, LPARAM lParam) {
  UpDownSkinEntry* entry = ControlEntry(window, &SkinWindowEntry::upDownSkins);
  if (!entry) return;
  entry->pressed = down ? 1 : 0;
  entry->lastPoint = lParam;
}

}  // namespace

int HalfUnderPoint(int width, int height, bool horizontal, LPARAM point) {
  if (horizontal) return width / 2 < PointX(point) ? kSecondHalf : kFirstHalf;
  return height / 2 < PointY(point) ? kSecondHalf : kFirstHalf;
}

// The second half takes the odd pixel: at height 23 the halves are rows 0 to 10 and 11 to 22, so
// together they leave no gap.
RECT UpDownHalfRect(int width, int height, bool horizontal, int half) {
  if (horizontal) return half == kFirstHalf ? RECT{0, 0, width / 2, height} : RECT{width / 2, 0, width, height};
  return half == kFirstHalf ? RECT{0, 0, width, height / 2} : RECT{0, height / 2, width, height};
}

void PaintUpDown(HWND upDown, const LPARAM* point, int halves) {
  const UpDownSkinEntry* entry = ControlEntry(upDown, &SkinWindowEntry::upDownSkins);
  if (!entry) return;
  ControlImagePaint paint(upDown);
  if (!paint) return;
  const SIZE size{paint.Width(), paint.Height()};
  const bool horizontal = entry->horizontal != 0;
  const bool hot = entry->hot != 0;
  const bool pressed = entry->pressed != 0;
  // Without a point given the lit half is the one the mouse was last seen over (the
  // last click's half would light the wrong one after the mouse crossed the middle).
  int activeHalf = -1;
  // When the control is not hot, -1 remains, which matches neither half.
  if (hot) activeHalf = point ? HalfUnderPoint(size.cx, size.cy, horizontal, *point) : entry->hotPart;
  {
    graphics::GdiGraphics& g = paint.Graphics();
    g.SetSmoothingMode(graphics::kSmoothingAntiAlias);
    g.SetCompositingQuality(graphics::kCompositingHighQuality);
    FillSolid(g, RoundedPath(0, 0, size.cx - 1.0f, size.cy - 1.0f, 3), ColorToArgb(kWhite, 160));
    for (int half : {kFirstHalf, kSecondHalf}) {
      const bool active = half == activeHalf && (hot || pressed);
      PaintHalf(g, LookOfHalf(size.cx, size.cy, horizontal, half), active, pressed,
                !horizontal && half == kFirstHalf);
    }
  }
  paint.Compose();
  ScopedWindowDc screen(upDown, true);
  // CombineRgn needs an existing region as its target, so this starts empty and grows by each
  // wanted half. With `halves` 0 it stays empty and nothing reaches the screen.
  const ui::UniqueRegion shown(CreateRectRgn(0, 0, 0, 0));
  for (int half : {kFirstHalf, kSecondHalf}) {
    if (!(halves & HalfBit(half))) continue;
    const RECT r = UpDownHalfRect(size.cx, size.cy, horizontal, half);
    const ui::UniqueRegion halfArea(CreateRectRgn(r.left, r.top, r.right, r.bottom));
    CombineRgn(shown.Get(), shown.Get(), halfArea.Get(), RGN_OR);
  }
  // RGN_AND narrows the clip the DC already has instead of replacing it.
  ExtSelectClipRgn(screen.Get(), shown.Get(), RGN_AND);
  paint.Show(screen.Get());
}

LRESULT CALLBACK UpDownWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOVE:
      PaintUpDown(window);
      break;
    case WM_PAINT:
      PaintUpDown(window);
      // The previous procedure is left out, as it would draw the standard arrows over the skin.
      // DefWindowProcW validates the update region; otherwise WM_PAINT would keep coming.
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_ERASEBKGND:
      return EraseNothing(wParam);
    case WM_NCPAINT:
      return 1;
    case WM_WINDOWPOSCHANGING:
      MarkContainerDirty(window);
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(window, lParam);
      break;
    case WM_LBUTTONDOWN:
      // The state is recorded before the control handles the click, so a repaint it causes already
      // sees the new value.
      OnButton(window, true, lParam);
      break;
    case WM_LBUTTONUP:
      OnButton(window, false, lParam);
      break;
    case WM_MOUSELEAVE:
      OnMouseLeave(window);
      break;
    case WM_NCDESTROY:
      return RemoveKindSubclass(window, message, wParam, lParam);
  }
  return CallPreviousProcedure(window, message, wParam, lParam);
}

void SkinUpDownControls(int windowIndex, HWND parent) {
  if (!Theme().skinControls) return;
  SkinWindowEntry* record = SkinWindowAt(windowIndex);
  if (!record) return;
  for (HWND child : ChildrenOfClass(parent, UPDOWN_CLASSW)) {
    if (ControlEntry(child, &SkinWindowEntry::upDownSkins)) continue;  // taken over already
    // Entry numbers start at 1, hence index - 1 below. The reference is taken only after TakeEntry
    // has changed the list.
    const int index = TakeEntry(record->upDownSkins);
    UpDownSkinEntry& entry = record->upDownSkins[index - 1];
    // Read once, before subclassing, so that the first paint already knows the direction.
    entry.horizontal = (GetWindowLongPtrW(child, GWL_STYLE) & UDS_HORZ) ? 1 : 0;
    SubclassControl(child, windowIndex, index, UpDownWindowProc, entry);
  }
}

}  // namespace skin
