/*
 * Cuts a window's children out of a DC's clip region, so that painting the parent leaves their
 * pixels alone. ClippedWindowDc opens the DC and ExcludeVisibleChildren walks the direct children,
 * with DrawableSize setting the bounds and ClipsChild applying the caller's rule.
 */
#include <algorithm>

#include "skin/controls/control_skin_framework.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/window_properties.h"

namespace skin {
namespace {

// The size children are clipped to: the image size of a skinned window, the recorded
// size of a registered container, else the client size.
SIZE DrawableSize(HWND window) {
  if (const SkinWindowEntry* entry = SkinWindowAt(FindSkinnedWindow(window)))
    return {entry->imageWidth, entry->imageHeight};
  if (const SkinWindowEntry* entry = SkinWindowAt(GetPropIndex(window, kPropWindowIndex))) {
    for (const ContainerSkinEntry& container : entry->containerSkins) {
      if (container.hwnd && container.hwnd == window) return {container.width, container.height};
    }
  }
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// kUnskinned cuts out children whose window index property is 0 or absent; any other rule cuts out
// those without WS_EX_TRANSPARENT.
bool ClipsChild(HWND child, ChildClip rule) {
  if (!IsWindowVisible(child)) return false;
  if (rule == ChildClip::kUnskinned) return GetPropValue(child, kPropWindowIndex) == 0;
  return !(GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
}

}  // namespace

void ExcludeVisibleChildren(HWND window, HDC dc, ChildClip rule) {
  if (!dc) return;
  const SIZE limit = DrawableSize(window);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!ClipsChild(child, rule)) continue;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, limit.cx);
    r.bottom = std::min<LONG>(r.bottom, limit.cy);
    // A child wholly beyond the limit becomes an empty rectangle, not an inverted one: with
    // limit.cx 200, a child from 250 to 300 gets right 200, then 250.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
}

ScopedWindowDc ClippedWindowDc(HWND window, ChildClip rule) {
  ScopedWindowDc dc(window);
  ExcludeVisibleChildren(window, dc.Get(), rule);
  return dc;
}

}  // namespace skin
