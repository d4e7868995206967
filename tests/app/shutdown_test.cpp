#include "app/program.h"
#include "app/program_skin.h"
#include "doctest.h"
#include "tests/app/main_window_fixture.h"

namespace {

// The program itself in a second process: every site and one extra host ticked and
// a search started against the fixture engine given as the first argument.
int SearchingProgram(const std::vector<std::string>& args) {
  const app::ProgramSkin skin;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  search::SearchState state;
  state.engineHost = args.at(0);
  app::MainWindow window(state);
  if (!window.Create()) return 3;
  ui::HwndSetText(window.Control("编辑框1"), "keyword");
  for (HWND box : state.siteCheckBoxes) ui::ButtonSetChecked(box, true);
  ui::ButtonSetChecked(window.Control("选择框1"), true);
  window.StartSearch();
  return app::RunMainWindowLoop(window, state);
}
// StartChild finds the function by this name, so the two strings must stay the same.
const testsupport::ChildRegistration searchingProgram("searching-program", SearchingProgram);

struct WindowSearch {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK MatchProgramWindow(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  wchar_t title[32] = {};
  GetWindowTextW(hwnd, title, 32);
  if (pid == search->pid && std::wstring(title) == L"Tarnwick") search->found = hwnd;
  return search->found == nullptr;
}

HWND FindProgramWindow(DWORD processId) {
  WindowSearch search{processId, nullptr};
  EnumWindows(MatchProgramWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

TEST_CASE("closing the main window during a search ends the process with code 0") {
  struct Case {
    const char* what;
    bool holdAnswers;   // every worker stuck fetching its first page
    int pagesPerSite;   // many pages: one worker pages under the lock, the rest wait for it
    size_t queriesBeforeClose;
  };
  const Case cases[] = {
      {"workers fetching", true, 1, 23},
      {"workers paging and waiting for the lock", false, 100000, 40},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    testsupport::FixtureSearchEngine engine;
    testsupport::TempDirectory directory;
    app::WriteWholeFile(directory.File("url.txt"), "extra.example");
    for (const auto& site : search::SiteCatalogue())
      engine.SetSite(site.host, {.pages = c.pagesPerSite, .resultsPerPage = 2, .failure = {}, .results = {}, .delayMs = 5});
    if (c.holdAnswers) engine.Hold();

    ui::UniqueHandle process = testsupport::StartChild("searching-program", {engine.Host()}, directory.Path());
    REQUIRE(process);
    REQUIRE(testsupport::PumpUntil([&] { return engine.Queries().size() >= c.queriesBeforeClose; }, 20000));
    HWND window = FindProgramWindow(GetProcessId(process.Get()));
    REQUIRE(window != nullptr);

    const ULONGLONG closedAt = GetTickCount64();
    PostMessageW(window, WM_CLOSE, 0, 0);
    REQUIRE(WaitForSingleObject(process.Get(), 10000) == WAIT_OBJECT_0);
    MESSAGE(what << ": the process ended " << (GetTickCount64() - closedAt) << " ms after the close");
    DWORD exitCode = 99;
    GetExitCodeProcess(process.Get(), &exitCode);
    CHECK(exitCode == 0);
    engine.Release();
  }
}

TEST_CASE("closing the main window with no search running deletes the lock") {
  apptest::MainWindowFixture fixture;
  REQUIRE(fixture.state.locks.Count() == 1);
  DestroyWindow(fixture.window->Window());
  CHECK(fixture.state.locks.Count() == 0);
  CHECK(fixture.state.searchLock == nullptr);
}
