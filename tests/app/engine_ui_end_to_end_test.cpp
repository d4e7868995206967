// A built-in engine chosen through engines.ini or through the drop-down list, and a
// search in the real main window against a local engine serving that engine's pages.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/program_skin.h"
#include "app/whole_file.h"
#include "doctest.h"
#include "search/engines/engine_profiles.h"
#include "search/site_catalogue.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/built_in_engine.h"
#include "tests/support/child_process.h"
#include "tests/support/engine_pages.h"
#include "tests/support/local_http_server.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/message_pump.h"
#include "ui/control_state.h"
#include "ui/list_view.h"

namespace {

using testsupport::EnginePageRow;
using testsupport::EnginePageState;

// The main window over a private engines.ini and a local engine that answers as the
// built-in profile `engineName` expects its engine to.
struct BuiltInEngineFixture {
  // The handler uses the member `profile` through `this`, which works because `profile` is
  // declared, and so bound, before `server`.
  BuiltInEngineFixture(const std::string& engineName, std::optional<std::string> enginesFileUtf8,
                       testsupport::EngineScript script)
      : profile(testsupport::BuiltInEngine(engineName)),
        server([this, script](const testsupport::HttpRequestRecord& request) {
          return testsupport::AnswerEngineRequest(profile, request, script);
        }) {
    // Written before the window is made, since the window takes its engine from the file at
    // start-up. Without a text there is no file, and the program starts as on its first run.
    if (enginesFileUtf8) app::WriteWholeFile(directory.File("engines.ini"), *enginesFileUtf8);
    state.engineHost = server.HostAndPort();
    window = apptest::CreateTestMainWindow(state, directory.File("url.txt"), directory.File("engines.ini"));
  }
  // The window goes first, and the messages it leaves behind are pumped while the skin, the box
  // watcher and the state still exist.
  ~BuiltInEngineFixture() {
    window.reset();
    testsupport::PumpPendingMessages();
  }

  HWND Control(const char* name) const { return window->Control(name); }
  std::string SelectedName() const { return apptest::ComboSelectedText(Control("组合框1")); }
  // Arrow keys through the closed list, as a user picks with the keyboard.
  bool ChooseWithKeyboard(const std::string& name) {
    HWND list = Control("组合框1");
    SetFocus(list);
    // CB_SETCURSEL moves the selection without notifying the window, so it is the arrow keys after
    // it that make the choice. The engine wanted must therefore stand below the first entry.
    SendMessageW(list, CB_SETCURSEL, 0, 0);
    const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    // One key for each entry at most, so a name that is not in the list ends the loop and gives
    // false.
    for (int i = 0; i < count && SelectedName() != name; ++i) {
      MSG msg{list, WM_KEYDOWN, VK_DOWN, 1, GetTickCount(), {}};
      // The dialog handling gets the key first, and the control directly only if that declines it.
      if (!IsDialogMessageW(window->Window(), &msg)) DispatchMessageW(&msg);
      testsupport::PumpPendingMessages();
    }
    return SelectedName() == name;
  }
  // 百度网盘 alone, the keyword 电影, and the jobs waited for.
  bool SearchFirstSite() {
    ui::HwndSetText(Control("编辑框1"), "电影");
    ui::ButtonSetChecked(Control("选择框_百度"), true);
    window->StartSearch();
    // Waits for the jobs while messages are pumped; false means they did not end within the limit.
    return state.jobs.WaitPumping(60000);
  }
  std::vector<EnginePageRow> Rows() const {
    std::vector<EnginePageRow> rows;
    HWND list = Control("超级列表框1");
    // Column 0 holds the row's number, so title and link are read from columns 1 and 2.
    for (int r = 0; r < ui::ListRowCount(list); ++r)
      rows.push_back({ui::ListGetCell(list, r, 1), ui::ListGetCell(list, r, 2)});
    return rows;
  }

  // Members are destroyed from the last to the first, so their order matters: the skin and the
  // watcher outlive the window, the server's profile outlives the server, and the directory
  // outlives whatever uses engines.ini.
  app::ProgramSkin skin;
  // Answers every message box, so that a test never waits for a click.
  testsupport::MessageBoxWatcher boxes;
  const search::EngineProfile& profile;
  testsupport::LocalHttpServer server;
  testsupport::TempDirectory directory;
  search::SearchState state;
  std::unique_ptr<app::MainWindow> window;
};

// The last page has its own state: 2 pages are Results then LastPage, and 1 page is LastPage
// alone.
std::vector<EnginePageRow> ExpectedRows(const std::string& engine, int pages) {
  const std::string site(search::SiteHost(1));
  std::vector<EnginePageRow> rows;
  for (int page = 1; page <= pages; ++page) {
    const EnginePageState state = page < pages ? EnginePageState::Results : EnginePageState::LastPage;
    for (EnginePageRow& row : testsupport::EnginePageRows(engine, state, site, page)) rows.push_back(std::move(row));
  }
  return rows;
}

// The sizes are required to match before the loop, which indexes both lists by the same number.
// Title and link are checked apart, so a failure tells which one differs.
void CheckRows(const std::vector<EnginePageRow>& seen, const std::vector<EnginePageRow>& expected) {
  REQUIRE_FALSE(expected.empty());
  REQUIRE(seen.size() == expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    CAPTURE(i);
    CHECK(seen[i].title == expected[i].title);
    CHECK(seen[i].link == expected[i].link);
  }
}

}  // namespace

TEST_CASE("a built-in engine named in engines.ini is the one the search asks") {
  for (const std::string& engine : testsupport::EnginePageNames()) {
    CAPTURE(engine);
    const std::string file = search::WithCurrentEngine(search::DefaultEnginesFileText(), engine);
    BuiltInEngineFixture fixture(engine, file, {.pages = 2});
    // Checked before the search, so it is the start-up that must have picked the engine named in
    // the file.
    CHECK(fixture.SelectedName() == engine);
    REQUIRE(fixture.SearchFirstSite());
    // A box here would mean that the program found problems in the file WithCurrentEngine made
    // from the defaults.
    CHECK(fixture.boxes.Seen().empty());
    const std::vector<EnginePageRow> expected = ExpectedRows(engine, 2);
    CheckRows(fixture.Rows(), expected);
    CHECK(ui::HwndGetText(fixture.Control("透明标签2")) == "资源数：" + std::to_string(expected.size()));
  }
}

TEST_CASE("a built-in engine chosen in the drop-down list is the one the next search asks") {
  for (const std::string& engine : testsupport::EnginePageNames()) {
    CAPTURE(engine);
    BuiltInEngineFixture fixture(engine, std::nullopt, {.pages = 1});
    // Starting from the classic engine shows that the search below owes its engine to the keyboard
    // choice.
    REQUIRE(fixture.SelectedName() == search::kClassicEngineName);
    REQUIRE(fixture.ChooseWithKeyboard(engine));
    REQUIRE(fixture.SearchFirstSite());
    CheckRows(fixture.Rows(), ExpectedRows(engine, 1));
    // And it is the engine the program starts with next time.
    std::string file;
    // There was no engines.ini when the window was made, so the choice read here was written by
    // the program itself.
    app::ReadWholeFile(fixture.directory.File("engines.ini"), file);
    CHECK(search::ReadEngineProfiles(file).current == engine);
  }
}
