#pragma once
// Reads and writes of a control's text, visibility, enabled state and check mark.
// Every call is a synchronous message, so worker threads may use them on controls
// of the GUI thread.
#include <windows.h>

#include <string>
#include <string_view>

namespace ui {

// The window's text as GBK (a character GBK cannot hold reads as "?"), and set
// from GBK. The window itself holds UTF-16 made by code page 936.
std::string HwndGetText(HWND hwnd);
void HwndSetText(HWND hwnd, std::string_view text);
// The same without the GBK step, for texts the user types that go on as typed.
std::wstring HwndGetWideText(HWND hwnd);
void HwndSetWideText(HWND hwnd, std::wstring_view text);

bool HwndIsVisible(HWND hwnd);
void HwndSetVisible(HWND hwnd, bool visible);

bool HwndIsEnabled(HWND hwnd);
void HwndSetEnabled(HWND hwnd, bool enabled);

bool ButtonIsChecked(HWND button);
void ButtonSetChecked(HWND button, bool checked);

}  // namespace ui
