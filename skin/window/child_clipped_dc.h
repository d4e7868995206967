#pragma once
// A skinned window's client DC from which the system has cut the visible children,
// and the region a DC can draw on.
#include <windows.h>

#include "ui/scoped_handles.h"

namespace skin {

using ui::UniqueRegion;

// A cache DC of the window's client area without its visible children, except the
// WS_EX_TRANSPARENT ones, which show the window's picture through them. The system
// works the clip out in one call, where leaving the children out one by one cost
// several server round trips per child under Wine. Released when the owner goes.
class ChildClippedDc {
 public:
  explicit ChildClippedDc(HWND window);
  ~ChildClippedDc();
  ChildClippedDc(const ChildClippedDc&) = delete;
  ChildClippedDc& operator=(const ChildClippedDc&) = delete;

  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// The part of `window`'s client area that `dc`, a DC of that window's client area,
// reaches on the screen, in client coordinates; the whole client area when the system
// does not tell.
UniqueRegion DrawableRegion(HDC dc, HWND window);

}  // namespace skin
