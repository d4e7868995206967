#pragma once
// Taking a control of one of the kinds with "Hw_" properties over and giving it back:
// its entry in the kind's list of the window record, the three properties that find
// the entry again, and the replaced window procedure.
#include <windows.h>

#include <vector>

#include "skin/controls/control_skin_entry.h"
#include "skin/window/skin_window_entry.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/window_properties.h"

namespace skin {

// The entry a new control of the kind goes into: the blank first entry the list was
// made with, or a new one at the end. Returns its 1-based index.
template <typename Entry>
int ClaimEntry(std::vector<Entry>& list) {
  if (list.size() == 1 && list[0].hwnd == nullptr) return 1;
  list.emplace_back();
  return static_cast<int>(list.size());
}

// The entry `control` names through "Hw_FuID" / "Hw_lbID" in the list `member` of its
// window record; null when either index is out of range or the entry is not its own.
template <typename Entry>
Entry* KindEntryOf(HWND control, std::vector<Entry> SkinWindowEntry::*member) {
  SkinWindowEntry* record = SkinWindowAt(GetPropIndex(control, kPropWindowIndex));
  if (!record) return nullptr;
  std::vector<Entry>& list = record->*member;
  const int index = GetPropIndex(control, kPropIndex);
  if (index < 1 || index > static_cast<int>(list.size()) || list[index - 1].hwnd != control)
    return nullptr;
  return &list[index - 1];
}

// Records `control` in `entry`, sets "Hw_lbID", "Hw_FuID" and "Hw_hProc" and puts
// `procedure` in place of the control's own.
void InstallKindSubclass(HWND control, int windowIndex, int entryIndex, WNDPROC procedure,
                         ControlSkinEntry& entry);

// Passes a message to the procedure kept in "Hw_hProc".
LRESULT PassToPrevious(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// At WM_NCDESTROY: gives the control its own procedure back and lets it finish the
// message. The properties stay (a window going away takes them with it).
LRESULT RemoveKindSubclass(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// The direct children of `parent` of window class `className`, in z order.
std::vector<HWND> ChildrenOfClass(HWND parent, const char* className);

}  // namespace skin
