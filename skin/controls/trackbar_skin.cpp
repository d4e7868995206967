#include "skin/controls/trackbar_skin.h"

#include <commctrl.h>

#include <algorithm>

#include "skin/controls/control_skin_entry_points.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/controls/control_paint.h"
#include "skin/controls/control_subclass.h"
#include "skin/controls/kind_entries.h"
#include "skin/controls/shape_painting.h"
#include "skin/window/colour.h"
#include "skin/window/skin_theme.h"

namespace skin {

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
// Diameters of the thumb at rest and under the mouse.
constexpr float kSmallThumb = 6;
constexpr float kLargeThumb = 11;

// The channel along and across the trackbar: start and length along it, start and
// thickness across it.
struct ChannelAxes {
  float along, length, across, thickness;
};

// Lets the layout treat both directions alike. A vertical trackbar's channel reported as left 8,
// top 10, right 108, bottom 14 gives start 8, length 100, across 10, thickness 4; the upright
// rectangle 10, 8, 14, 108 gives the same.
ChannelAxes AxesOf(const TrackbarState& state) {
  const RECT& rc = state.channel;
  const LONG width = rc.right - rc.left;
  const LONG height = rc.bottom - rc.top;
  // A vertical trackbar reports its channel as if it lay horizontally; a system that
  // reports it upright already is read the other way round.
  if (state.vertical && height > width)
    return {static_cast<float>(rc.top), static_cast<float>(height), static_cast<float>(rc.left),
            static_cast<float>(width)};
  return {static_cast<float>(rc.left), static_cast<float>(width), static_cast<float>(rc.top),
          static_cast<float>(height)};
}

// Pixels the grown thumb moves across the channel, by the values of TrackbarTickMode: 2 for ticks
// at the top or left, 1 for both sides, 0 otherwise.
int HoverShift(int tickMode) {
  if (tickMode == 0) return 2;
  if (tickMode == 2) return 1;
  return 0;
}

TrackbarState ReadTrackbarState(HWND trackbar, const TrackbarSkinEntry& entry) {
  TrackbarState state;
  state.vertical = entry.vertical != 0;
  state.hot = entry.hot != 0;
  state.selectionRange = entry.selectionRange != 0;
  state.tickMode = entry.tickMode;
  state.rangeMin = static_cast<int>(SendMessageW(trackbar, TBM_GETRANGEMIN, 0, 0));
  state.rangeMax = static_cast<int>(SendMessageW(trackbar, TBM_GETRANGEMAX, 0, 0));
  state.selectionStart = static_cast<int>(SendMessageW(trackbar, TBM_GETSELSTART, 0, 0));
  state.selectionEnd = static_cast<int>(SendMessageW(trackbar, TBM_GETSELEND, 0, 0));
  SendMessageW(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&state.channel));
  SendMessageW(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&state.thumb));
  return state;
}

// The gradient runs across the trackbar: left to right when vertical, top to bottom when
// horizontal.
void PaintPanel(graphics::GdiGraphics& g, float w, float h, bool vertical) {
  StrokePath(g, RoundedPath(0, 0, w - 1, h - 1, 5), ColorToArgb(kBlack, 30));
  FillGradient(g, RoundedPath(1, 1, w - 2, h - 2, 3), 0, 0, vertical ? w - 1 : 0,
                       vertical ? 0 : h - 1, ColorToArgb(kWhite, 160), ColorToArgb(kBlack, 30));
}

// The order is the stacking: the thumb comes last, and its opaque white ground covers whatever
// channel or line lies beneath it.
void PaintShapes(graphics::GdiGraphics& g, const TrackbarShapes& s) {
  FillGradient(g, RoundedPath(s.channel.x, s.channel.y, s.channel.width, s.channel.height, 1),
                       s.gradientX1, s.gradientY1, s.gradientX2, s.gradientY2, ColorToArgb(kBlack, 50),
                       ColorToArgb(kBlack, 40));
  if (s.hasSelection)
    StrokeRect(g, s.selection.x, s.selection.y, s.selection.width, s.selection.height,
                       ColorToArgb(kWhite, 200));
  StrokeRect(g, s.positionLine.x, s.positionLine.y, s.positionLine.width, s.positionLine.height,
                     ColorToArgb(Theme().accentColour, 200));
  graphics::GdiPath circle = EllipsePath(s.thumb.x, s.thumb.y, s.thumb.width, s.thumb.height);
  FillSolid(g, circle, ColorToArgb(kWhite, 255));
  shapes::FillRadial(g, circle, ColorToArgb(kWhite, 32), ColorToArgb(kBlack, 60), 0, 0);
  StrokePath(g, circle, ColorToArgb(kBlack, 60));
}

