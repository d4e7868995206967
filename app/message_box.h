#pragma once
#include <windows.h>

#include <string_view>

namespace app {

// Every message box of the program but the plain one of the other-sites window goes
// through here, so that they all get the program's look in one place.
int ShowSkinnedMessageBox(HWND owner, std::string_view text, std::string_view title, UINT style);

}  // namespace app
