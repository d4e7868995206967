#pragma once

namespace app {

// Hands this process's pages back to the system while the program sits in the
// background (called when the application is deactivated). Returns whether the
// system took the request.
bool TrimWorkingSet();

}  // namespace app
