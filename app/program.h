#pragma once
#include <string>

#include "search/query_address.h"
#include "search/search_state.h"

namespace app {

struct ProgramOptions {
  std::string engineHost;  // empty: each engine's own host
};

class MainWindow;

// Start-up, the main window's message loop and shutdown; returns the exit code.
int RunProgram(const ProgramOptions& options = {});

// The message loop of a created main window until it is closed, then shutdown.
int RunMainWindowLoop(MainWindow& window, search::SearchState& state);

}  // namespace app
