// Painting a skinned window: the first show composes, a size change recomposes on the
// next WM_PAINT, and every other repaint copies the cached window image.
#include "skin/controls/control_skin_framework.h"
#include "skin/window/child_clipped_dc.h"
#include "skin/window/frame_rendering.h"
#include "skin/window/skinned_window_proc.h"
#include "skin/window/window_messages.h"
#include "ui/window_class.h"

namespace skin {
namespace {

class ScopedPaint {
 public:
  explicit ScopedPaint(HWND window) : window_(window) { BeginPaint(window_, &paint_); }
  ~ScopedPaint() { EndPaint(window_, &paint_); }
  ScopedPaint(const ScopedPaint&) = delete;
  ScopedPaint& operator=(const ScopedPaint&) = delete;
  HDC Dc() const { return paint_.hdc; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
};

}  // namespace

void OnShowWindow(SkinWindowEntry& entry, int index, bool show) {
  if (show && !entry.everHidden) {
    {
      ScopedPaint paint(entry.hwnd);
      ComposeWindowImage(index, nullptr, true);
    }
    // The composition cleared needsRedraw unless the window changed size meanwhile.
    entry.imageShown = 1;
    return;
  }
  entry.everHidden = 1;
  entry.imageShown = 0;
}

LRESULT OnPaint(SkinWindowEntry& entry, int index, const WindowMessage& m) {
  {
    ScopedPaint paint(entry.hwnd);
    if (entry.minimized) {
      entry.needsRedraw = 0;
    } else if (entry.needsRedraw) {
      ComposeWindowImage(index, nullptr, true);
      if (entry.restoredFromIcon) {
        entry.restoredFromIcon = 0;
        RefreshListViews(entry);
      }
      entry.eraseDone = 0;
      entry.imageShown = 0;
    } else {
      const UniqueRegion painted = BlitWindowImage(entry, paint.Dc());
      InvalidateTransparentChildren(entry.hwnd, painted.Get());
      entry.needsRedraw = 0;
    }
  }
  return DefWindowProcW(m.window, m.message, m.wParam, m.lParam);
}

LRESULT OnEraseBackground(SkinWindowEntry& entry, const WindowMessage& m) {
  SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT);
  if (entry.needsRedraw && !entry.sizing && entry.compositionDc && !entry.imageShown &&
      !entry.eraseDone) {
    RestoreControlFromComposition(entry.hwnd, false, ChildClip::kUnskinned);
    entry.eraseDone = 1;
  }
  return 1;
}

LRESULT OnPrintClient(SkinWindowEntry& entry, const WindowMessage& m) {
  BitBlt(reinterpret_cast<HDC>(m.wParam), 0, 0, entry.imageWidth, entry.imageHeight,
         entry.backgroundDc.Dc(), 0, 0, SRCCOPY);
  return 0;
}

UniqueRegion BlitWindowImage(SkinWindowEntry& entry, HDC paintDc) {
  const ChildClippedDc dc(entry.hwnd);
  UniqueRegion painted = DrawableRegion(dc.Get(), entry.hwnd);
  if (!entry.imageShown && paintDc) {
    // Only what this paint updates, as through the paint DC itself.
    const UniqueRegion update = DrawableRegion(paintDc, entry.hwnd);
    CombineRgn(painted.Get(), painted.Get(), update.Get(), RGN_AND);
    SelectClipRgn(dc.Get(), painted.Get());
  }
  RECT window{};
  GetWindowRect(entry.hwnd, &window);
  BitBlt(dc.Get(), 0, 0, window.right - window.left, window.bottom - window.top, entry.backgroundDc.Dc(), 0,
         0, SRCCOPY);
  return painted;
}

void InvalidateTransparentChildren(HWND window, HRGN painted) {
  RECT box{};
  if (!painted || GetRgnBox(painted, &box) == NULLREGION) return;
  // Invalidating the window with its children reaches every child in `painted` in one
  // server call, where visiting the children cost a call per child. Only transparent
  // ones lie there (the copy left the opaque ones out); the window's own part was
  // painted just now and is validated again.
  RedrawWindow(window, nullptr, painted, RDW_INVALIDATE | RDW_ALLCHILDREN);
  RedrawWindow(window, nullptr, painted, RDW_VALIDATE | RDW_NOCHILDREN);
}

void RefreshListViews(SkinWindowEntry& entry) {
  for (ListSkinEntry& list : entry.listSkins) {
    if (!list.hwnd || !IsWindowVisible(list.hwnd)) continue;
    if (!ui::HwndHasClass(list.hwnd, L"SysListView32"))
      continue;
    list.dirty = 1;
    InvalidateRect(list.hwnd, nullptr, TRUE);
  }
}

void MarkControlBackgroundsDirty(SkinWindowEntry& entry) {
  for (ListSkinEntry& list : entry.listSkins) list.dirty = 1;
  for (ContainerSkinEntry& container : entry.containerSkins) {
    container.dirty = 1;
    container.childMoved = 1;
  }
  for (ToolbarSkinEntry& toolbar : entry.toolbarSkins) toolbar.dirty = 1;
}

}  // namespace skin
