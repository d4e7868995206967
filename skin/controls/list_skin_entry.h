#pragma once
#include <array>

#include "skin/controls/arrow_pictures.h"
#include "skin/controls/control_skin_entry.h"
#include "skin/controls/kept_picture.h"

namespace skin {

// List boxes, list views, tree views and the other list-type controls (listSkins).
struct ListSkinEntry : ControlSkinEntry {
  int focused = 0;
  int hover = 0;
  int keyNavigating = 0;  // from an arrow-key WM_KEYDOWN until WM_KEYUP
  HWND verticalOverlay = nullptr;
  HWND horizontalOverlay = nullptr;
  std::array<RECT, 3> verticalParts{};
  std::array<RECT, 3> horizontalParts{};
  ArrowPictures arrows;  // of the overlays
  int dirty = 0;  // the next WM_PAINT re-renders the control
  int hoverTracked = 0;
  int redrawOff = 0;  // between WM_SETREDRAW off and on: the owner is filling the list
  KeptPicture frame;         // the whole window rectangle; only the ring outside the client area is used
  KeptPicture washedGround;  // the window picture under the client area, washed
  KeptPicture items;         // what the control draws its items into, reused by every paint
};

}  // namespace skin
