#include "app/working_set.h"

#include <windows.h>
#include <psapi.h>

namespace app {

// Emptied in-process: no helper program is written anywhere or started.
bool TrimWorkingSet() { return EmptyWorkingSet(GetCurrentProcess()) != FALSE; }

}  // namespace app
