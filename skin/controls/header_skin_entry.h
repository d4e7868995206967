#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "skin/controls/control_skin_entry.h"
#include "skin/controls/kept_picture.h"

namespace skin {

// Header controls (headerSkins).
struct HeaderSkinEntry : ControlSkinEntry {
  int hover = 0;
  int hotItem = 0;  // 1-based column under the mouse, 0 none
  int paintedHotItem = 0;
  int hasButtons = 0;  // HDS_BUTTONS: columns can be clicked
  int pressedItem = 0;
  int mouseDown = 0;
  std::string fontName;  // empty for a stand-alone header
  int fontStyle = 0;
  int fontSize = 0;
  HIMAGELIST imageList = nullptr;
  KeptPicture cells;  // the header's client area with every column painted
};

}  // namespace skin