// Switches the hover look and repaints the thumb, the only part it changes.
void SetHot(HWND window, bool hot) {
  TrackbarSkinEntry* entry = ControlEntry(window, &SkinWindowEntry::trackbarSkins);
  if (!entry) return;
  // The flag has to change before PaintTrackbar, which reads the entry again. The area is the same
  // for either flag value, so shrinking also wipes the large thumb.
  entry->hot = hot ? 1 : 0;
  const RECT changed = TrackbarThumbArea(ReadTrackbarState(window, *entry));
  PaintTrackbar(window, &changed);
}

void OnMouseMove(HWND window) {
  if (EnterHotControl(window, kClassTrackbar)) SetHot(window, true);
}

void OnMouseLeave(HWND window) {
  LeaveHotControl(window);
  SetHot(window, false);
}

}  // namespace

TrackbarShapes TrackbarLayout(const TrackbarState& state) {
  TrackbarShapes s;
  const ChannelAxes axes = AxesOf(state);
  const float a0 = axes.along;
  const float length = axes.length;
  // With a selection range the channel is drawn 4 pixels thick in the middle of the reported one:
  // across 20 and thickness 10 give 20 + (10 - 4) / 2 = 23.
  const float c = state.selectionRange ? axes.across + (axes.thickness - 4) / 2 : axes.across;
  const float thickness = state.selectionRange ? 4 : axes.thickness;
  const bool emptyRange = state.rangeMin == state.rangeMax;
  // With equal minimum and maximum the position line is drawn 10 pixels longer, and the resting
  // thumb below moves 8 pixels on.
  const float k = emptyRange ? 10 : 0;

  if (state.vertical) {
    s.channel = {c, a0, thickness, length};
    s.gradientX1 = a0;
    s.gradientY1 = c;
    s.gradientX2 = a0 + thickness;
    s.gradientY2 = c;
  } else {
    s.channel = {a0, c, length, thickness};
    s.gradientX1 = a0;
    s.gradientY1 = c;
    s.gradientX2 = a0;
    s.gradientY2 = c + thickness;
  }

  // The mark covers the selected values at the same scale as the thumb's travel.
  if (state.selectionRange && !emptyRange) {
    const float span = static_cast<float>(state.rangeMax - state.rangeMin);
    const float start = a0 + (state.selectionStart - state.rangeMin) * length / span;
    const float len = (state.selectionEnd - state.selectionStart) * length / span;
    s.hasSelection = true;
    s.selection = state.vertical ? FloatRect{c + 3, start - 1, -2, len} : FloatRect{start + 1, c + 1, len - 3, 1};
  }

  // The line ends one pixel before the system's thumb rectangle: horizontally (a0 + 1) + (left -
  // a0 - 2) = left - 1.
  const RECT& tr = state.thumb;
  if (state.vertical)
    s.positionLine = {c + 2, a0, 0, static_cast<float>(tr.top) - a0 - 1 + k};
  else
    s.positionLine = {a0 + 1, c + 1, static_cast<float>(tr.left) - a0 - 2 + k, 1};

  const float diameter = state.hot ? kLargeThumb : kSmallThumb;
  // Without a hover shift both sizes share one centre, so the thumb grows in place across the
  // channel: with c = 23 it spans 21.5 to 27.5 at rest and 19 to 30 when hot, both centred on
  // 24.5.
  const float across = state.hot ? c - 4 + HoverShift(state.tickMode) : c - 1.5f;
  float along = static_cast<float>(state.vertical ? tr.top : tr.left);
  if (emptyRange && !state.hot) along += 8;
  s.thumb = state.vertical ? FloatRect{across, along, diameter, diameter}
                           : FloatRect{along, across, diameter, diameter};
  return s;
}

