#pragma once
// What the take-over of the combo box, trackbar, progress bar, up-down and toolbar
// kinds shares beyond control_subclass.h.
#include <windows.h>

#include <vector>

#include "skin/controls/control_locator.h"
#include "skin/window/skin_window_entry.h"

namespace skin {

// The 1-based number of `entry` in `list`, which holds it.
template <typename Entry>
int EntryNumber(const std::vector<Entry>& list, const Entry& entry) {
  return static_cast<int>(&entry - list.data()) + 1;
}

// The entry of `control` in the list `member` of the window record the control locator
// knows it by; null when the locator does not know it. A control with entries in two
// lists (a toolbar that is also a container) is remembered with one index only: the
// other list is searched.
template <typename Entry>
Entry* LocatedEntry(HWND control, std::vector<Entry> SkinWindowEntry::*member, SkinWindowEntry** window = nullptr) {
  const ControlLocation known = RememberedControl(control);
  if (!known.record) return nullptr;
  std::vector<Entry>& list = known.record->*member;
  Entry* found = nullptr;
  if (known.index >= 1 && known.index <= static_cast<int>(list.size()) && list[known.index - 1].hwnd == control) {
    found = &list[known.index - 1];
  } else {
    for (Entry& entry : list) {
      if (entry.hwnd == control) found = &entry;
    }
  }
  if (found && window) *window = known.record;
  return found;
}

// The direct children of `parent` of window class `className`, in z order.
std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* className);

// At WM_NCDESTROY: gives the control the procedure kept in "Hw_hProc" back, drops the
// skin's properties and lets that procedure finish the message.
LRESULT RemoveKindSubclass(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

// WM_ERASEBKGND of a control the skin paints whole: nothing is erased and text goes on
// a transparent ground. Answers 1.
LRESULT EraseNothing(WPARAM dc);
// WM_PAINT of a control the skin paints whole: `paint` runs between BeginPaint and
// EndPaint; the control's own painting never runs.
LRESULT PaintInstead(HWND control, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(HWND));

}  // namespace skin
