#pragma once
// Where each control the skin took over on this thread has its entry: the window
// record and the 1-based index in its kind's list. Window procedures look their entry
// up for every message; the "Hw_FuID" / "Hw_lbID" properties say the same, but reading
// a property is a round trip to the window server under Wine, which made a list
// filled with thousands of rows many times slower.
#include <windows.h>

namespace skin {

struct SkinWindowEntry;

struct ControlLocation {
  SkinWindowEntry* record = nullptr;
  int index = 0;
};

// Noted when the control is taken over, dropped when it goes (WM_NCDESTROY).
void RememberControl(HWND control, SkinWindowEntry* record, int index);
void ForgetControl(HWND control);
// The remembered place of `control` while its window record is still in the window
// table; an empty location otherwise (the caller then reads the properties).
ControlLocation RememberedControl(HWND control);

}  // namespace skin
