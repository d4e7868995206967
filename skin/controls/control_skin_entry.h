#pragma once
// What every skinned control's entry holds, the state bits the button-family painters
// take and the codes that tell the control kinds apart in hot tracking.
#include <windows.h>

namespace skin {

// The first fields of every kind's entry. A fresh entry is all zero: each control list
// of a window record starts with one such blank entry, which the first control of the
// kind fills.
struct ControlSkinEntry {
  HWND hwnd = nullptr;
  WNDPROC oldWndProc = nullptr;  // also in the control's "Hw_hProc"
};

// Bits of the owner-draw item state, as the button-family painters take them.
enum ControlState : int {
  kControlPressed = 1,
  kControlDisabled = 4,
  kControlFocused = 16,
  kControlHot = 64,
};

// Which kind of control (hotClass, hotIndex) of a window record refers to: list
// indexes are per kind.
enum ControlClassCode : int {
  kClassButton = 0,  // push buttons, check boxes, radio buttons
  kClassEdit = 1,
  kClassTrackbar = 2,
  kClassCombo = 3,
  kClassList = 4,
  kClassUpDown = 8,
  kClassHeader = 9,
};

}  // namespace skin
