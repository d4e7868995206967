#pragma once
// Taking a control over and giving it back: its entry in a control list of the window
// record, the three properties that find that entry again, and the replaced window
// procedure.
#include <windows.h>

#include <string>
#include <vector>

#include "skin/controls/control_locator.h"
#include "skin/window/skin_window_entry.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/window_properties.h"

namespace skin {

// 1-based index of `control`'s entry in `list`, 0 when it has none.
template <typename Entry>
int FindEntryIndex(const std::vector<Entry>& list, HWND control) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].hwnd == control) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The entry a new control of the kind goes into: the blank first entry the list was
// made with, or a new one at the end. Returns its 1-based index.
template <typename Entry>
int TakeEntry(std::vector<Entry>& list) {
  if (list.size() == 1 && list[0].hwnd == nullptr) return 1;
  list.emplace_back();
  return static_cast<int>(list.size());
}

// The entry at 1-based `index` of the list `member` of `record`; null when there is
// no record, the index is out of range or the entry is not `control`'s own.
template <typename Entry>
Entry* OwnEntryAt(SkinWindowEntry* record, std::vector<Entry> SkinWindowEntry::*member, int index, HWND control,
                  SkinWindowEntry** window) {
  if (!record) return nullptr;
  std::vector<Entry>& list = record->*member;
  if (index < 1 || index > static_cast<int>(list.size()) || list[index - 1].hwnd != control) return nullptr;
  if (window) *window = record;
  return &list[index - 1];
}

// The entry of `control` in the list `member` as this thread remembers it, without
// reading its properties; null when it is remembered as another kind or not at all.
template <typename Entry>
Entry* RememberedEntry(HWND control, std::vector<Entry> SkinWindowEntry::*member,
                       SkinWindowEntry** window = nullptr) {
  const ControlLocation known = RememberedControl(control);
  return OwnEntryAt(known.record, member, known.index, control, window);
}

// The entry `control` names through "Hw_FuID" / "Hw_lbID" in the list `member` of its
// window record, read from its properties (from any thread).
template <typename Entry>
Entry* PropertyEntry(HWND control, std::vector<Entry> SkinWindowEntry::*member,
                     SkinWindowEntry** window = nullptr) {
  SkinWindowEntry* record = SkinWindowAt(GetPropIndex(control, kPropWindowIndex));
  if (!record) return nullptr;
  return OwnEntryAt(record, member, GetPropIndex(control, kPropIndex), control, window);
}

// The entry of `control` in the list `member`: the remembered one, else the one its
// properties name; null when either index is out of range or the entry is not its own.
template <typename Entry>
Entry* ControlEntry(HWND control, std::vector<Entry> SkinWindowEntry::*member,
                    SkinWindowEntry** window = nullptr) {
  if (Entry* remembered = RememberedEntry(control, member, window)) return remembered;
  return PropertyEntry(control, member, window);
}

// Records `control` in `entry`, sets the three properties and puts `procedure` in
// place of the control's own.
void SubclassControl(HWND control, int windowIndex, int entryIndex, WNDPROC procedure,
                     ControlSkinEntry& entry);

// At WM_NCDESTROY: gives the control its own procedure back, drops the properties the
// skin set on it, lets that procedure finish the message and forgets the control.
LRESULT UnsubclassControl(HWND control, WNDPROC previous, UINT message, WPARAM wParam, LPARAM lParam);

// The control is gone while its window may live on: its entries are blanked (they keep
// their places, so the indices of the other controls stay true; what an entry owned is
// freed) and the brush and bitmap of its colour answers are deleted, so nothing walks
// or frees a handle of it later.
void ForgetDestroyedControl(HWND control);

// The procedure kept in "Hw_hProc", for a control whose entry cannot be found.
LRESULT CallPreviousProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

std::string WindowText(HWND window);
COLORREF ControlTextColour(HWND control);
bool HasStyle(HWND window, LONG_PTR bits);

// Asks for WM_MOUSELEAVE (and WM_MOUSEHOVER with `hover`) for `control`.
void TrackMouseLeave(HWND control, bool hover = false);

}  // namespace skin
