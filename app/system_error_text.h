#pragma once
#include <windows.h>

#include <string>

namespace app {

// The system's own words for an error code, in the user's language (GBK); the code
// itself when the system has none.
std::string SystemErrorText(DWORD code);

}  // namespace app
