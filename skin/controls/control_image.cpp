/*
 * Makes a control's picture over the part of the window that lies behind it and carries the
 * finished picture to two places: the window's composition image and the screen. BeginControlImage
 * starts from the window's backgroundDc, while the Compose functions write to its compositionDc,
 * so what controls have painted never becomes background for the next paint. ControlImagePaint
 * runs the sequence for one control and ends its GDI+ drawing before GDI copies the image.
 * RestoreControlFromComposition goes the other way and puts stored pixels back on a control
 * without painting it again.
 */
#include "graphics/gdi_brush.h"
#include "graphics/gdi_path.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/controls/kept_picture.h"
#include "skin/window/skin_theme.h"
#include "skin/window/colour.h"
#include "skin/window/shapes.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/window_properties.h"

namespace skin {
namespace {

// The registered container of `entry` that holds `control` somewhere above it, or null.
const ContainerSkinEntry* ContainerAbove(const SkinWindowEntry& entry, HWND control) {
  // The walk goes upwards from the control, so with nested containers the nearest registered one
  // wins. It stops at the skinned window itself.
  for (HWND parent = GetParent(control); parent && parent != entry.hwnd; parent = GetParent(parent)) {
    for (const ContainerSkinEntry& container : entry.containerSkins) {
      if (container.hwnd && container.hwnd == parent) return &container;
    }
  }
  return nullptr;
}

void LayContainerFill(HDC image, const ContainerSkinEntry& container, int width, int height) {
  graphics::GdiGraphics graphics;
  if (!graphics.CreateFromHDC(image)) return;
  graphics::GdiSolidBrush brush;
  brush.CreateSolidFill(ColorToArgb(container.fillColour, container.fillAlpha));
  if (container.roundedFill) {
    graphics::GdiPath path;
    path.CreatePath();
    AddRoundedRect(path, 0, 5, static_cast<float>(width), static_cast<float>(height - 6), 5);
    graphics.FillPath(brush, path);
  } else {
    graphics.FillRectangle(brush, 0, 0, static_cast<float>(width), static_cast<float>(height));
  }
}

SkinWindowEntry* WindowOfComposedControl(HWND control, bool toolbarIndex) {
  // Window indices start at 1, so 0 means the property gave no window and kPropIndex is read in
  // its place.
  int index = GetPropIndex(control, toolbarIndex ? kPropToolbarWindowIndex : kPropWindowIndex);
  if (index == 0) index = GetPropIndex(control, kPropIndex);
  return SkinWindowAt(index);
}

// Leaves the control's visible, opaque children out of the composition image.
void ExcludeChildrenInTopWindow(HWND control, HDC composition, HWND topWindow) {
  // The composition image has its origin at the top-left corner of the window rectangle, so the
  // children's screen rectangles are moved by that corner. Only direct children are visited.
  RECT top{};
  GetWindowRect(topWindow, &top);
  for (HWND child = GetWindow(control, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child) || (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT))
      continue;
    RECT r{};
    GetWindowRect(child, &r);
    OffsetRect(&r, -top.left, -top.top);
    ExcludeClipRect(composition, r.left, r.top, r.right, r.bottom);
  }
}

}  // namespace

ScopedRegisteredDc BeginControlImage(HWND control, const RECT& rect) {
  HWND topWindow = SkinnedTopWindowOf(control);
  SkinWindowEntry* entry = SkinWindowAt(FindSkinnedWindow(topWindow));
  if (!entry) return {};
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  ScopedRegisteredDc image = ScopedRegisteredDc::Create(width, height);
  if (!image) return image;
  RECT controlRect{}, topRect{};
  GetWindowRect(control, &controlRect);
  GetWindowRect(topWindow, &topRect);
  // Both rectangles are in screen coordinates, and their difference plus rect's corner is the
  // place to read in the background. With the control at x = 130, the window at x = 100 and
  // rect.left = 2, the copy starts at x = 32.
  BitBlt(image.Get(), 0, 0, width, height, entry->backgroundDc.Dc(),
         controlRect.left - topRect.left + rect.left, controlRect.top - topRect.top + rect.top, SRCCOPY);
  const ContainerSkinEntry* container = ContainerAbove(*entry, control);
  // The background holds the window's picture without this container's fill, so the fill is laid
  // here, over the whole image and before the control paints anything.
  if (container && container->fillsBackground) LayContainerFill(image.Get(), *container, width, height);
  return image;
}

void ComposeControlImage(HWND control, HDC image, bool toolbarIndex, bool wholeWindow) {
  SkinWindowEntry* entry = WindowOfComposedControl(control, toolbarIndex);
  if (!entry || !entry->compositionDc) return;
  // The copy takes its size from this rectangle and reads the image from (0, 0), so the image must
  // have been made for the same area: client or whole window, as wholeWindow says.
  const RECT target = ControlRectInTopWindow(control, wholeWindow);
  ExcludeChildrenInTopWindow(control, entry->compositionDc, entry->hwnd);
  BitBlt(entry->compositionDc, target.left, target.top, target.right - target.left,
         target.bottom - target.top, image, 0, 0, SRCCOPY);
  // The composition DC is shared by the window's controls. Without this reset the children
  // excluded above would stay cut out of whatever is drawn into it next.
  SelectClipRgn(entry->compositionDc, nullptr);
}

