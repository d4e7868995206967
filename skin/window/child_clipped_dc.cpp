/*
 * Gets a window DC that leaves out children and siblings, and works out which part of the client
 * area a DC can reach.
 */
#include "skin/window/child_clipped_dc.h"

namespace skin {

ChildClippedDc::ChildClippedDc(HWND window)
    : window_(window), dc_(GetDCEx(window, nullptr, DCX_CACHE | DCX_CLIPCHILDREN | DCX_CLIPSIBLINGS)) {}

ChildClippedDc::~ChildClippedDc() {
  if (!dc_) return;
  SelectClipRgn(dc_, nullptr);
  ReleaseDC(window_, dc_);
}

UniqueRegion DrawableRegion(HDC dc, HWND window) {
  UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
  if (!region) return region;
  // The system region comes in screen coordinates.
  if (dc && GetRandomRgn(dc, region.Get(), SYSRGN) == 1) {
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    // With the client corner at screen (100, 50), a region starting at x 100, y 50 moves to 0, 0.
    OffsetRgn(region.Get(), -origin.x, -origin.y);
    return region;
  }
  RECT client{};
  GetClientRect(window, &client);
  SetRectRgn(region.Get(), client.left, client.top, client.right, client.bottom);
  return region;
}

}  // namespace skin
