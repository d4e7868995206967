#include "skin/controls/progress_bar_skin.h"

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

// Length of the bar in whole pixels for `extent` pixels of trough.
int BarLength(int extent, int pos, int low, int high) {
  // An empty or reversed range gives no bar and keeps the division below from dividing by zero.
  if (high <= low) return 0;
  double share = static_cast<double>(pos - low) / static_cast<double>(high - low);
  share = std::clamp(share, 0.0, 1.0);
  // The fraction is cut off: 101 pixels at half the range give 50.
  return static_cast<int>(extent * share);
}

void PaintTrough(graphics::GdiGraphics& g, int width, int height, bool vertical) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  StrokePath(g, RoundedPath(0, 0, w - 1, h - 1, 5), ColorToArgb(kBlack, 50));
  // The gradient runs across the bar's direction: left to right when vertical, top to bottom
  // otherwise.
  FillGradient(g, RoundedPath(1, 1, w - 2, h - 2, 1), 0, 0, vertical ? w - 1 : 0,
                       vertical ? 0 : h - 1, ColorToArgb(kWhite, 160), ColorToArgb(kBlack, 30));
}

}  // namespace

ProgressBarShape ProgressBarBar(int width, int height, int pos, int low, int high, bool vertical) {
  const int length = BarLength(vertical ? height : width, pos, low, high);
  if (length <= 0) return {};
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float len = static_cast<float>(length);
  if (vertical) {
    const float top = h - len;
    // Height 100 at a quarter of the range gives len 25 and top 75; the outline starts at 76 and
    // is 22 high, ending at 98, inside the trough's edge.
    return {true, 1, top + 1, w - 3, len - 3, 0, top, w - 1, top};
  }
  return {true, 1, 1, len - 3, h - 3, 0, 0, 0, h - 1};
}

void PaintProgressBar(HWND progressBar) {
  const ProgressSkinEntry* entry = ControlEntry(progressBar, &SkinWindowEntry::progressSkins);
  if (!entry) return;
  const bool vertical = entry->vertical != 0;
  ControlImagePaint paint(progressBar);
  if (!paint) return;
  const int width = paint.Width();
  const int height = paint.Height();
  {
    graphics::GdiGraphics& g = paint.Graphics();
    PaintTrough(g, width, height, vertical);
    PBRANGE range{};
    SendMessageW(progressBar, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
    const int pos = static_cast<int>(SendMessageW(progressBar, PBM_GETPOS, 0, 0));
    const ProgressBarShape bar = ProgressBarBar(width, height, pos, range.iLow, range.iHigh, vertical);
    if (bar.hasBar) {
      const COLORREF accent = Theme().accentColour;
      graphics::GdiPath path = RoundedPath(bar.x, bar.y, bar.width, bar.height, 3);
      FillGradient(g, path, bar.gradientX1, bar.gradientY1, bar.gradientX2, bar.gradientY2,
                           ColorToArgb(kWhite, 90), ColorToArgb(accent, 255));
      StrokePath(g, path, ColorToArgb(accent, 150));
    }
  }
  paint.Compose(false, true);
  ScopedWindowDc screen(progressBar, true);
  paint.Show(screen.Get());
}

LRESULT CALLBACK ProgressBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOVE:
      // The trough lets the window picture through, and a move puts another part of it underneath.
      PaintProgressBar(window);
      break;
    case WM_PAINT:
      return PaintInstead(window, message, wParam, lParam, PaintProgressBar);
    case WM_ERASEBKGND:
      return EraseNothing(wParam);
    case WM_NCPAINT:
      PaintProgressBar(window);
      return 1;
    case WM_WINDOWPOSCHANGING:
      MarkContainerDirty(window);
      break;
    case WM_NCDESTROY:
      return RemoveKindSubclass(window, message, wParam, lParam);
  }
  return CallPreviousProcedure(window, message, wParam, lParam);
}

void SkinProgressBars(int windowIndex, HWND parent) {
  if (!Theme().skinControls) return;
  SkinWindowEntry* record = SkinWindowAt(windowIndex);
  if (!record) return;
  for (HWND child : ChildrenOfClass(parent, PROGRESS_CLASSW)) {
    if (ControlEntry(child, &SkinWindowEntry::progressSkins)) continue;  // taken over already
    const int index = TakeEntry(record->progressSkins);
    ProgressSkinEntry& entry = record->progressSkins[index - 1];
    entry.vertical = (GetWindowLongPtrW(child, GWL_STYLE) & PBS_VERTICAL) ? 1 : 0;
    SubclassControl(child, windowIndex, index, ProgressBarWindowProc, entry);
  }
}

}  // namespace skin
