#include "ui/control_state.h"

namespace ui {

std::string HwndGetText(HWND hwnd) {
  const LRESULT length = SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT copied = SendMessageA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

void HwndSetText(HWND hwnd, std::string_view text) {
  const std::string terminated(text);
  SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(terminated.c_str()));
}

bool HwndIsVisible(HWND hwnd) {
  return (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// ShowWindow and EnableWindow on a window of another thread are sent messages as
// well, so these wait until the GUI thread has applied the change.
void HwndSetVisible(HWND hwnd, bool visible) { ShowWindow(hwnd, visible ? SW_SHOW : SW_HIDE); }

bool HwndIsEnabled(HWND hwnd) { return IsWindowEnabled(hwnd) != FALSE; }

void HwndSetEnabled(HWND hwnd, bool enabled) { EnableWindow(hwnd, enabled ? TRUE : FALSE); }

bool ButtonIsChecked(HWND button) {
  return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void ButtonSetChecked(HWND button, bool checked) {
  SendMessageA(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace ui
