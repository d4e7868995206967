#include "ui/control_state.h"

#include "text/wide_text.h"

namespace ui {

std::wstring HwndGetWideText(HWND hwnd) {
  // From another thread every message is a round trip to the window's thread, so a
  // short text is read with one message. A text cut to the buffer may have lost a
  // surrogate pair's second half: then it is read again at its length.
  constexpr size_t kShortText = 256;
  std::wstring shortText(kShortText, L'\0');
  const LRESULT shortCopied =
      SendMessageW(hwnd, WM_GETTEXT, shortText.size(), reinterpret_cast<LPARAM>(shortText.data()));
  if (shortCopied >= 0 && static_cast<size_t>(shortCopied) + 2 < shortText.size()) {
    shortText.resize(static_cast<size_t>(shortCopied));
    return shortText;
  }
  const LRESULT length = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied = SendMessageW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

std::string HwndGetText(HWND hwnd) { return text::GbkFromWide(HwndGetWideText(hwnd)); }

void HwndSetWideText(HWND hwnd, std::wstring_view text) {
  const std::wstring terminated(text);
  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(terminated.c_str()));
}

void HwndSetText(HWND hwnd, std::string_view text) { HwndSetWideText(hwnd, text::WideFromGbk(text)); }

bool HwndIsVisible(HWND hwnd) {
  return (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// ShowWindow and EnableWindow on a window of another thread are sent messages as
// well, so these wait until the GUI thread has applied the change.
void HwndSetVisible(HWND hwnd, bool visible) { ShowWindow(hwnd, visible ? SW_SHOW : SW_HIDE); }

bool HwndIsEnabled(HWND hwnd) { return IsWindowEnabled(hwnd) != FALSE; }

void HwndSetEnabled(HWND hwnd, bool enabled) { EnableWindow(hwnd, enabled ? TRUE : FALSE); }

bool ButtonIsChecked(HWND button) {
  return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void ButtonSetChecked(HWND button, bool checked) {
  SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace ui
