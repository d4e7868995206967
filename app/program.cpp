#include "app/program.h"

#include <windows.h>
#include <commctrl.h>

#include "app/main_window.h"
#include "app/program_skin.h"

namespace app {

int RunProgram(const ProgramOptions& options) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);

  const ProgramSkin skin;
  search::SearchState state;
  state.engineHost = options.engineHost;
  MainWindow window(state);
  if (!window.Create()) return 1;
  return RunMainWindowLoop(window, state);
}

int RunMainWindowLoop(MainWindow& window, search::SearchState& state) {
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (window.Window() && IsDialogMessageW(window.Window(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  const int exitCode = static_cast<int>(msg.wParam);
  // Searches that did not end while the window closed are still fetching or waiting
  // for the lock. End the process under them rather than free what they use.
  if (state.jobs.RunningCount() > 0) ExitProcess(static_cast<UINT>(exitCode));
  return exitCode;
}

}  // namespace app
