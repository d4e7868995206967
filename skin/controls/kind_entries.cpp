#include "skin/controls/kind_entries.h"

namespace skin {

void InstallKindSubclass(HWND control, int windowIndex, int entryIndex, WNDPROC procedure,
                         ControlSkinEntry& entry) {
  entry.hwnd = control;
  // The properties come first: the new procedure may be called as soon as it is in place.
  SetPropValue(control, kPropIndex, entryIndex);
  SetPropValue(control, kPropWindowIndex, windowIndex);
  const auto previous = GetWindowLongPtrA(control, GWLP_WNDPROC);
  SetPropValue(control, kPropOldProc, previous);
  entry.oldWndProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

LRESULT PassToPrevious(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto previous = reinterpret_cast<WNDPROC>(GetPropHandle(control, kPropOldProc));
  if (!previous) return DefWindowProcA(control, message, wParam, lParam);
  return CallWindowProcA(previous, control, message, wParam, lParam);
}

LRESULT RemoveKindSubclass(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto previous = reinterpret_cast<WNDPROC>(GetPropHandle(control, kPropOldProc));
  if (!previous) return DefWindowProcA(control, message, wParam, lParam);
  SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  return CallWindowProcA(previous, control, message, wParam, lParam);
}

std::vector<HWND> ChildrenOfClass(HWND parent, const char* className) {
  std::vector<HWND> children;
  for (HWND child = FindWindowExA(parent, nullptr, className, nullptr); child;
       child = FindWindowExA(parent, child, className, nullptr))
    children.push_back(child);
  return children;
}

}  // namespace skin