void ComposeControlImageKeyed(HWND control, HDC image, COLORREF keyColour, bool toolbarIndex) {
  SkinWindowEntry* entry = WindowOfComposedControl(control, toolbarIndex);
  if (!entry || !entry->compositionDc) return;
  const RECT target = ControlRectInTopWindow(control, true);
  const int width = target.right - target.left;
  const int height = target.bottom - target.top;
  // Source and target have the same size, so nothing is stretched and the key colour is compared
  // with unchanged pixels. No children are clipped out here, unlike in ComposeControlImage.
  TransparentBlt(entry->compositionDc, target.left, target.top, width, height, image, 0, 0, width,
                 height, keyColour);
}

void RestoreControlFromComposition(HWND control, bool toolbarIndex, ChildClip rule, HDC dc) {
  SkinWindowEntry* entry = WindowOfComposedControl(control, toolbarIndex);
  if (!entry || !entry->compositionDc) return;
  const RECT source = ControlRectInTopWindow(control, false);
  // A DC handed in is the caller's; under the unskinned-children rule a fresh one is
  // taken so that its clip region starts whole.
  ScopedWindowDc own;
  HDC target = dc;
  if (!target || rule == ChildClip::kUnskinned) {
    own = ScopedWindowDc(control);
    target = own.Get();
  }
  ExcludeVisibleChildren(control, target, rule);
  BitBlt(target, 0, 0, source.right - source.left, source.bottom - source.top, entry->compositionDc,
         source.left, source.top, SRCCOPY);
  // A DC taken here goes away with its clip region, but the caller's DC lives on and must not keep
  // the exclusions. The reset removes its clip region entirely, including one selected before the
  // call.
  if (target == dc) SelectClipRgn(dc, nullptr);
}

ControlImagePaint::ControlImagePaint(HWND control)
    : ControlImagePaint(control, WindowRectAtOrigin(control)) {}

// graphics_ is declared after image_ and so is destroyed first: the GDI+ surface is gone before
// the DC it draws on is given back.
ControlImagePaint::ControlImagePaint(HWND control, const RECT& area)
    : control_(control),
      width_(area.right - area.left),
      height_(area.bottom - area.top),
      image_(BeginControlImage(control, area)) {}

graphics::GdiGraphics& ControlImagePaint::Graphics() {
  // EndDrawing leaves graphics_ empty, so a later call makes a new surface on the same image.
  // Without an image the returned surface stays empty.
  if (graphics_.IsEmpty() && image_) graphics_.CreateFromHDC(image_.Get());
  return graphics_;
}

void ControlImagePaint::Compose(bool toolbarIndex, bool wholeWindow) {
  if (!image_) return;
  EndDrawing();
  ComposeControlImage(control_, image_.Get(), toolbarIndex, wholeWindow);
}

void ControlImagePaint::ComposeKeyed(COLORREF keyColour) {
  if (!image_) return;
  EndDrawing();
  ComposeControlImageKeyed(control_, image_.Get(), keyColour);
}

void ControlImagePaint::Show(HDC screen) {
  if (!image_) return;
  EndDrawing();
  BitBlt(screen, 0, 0, width_, height_, image_.Get(), 0, 0, SRCCOPY);
}

void ControlImagePaint::ShowKeyed(HDC screen, COLORREF keyColour) {
  if (!image_) return;
  EndDrawing();
  TransparentBlt(screen, 0, 0, width_, height_, image_.Get(), 0, 0, width_, height_, keyColour);
}

void BlitAround(HDC target, POINT at, HDC image, int width, int height, const RECT& hole) {
  // The top and bottom strips take the full width and the side strips only the height of the hole,
  // so no pixel is copied twice. For a 100 x 30 image and the hole (2, 2, 98, 28) they are rows
  // 0-1, rows 28-29, and columns 0-1 and 98-99 of rows 2-27. A hole that touches an edge gives an
  // empty strip, which is skipped.
  const RECT strips[] = {
      {0, 0, width, hole.top},
      {0, hole.bottom, width, height},
      {0, hole.top, hole.left, hole.bottom},
      {hole.right, hole.top, width, hole.bottom},
  };
  for (const RECT& r : strips) {
    if (r.right > r.left && r.bottom > r.top)
      BitBlt(target, at.x + r.left, at.y + r.top, r.right - r.left, r.bottom - r.top, image, r.left, r.top, SRCCOPY);
  }
}

void ComposeControlRing(HWND control, HDC image, const RECT& hole) {
  SkinWindowEntry* entry = WindowOfComposedControl(control, false);
  if (!entry || !entry->compositionDc) return;
  const RECT target = ControlRectInTopWindow(control, true);
  BlitAround(entry->compositionDc, {target.left, target.top}, image, target.right - target.left,
             target.bottom - target.top, hole);
}

std::string PlacementKey(HWND control) {
  HWND topWindow = SkinnedTopWindowOf(control);
  const SkinWindowEntry* entry = SkinWindowAt(FindSkinnedWindow(topWindow));
  if (!entry) return {};
  RECT controlRect{}, topRect{};
  GetWindowRect(control, &controlRect);
  GetWindowRect(topWindow, &topRect);
  std::string key;
  // The position is relative to the window, so moving the whole window keeps the key. The
  // control's size is not part of it.
  AddToKey(key, {controlRect.left - topRect.left, controlRect.top - topRect.top, entry->imageGeneration,
                 Theme().controlWashTranslucent, Theme().controlWashAlpha, Theme().accentColour});
  return key;
}

}  // namespace skin