// Lays the thumb out in both sizes and joins the two areas with a margin for the outline. A
// horizontal thumb at 50 with c = 23 and no shift gives 48, 17, 64, 33. The far sides get 3 rather
// than 2 because the cast cuts off fractions and a RECT leaves out its right and bottom edges.
RECT TrackbarThumbArea(const TrackbarState& state) {
  TrackbarState look = state;
  look.hot = false;
  const FloatRect small = TrackbarLayout(look).thumb;
  look.hot = true;
  const FloatRect large = TrackbarLayout(look).thumb;
  const float left = std::min(small.x, large.x);
  const float top = std::min(small.y, large.y);
  const float right = std::max(small.x + small.width, large.x + large.width);
  const float bottom = std::max(small.y + small.height, large.y + large.height);
  return {static_cast<LONG>(left) - 2, static_cast<LONG>(top) - 2, static_cast<LONG>(right) + 3,
          static_cast<LONG>(bottom) + 3};
}

// Composes the whole trackbar each time; the changed area, in client coordinates, limits only the
// copy to the screen. A control without an entry is not painted.
void PaintTrackbar(HWND trackbar, const RECT* changed) {
  const TrackbarSkinEntry* entry = ControlEntry(trackbar, &SkinWindowEntry::trackbarSkins);
  if (!entry) return;
  ControlImagePaint paint(trackbar);
  if (!paint) return;
  graphics::GdiGraphics& g = paint.Graphics();
  if (Theme().trackbarOption == 1)
    PaintPanel(g, static_cast<float>(paint.Width()), static_cast<float>(paint.Height()), entry->vertical != 0);
  PaintShapes(g, TrackbarLayout(ReadTrackbarState(trackbar, *entry)));
  paint.Compose();
  ScopedWindowDc screen(trackbar, true);
  if (changed)
    IntersectClipRect(screen.Get(), changed->left, changed->top, changed->right, changed->bottom);
  paint.Show(screen.Get());
}

LRESULT CALLBACK TrackbarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOVE:
      PaintTrackbar(window);
      break;
    case WM_PAINT:
      // The lambda drops the second parameter, whose default value would not carry over through a
      // function pointer.
      return PaintInstead(window, message, wParam, lParam, [](HWND t) { PaintTrackbar(t); });
    case WM_ERASEBKGND:
      return EraseNothing(wParam);
    case WM_NCPAINT:
      PaintTrackbar(window);
      // Not passed on, so the system draws no frame around the skinned trackbar.
      return 1;
    case WM_WINDOWPOSCHANGING:
      MarkContainerDirty(window);
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(window);
      break;
    case WM_MOUSELEAVE:
      OnMouseLeave(window);
      break;
    case WM_NCDESTROY:
      return RemoveKindSubclass(window, message, wParam, lParam);
  }
  return CallPreviousProcedure(window, message, wParam, lParam);
}

// The tests go by priority, so no ticks wins over any side. TBS_LEFT has the same value as
// TBS_TOP, hence 0 also means ticks on the left of a vertical trackbar; 1 is the default side,
// bottom or right.
int TrackbarTickMode(LONG_PTR style) {
  if (style & TBS_NOTICKS) return 3;
  if (style & TBS_TOP) return 0;
  if (style & TBS_BOTH) return 2;
  return 1;
}

void SkinTrackbars(int windowIndex, HWND parent) {
  if (!Theme().skinControls) return;
  SkinWindowEntry* record = SkinWindowAt(windowIndex);
  if (!record) return;
  for (HWND child : ChildrenOfClass(parent, TRACKBAR_CLASSW)) {
    if (ControlEntry(child, &SkinWindowEntry::trackbarSkins)) continue;  // taken over already
    const int index = TakeEntry(record->trackbarSkins);
    TrackbarSkinEntry& entry = record->trackbarSkins[index - 1];
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    entry.vertical = (style & TBS_VERT) ? 1 : 0;
    entry.tickMode = TrackbarTickMode(style);
    entry.selectionRange = (style & TBS_ENABLESELRANGE) ? 1 : 0;
    SubclassControl(child, windowIndex, index, TrackbarWindowProc, entry);
  }
}

}  // namespace skin
