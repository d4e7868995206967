#include "skin/controls/kind_entries.h"

#include "skin/controls/control_subclass.h"
#include "skin/window/window_properties.h"

namespace skin {

std::vector<HWND> ChildrenOfClass(HWND parent, const wchar_t* className) {
  std::vector<HWND> children;
  for (HWND child = FindWindowExW(parent, nullptr, className, nullptr); child;
       child = FindWindowExW(parent, child, className, nullptr))
    children.push_back(child);
  return children;
}

LRESULT RemoveKindSubclass(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto previous = reinterpret_cast<WNDPROC>(GetPropHandle(control, kPropOldProc));
  if (!previous) return DefWindowProcW(control, message, wParam, lParam);
  return UnsubclassControl(control, previous, message, wParam, lParam);
}

LRESULT EraseNothing(WPARAM dc) {
  SetBkMode(reinterpret_cast<HDC>(dc), TRANSPARENT);
  return 1;
}

LRESULT PaintInstead(HWND control, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(HWND)) {
  PAINTSTRUCT ps;
  BeginPaint(control, &ps);
  paint(control);
  EndPaint(control, &ps);
  return DefWindowProcW(control, message, wParam, lParam);
}

}  // namespace skin
