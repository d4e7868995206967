#pragma once
#include <windows.h>

#include <string_view>

namespace app {

// Every message box of the program but the plain one of the other-sites window goes
// through here, so that they all get the program's look in one place.
// Returns the answer as the skin gives it (0 OK, 1 Cancel, ... 5 Yes, 6 No; -1 for no box).
int ShowSkinnedMessageBox(HWND owner, std::string_view text, std::string_view title, UINT style);

}  // namespace app
