#pragma once
#include <array>

#include "skin/controls/arrow_pictures.h"
#include "skin/controls/control_skin_entry.h"

namespace skin {

// Edit boxes (the window record's editSkins).
struct EditSkinEntry : ControlSkinEntry {
  int focused = 0;
  int hover = 0;  // never set: repaints that pass no hover state read 0
  int pressed = 0;
  HWND verticalOverlay = nullptr;    // scroll-bar overlay, when the box had WS_VSCROLL
  HWND horizontalOverlay = nullptr;  // when it had WS_HSCROLL
  // First arrow, second arrow, thumb of each overlay, in overlay coordinates,
  // rewritten at every overlay paint.
  std::array<RECT, 3> verticalParts{};
  std::array<RECT, 3> horizontalParts{};
  ArrowPictures arrows;  // of the overlays
};

}  // namespace skin
