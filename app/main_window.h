#pragma once
// The main window: keyword box and search button, the site check boxes, the status
// line, the filter box and the two result lists.
#include <memory>
#include <string>
#include <vector>

#include "app/engines_file.h"
#include "app/file_path.h"
#include "app/form.h"
#include "app/link_checks.h"
#include "app/result_list_actions.h"
#include "regex/regex_object.h"
#include "search/engines/engine_profiles.h"
#include "search/search_state.h"

namespace app {

struct MainWindowOptions {
  // Post WM_QUIT when the window is gone (the program); tests keep their loop.
  bool quitOnClose = true;
  // How long closing waits for running searches before the process ends under them.
  DWORD shutdownWaitMs = 500;
  // Where "url.txt" is read from and written to.
  FilePath urlFilePath = L"url.txt";
  // Where the engine profiles are read from and the chosen engine is written to.
  FilePath enginesFilePath = search::kEnginesFileName;
  // How the result lists open links and ask where to export.
  ResultListSeams resultSeams;
  // The link checks; their files' paths left empty stand beside url.txt (the verdicts)
  // and beside engines.ini (checks.ini, settings.ini).
  LinkChecksOptions linkChecks = {};
  FilePath settingsFilePath = {};
  // 检查链接 when settings.ini does not say.
  bool checkLinksByDefault = true;
};

class MainWindow {
 public:
  MainWindow(search::SearchState& state, MainWindowOptions options = {});
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  bool Create();
  HWND Window() const { return form_.Window(); }
  HWND Control(std::string_view name) const { return form_.Control(name); }

  // The search button and Enter in the keyword box; returns the job texts started.
  std::vector<std::string> StartSearch();
  void ToggleAllSites();
  // A command of the result lists' menu on `list` (超级列表框1 or 超级列表框2).
  void RunResultCommand(HWND list, ResultCommand command) { resultActions_.Run(Window(), list, command); }

 private:
  void OnCreated();
  void OnDestroying();
  void OnOtherSitesClicked();
  void OnResultListNotify(NMHDR& notification);
  void LoadEngines();
  void ShowEngineProblems();
  void OnEngineChosen();
  void OnEngineChoiceEnded();
  void ShowAbout();
  void ShowCheckProblems();
  void OnCheckLinksClicked();
  void OnHideDeadClicked();
  void OnFilterClicked();

  search::SearchState& state_;
  MainWindowOptions options_;
  ResultListActions resultActions_;
  // The profiles of engines.ini, in the drop-down list's order.
  app::LoadedEngines engines_;
  // The engine the file names as current, as far as this window knows: a choice that
  // ends on another one is written.
  std::string writtenEngine_;
  // A regular expression held for the window's life. With none left in the process
  // the platform unloads its engine after a search; the workers of the next search
  // then loaded it again all at once, each registering its type library (some 300
  // registry writes a worker) just when the first rows were due.
  regex::RegexObject regexEngine_;
  LinkChecks linkChecks_;
  Form form_;
};

}  // namespace app
