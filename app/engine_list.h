#pragma once
// The main window's drop-down list of engine profiles: item i is profile i of the
// choice it was filled from.
#include <windows.h>

#include "search/engines/engine_profiles.h"

namespace app {

// Lists the profiles' names in the choice's order and selects the current one (the
// classic engine when the current one is not listed).
void FillEngineList(HWND list, const search::EngineChoice& choice);

// The profile of the chosen item; null when none is chosen.
const search::EngineProfile* ChosenEngine(HWND list, const search::EngineChoice& choice);

}  // namespace app
