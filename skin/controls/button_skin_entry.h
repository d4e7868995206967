#pragma once
#include <array>
#include <string>
#include <vector>

#include "skin/controls/control_skin_entry.h"

namespace skin {

// Push buttons, check boxes and radio buttons (the window record's buttonSkins).
struct ButtonSkinEntry : ControlSkinEntry {
  int buttonKind = 0;  // 0 push button, 4 radio button, 5 check box
  std::string text;    // the button's window text, kept current on WM_SETTEXT
  int focused = 0;
  HWND ownerWindow = nullptr;  // check boxes and radio buttons: the parent handed to the entry point
  std::string fontName;
  int fontSize = 0;
  int fontStyle = 0;
  int pressed = 0;
  int haloColour = 0;   // -1 once taken over: the caption is plain text
  int customGlyph = 0;  // 0: the built-in check and radio glyphs
  std::array<std::vector<unsigned char>, 4> customImages;
};

}  // namespace skin
