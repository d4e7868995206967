#pragma once
// The real main window on the test's display, with its shared state, a private
// working directory for url.txt and engines.ini, and a fixture search engine on 127.0.0.1.
#include <windows.h>
#include <commctrl.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/program_skin.h"
#include "app/whole_file.h"
#include "tests/support/child_process.h"
#include "tests/support/fixture_search_engine.h"
#include "tests/support/message_pump.h"
#include "ui/control_state.h"
#include "ui/list_view.h"
#include "text/wide_text.h"

namespace apptest {

using Row = std::vector<std::string>;

// A link is never opened and the export dialog is never shown.
inline app::ResultListSeams QuietSeams() {
  return {.openLink = [](const std::string&) {}, .askExportPath = [](HWND) { return app::FilePath(); }};
}

// The main window as the tests make it, over `state` and the given files: it does
// not end the message loop when closed and waits long for its threads then.
inline std::unique_ptr<app::MainWindow> CreateTestMainWindow(search::SearchState& state,
                                                             const std::string& urlFile,
                                                             const std::string& enginesFile,
                                                             app::ResultListSeams seams = QuietSeams()) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES |
                                                      ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  auto window = std::make_unique<app::MainWindow>(
      state, app::MainWindowOptions{.quitOnClose = false,
                                    .shutdownWaitMs = 5000,
                                    .urlFilePath = urlFile,
                                    .enginesFilePath = enginesFile,
                                    .resultSeams = std::move(seams),
                                    // Rows are checked only where a test asks, and never
                                    // beyond this machine.
                                    .linkChecks = {.hosts = {{"", "127.0.0.1:9"}}},
                                    .checkLinksByDefault = false});
  window->Create();
  return window;
}

// `control`'s rectangle in the client coordinates of `window`.
inline RECT RectInWindow(HWND control, HWND window) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The text of a drop-down list's item `index`.
inline std::string ComboItemText(HWND list, int index) {
  wchar_t text[256] = {};
  SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text::GbkFromWide(text);
}

// The text of a drop-down list's chosen item; empty when none is chosen.
inline std::string ComboSelectedText(HWND list) {
  const int index = static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0));
  return index < 0 ? std::string() : ComboItemText(list, index);
}

class MainWindowFixture {
 public:
  // The window's engines.ini: the one in `directory` unless a path is given, first
  // written with the given text (UTF-8, as a user's editor saves it).
  struct EnginesFile {
    std::optional<std::string> contentUtf8;
    std::optional<std::string> path;
  };

  explicit MainWindowFixture(std::optional<std::string> urlFileContent = std::nullopt,
                             app::ResultListSeams seams = QuietSeams(), EnginesFile engines = {})
      : enginesFile(engines.path.value_or(directory.File("engines.ini"))) {
    if (urlFileContent) app::WriteWholeFile(UrlFile(), *urlFileContent);
    if (engines.contentUtf8) app::WriteWholeFile(enginesFile, *engines.contentUtf8);
    state.engineHost = engine.Host();
    window = CreateTestMainWindow(state, UrlFile(), enginesFile, std::move(seams));
  }
  ~MainWindowFixture() {
    // A check that failed while the engine held its answers must not leave the
    // search threads waiting for them while the window waits for the threads.
    engine.Release();
    window.reset();
    testsupport::PumpPendingMessages();
  }

  std::string UrlFile() const { return directory.File("url.txt"); }
  HWND Control(const char* name) const { return window->Control(name); }
  void SetText(const char* name, const std::string& text) { ui::HwndSetText(Control(name), text); }
  std::string Text(const char* name) const { return ui::HwndGetText(Control(name)); }
  void Tick(const char* name, bool checked = true) { ui::ButtonSetChecked(Control(name), checked); }
  bool Ticked(const char* name) const { return ui::ButtonIsChecked(Control(name)); }

  // Types `keyword`, ticks `boxes`, presses 给我搜 and waits for every job to end;
  // false when they did not end in time.
  bool SearchAndFinish(const std::string& keyword, std::initializer_list<const char*> boxes) {
    SetText("编辑框1", keyword);
    for (const char* box : boxes) Tick(box);
    window->StartSearch();
    return FinishJobs();
  }

  // Waits, keeping this window's messages flowing, until every job has ended.
  bool FinishJobs(DWORD timeoutMs = 20000) { return state.jobs.WaitPumping(timeoutMs); }

  std::vector<Row> Rows(const char* listName) const {
    std::vector<Row> rows;
    HWND list = Control(listName);
    for (int r = 0; r < ui::ListRowCount(list); ++r)
      rows.push_back({ui::ListGetCell(list, r, 0), ui::ListGetCell(list, r, 1), ui::ListGetCell(list, r, 2)});
    return rows;
  }
  void AddResultRow(const Row& row) {
    HWND list = Control("超级列表框1");
    const int at = ui::ListAppendRow(list);
    for (int c = 0; c < 3; ++c) ui::ListSetCell(list, at, c, row[c]);
  }

  app::ProgramSkin skin;
  testsupport::FixtureSearchEngine engine;
  testsupport::TempDirectory directory;
  std::string enginesFile;
  search::SearchState state;
  std::unique_ptr<app::MainWindow> window;
};

}  // namespace apptest
