// The engine drop-down list, engines.ini at start-up, the progress bar's place and
// Esc, in the real main window.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/engines_file.h"
#include "app/main_window.h"
#include "app/program_skin.h"
#include "app/whole_file.h"
#include "doctest.h"
#include "search/engines/engine_profiles.h"
#include "search/site_catalogue.h"
#include "search/text_encoding.h"
#include "text/gbk_text.h"
#include "skin/window/skin_window_entry.h"
#include "skin/window/skin_window_table.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/fixture_search_engine.h"
#include "tests/support/message_box_watcher.h"
#include "tests/support/message_pump.h"
#include "ui/control_state.h"

namespace {

// Answers every message box, so that a test never waits for a click; made before
// the window and ended after it.
struct AnsweredBoxes {
  testsupport::MessageBoxWatcher boxes;
};

// The main window over a private engines.ini, written first when the test gives its
// text, and the tests' search engine.
struct EngineUiFixture : AnsweredBoxes, apptest::MainWindowFixture {
  // AnsweredBoxes is the first base, and bases are built in that order and destroyed in reverse,
  // which is what keeps the watcher alive around the window. A path given here takes the place of
  // the fixture's own engines.ini; with neither argument the program finds no file.
  explicit EngineUiFixture(std::optional<std::string> enginesFileUtf8 = std::nullopt,
                           std::optional<std::string> enginesPath = std::nullopt)
      : MainWindowFixture(std::nullopt, apptest::QuietSeams(), {std::move(enginesFileUtf8), std::move(enginesPath)}) {}

  HWND EngineList() const { return Control("组合框1"); }

  // Names in the order of the list. A failed count is CB_ERR, which is negative, so the loop does
  // not run and the result is empty.
  std::vector<std::string> ListedNames() const {
    std::vector<std::string> names;
    const int count = static_cast<int>(SendMessageW(EngineList(), CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) names.push_back(apptest::ComboItemText(EngineList(), i));
    return names;
  }
  std::string SelectedName() const { return apptest::ComboSelectedText(EngineList()); }
  // Read from the disk at every call, so a test sees what the program has written by then. The
  // bytes stay UTF-8 and are compared with UTF-8 texts.
  std::string EnginesFileText() const {
    std::string text;
    app::ReadWholeFile(enginesFile, text);
    return text;
  }

  // A key reaching the focused control the way the program's message loop delivers it.
  void PressKey(WPARAM key) {
    // The key goes to whatever has the focus, so a test sets the focus first. IsDialogMessageW
    // handles keys such as Tab and Esc for the window; what it declines is translated and
    // dispatched. Pumping afterwards lets messages posted by the key take effect before the test
    // looks.
    MSG msg{GetFocus(), WM_KEYDOWN, key, 1, GetTickCount(), {}};
    if (!IsDialogMessageW(window->Window(), &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    testsupport::PumpPendingMessages();
  }
};

std::vector<std::string> NamesOf(const std::vector<search::EngineProfile>& profiles) {
  std::vector<std::string> names;
  for (const search::EngineProfile& profile : profiles) names.push_back(profile.name);
  return names;
}

// engines.ini is UTF-8, while the strings in this source and the names the program holds are GBK.
// Text meant for the file goes through here; names compared with the list or with state.engine do
// not.
std::string Utf8(const std::string& gbk) { return search::GbkToUtf8(gbk); }

using apptest::RectInWindow;

// Rectangles that merely touch do not overlap, because right and bottom edges lie outside: 0 to 10
// and 10 to 20 have nothing in common.
bool Overlap(const RECT& a, const RECT& b) {
  RECT both;
  return IntersectRect(&both, &a, &b) != FALSE;
}

// A profile of the tests' engine in the file's form.
std::string ProfileSection(const std::string& name) {
  return "[engine " + name + "]\n"
         "address = http://{site}/s?wd={keyword}&pn={offset}\n"
         "result = <a href=\"([^\"]+)\">([^<]+)</a>\n";
}

// Three pages of three results; the pages from the second on wait for `gate`.
testsupport::FixtureSite SecondPageHeld(HANDLE gate) {
  testsupport::FixtureSite site;
  site.pages = 3;
  site.results = [gate](int page) {
    // Pages count from 0 here, so the first is answered at once. The wait has a limit, so a gate
    // that is never opened delays the engine but does not hang it.
    if (page >= 1) WaitForSingleObject(gate, 20000);
    std::vector<testsupport::FixtureResult> results;
    // Page and row number make every link different, "00" to "22", so all nine results count as
    // separate rows.
    for (int r = 0; r < 3; ++r) results.push_back({"http://held.example/" + std::to_string(page) + std::to_string(r), "t"});
    return results;
  };
  return site;
}

// A search of one service whose pages from the second on wait for `gate`; true once
// the engine has been asked for the second page.
bool StartHeldSearch(EngineUiFixture& fixture, HANDLE gate) {
  // The caller opens the gate and waits for the jobs before the gate's handle is closed, since the
  // held reply waits on it.
  fixture.engine.SetSite(std::string(search::SiteHost(1)), SecondPageHeld(gate));
  ui::HwndSetText(fixture.Control("编辑框1"), "abc");
  ui::ButtonSetChecked(fixture.Control("选择框_百度"), true);
  fixture.window->StartSearch();
  // The second query means that page 1 has been dealt with and page 2 is being held, so the search
  // is surely still running when this returns true.
  return testsupport::PumpUntil([&] { return fixture.engine.Queries().size() == 2; });
}

// The classic engine's section of the built-ins' file, in force (not a comment), as
// the profile `name` whose addresses carry "&tag=<tag>": the tests' engine answers it.
std::string ClassicCopy(const std::string& name, const std::string& tag) {
  // The file of the built-ins carries its sections as comments. The lines from the classic header
  // to the next header are taken, and each loses its "; ".
  const std::string builtIns = search::DefaultEnginesFileText();
  const std::string header = Utf8(std::string("; [engine ") + search::kClassicEngineName + "]");
  const size_t start = builtIns.find(header);
  if (start == std::string::npos) return {};
  // If the classic section is the last, `end` is npos, and substr then takes everything to the end
  // of the text.
  const size_t end = builtIns.find("; [engine ", start + header.size());
  std::string section = "[engine " + Utf8(name) + "]\n";
  for (const std::string& line : text::SplitText(builtIns.substr(start, end - start), "\n")) {
    // Blank lines and the commented header are dropped, as the new header has already been written
    // with the new name.
    if (line.rfind("; ", 0) != 0 || line.rfind("; [", 0) == 0) continue;
    // With the tag "one", "; address = X" becomes "address = X&tag=one"; other lines just lose the
    // two characters in front.
    section += line.substr(2) + (line.rfind("; address", 0) == 0 ? "&tag=" + tag : "") + "\n";
  }
  return section;
}

// No queries at all gives false, so a search that asked nothing cannot pass. The tag is found as
// part of the address, so no tag may begin with another one: "one" would also match "&tag=one2".
bool AllAskedWith(const std::vector<testsupport::FixtureQuery>& queries, const std::string& tag) {
  if (queries.empty()) return false;
  for (const testsupport::FixtureQuery& query : queries) {
    if (query.target.find("&tag=" + tag) == std::string::npos) return false;
  }
  return true;
}

}  // namespace

TEST_CASE("the next search asks the engine chosen in the list; a running one keeps its engine") {
  // The two copies come after the default text and so stand last in the list. They differ in name
  // and tag, and the tag in a query tells which of them asked.
  EngineUiFixture fixture(search::DefaultEnginesFileText() + "\n" + ClassicCopy("本地一", "one") + "\n" +
                          ClassicCopy("本地二", "two"));
  // Problems in the file are reported after the window is up, so a box gets time to appear before
  // the test requires that there is none.
  testsupport::PumpFor(200);
  REQUIRE(fixture.boxes.Seen().empty());
  const std::vector<std::string> names = fixture.ListedNames();
  REQUIRE(names.size() >= 2);
  REQUIRE(names[names.size() - 2] == "本地一");
  SetFocus(fixture.EngineList());
  // Selects the entry just above 本地一, without a notification, so that the Down key makes the
  // choice as a user would. Of ten names, 7 is selected here, the key goes to 8, 本地一, and the next
  // one to 9, 本地二.
  SendMessageW(fixture.EngineList(), CB_SETCURSEL, names.size() - 3, 0);
  fixture.PressKey(VK_DOWN);
  REQUIRE(fixture.SelectedName() == "本地一");

  const ui::UniqueHandle gate(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  REQUIRE(StartHeldSearch(fixture, gate.Get()));
  // Chosen while the search runs: for the next one.
  SetFocus(fixture.EngineList());
  fixture.PressKey(VK_DOWN);
  REQUIRE(fixture.SelectedName() == "本地二");
  SetEvent(gate.Get());
  REQUIRE(fixture.state.jobs.WaitPumping(20000));
  // One request for each of the three pages: the new choice neither restarted the running search
  // nor added to it.
  CHECK(fixture.engine.Queries().size() == 3);
  CHECK(AllAskedWith(fixture.engine.Queries(), "one"));
  // Three pages of three results, all found with the engine the search began with.
  CHECK(ui::HwndGetText(fixture.Control("透明标签2")) == "资源数：9");

  // Queries pile up over both searches, so this count marks where those of the second begin.
  const size_t asked = fixture.engine.Queries().size();
  // The held site is replaced by a plain one, whose three rows make up the whole count of the
  // second search.
  fixture.engine.SetSite(std::string(search::SiteHost(1)), testsupport::FixtureSite{});
  fixture.window->StartSearch();
  REQUIRE(fixture.state.jobs.WaitPumping(20000));
  const std::vector<testsupport::FixtureQuery> queries = fixture.engine.Queries();
  CHECK(AllAskedWith({queries.begin() + static_cast<std::ptrdiff_t>(asked), queries.end()}, "two"));
  CHECK(ui::HwndGetText(fixture.Control("透明标签2")) == "资源数：3");
}

TEST_CASE("Esc in the main window stops the search, whichever of its controls has the focus") {
  // An edit box, the result list, the drop-down list, a button and a check box: kinds of control
  // that treat keys differently.
  for (const char* focused : {"编辑框1", "超级列表框1", "组合框1", "按钮1", "选择框_百度"}) {
    CAPTURE(focused);
    EngineUiFixture fixture;
    const ui::UniqueHandle gate(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    REQUIRE(StartHeldSearch(fixture, gate.Get()));

    SetFocus(fixture.Control(focused));
    // PressKey sends to the focused control, so a focus that did not move would test the wrong
    // one.
    REQUIRE(GetFocus() == fixture.Control(focused));
    // Esc is pressed while page 2 is held, and the gate opens afterwards, so that page is answered
    // to a search already stopped.
    fixture.PressKey(VK_ESCAPE);
    SetEvent(gate.Get());
    REQUIRE(fixture.state.jobs.WaitPumping(20000));
    CHECK(fixture.engine.Queries().size() == 2);  // no page asked for after Esc
    const std::string status = ui::HwndGetText(fixture.Control("透明标签2"));
    // Just the end of the label matters here; how many rows were kept is not this test's concern.
    CHECK(status.ends_with("已停止"));
    CHECK(fixture.window->Window() != nullptr);  // Esc closes nothing
  }
}

TEST_CASE("Esc in the open engine list closes the list; the next Esc stops the search") {
  EngineUiFixture fixture;
  const ui::UniqueHandle gate(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  REQUIRE(StartHeldSearch(fixture, gate.Get()));

  SetFocus(fixture.EngineList());
  SendMessageW(fixture.EngineList(), CB_SHOWDROPDOWN, TRUE, 0);
  REQUIRE(SendMessageW(fixture.EngineList(), CB_GETDROPPEDSTATE, 0, 0) != 0);
  fixture.PressKey(VK_ESCAPE);
  CHECK(SendMessageW(fixture.EngineList(), CB_GETDROPPEDSTATE, 0, 0) == 0);
  // The job cannot have ended by itself, because its page is still held. A count of 1 shows that
  // the first Esc went to the list alone.
  CHECK(fixture.state.jobs.RunningCount() == 1);

  fixture.PressKey(VK_ESCAPE);
  SetEvent(gate.Get());
  REQUIRE(fixture.state.jobs.WaitPumping(20000));
  CHECK(fixture.engine.Queries().size() == 2);
  const std::string status = ui::HwndGetText(fixture.Control("透明标签2"));
  CHECK(status.ends_with("已停止"));
}

TEST_CASE("the engine list holds the profiles' names in the window's font and Tab reaches it") {
  EngineUiFixture fixture;
  HWND list = fixture.EngineList();
  REQUIRE(list != nullptr);
  // Start-up has just written the default file, so the list must match what reading that text
  // gives.
  CHECK(fixture.ListedNames() == NamesOf(search::ReadEngineProfiles(search::DefaultEnginesFileText()).profiles));
  CHECK(fixture.SelectedName() == search::kClassicEngineName);
  CHECK(fixture.state.controls.engineList == list);

  char className[32] = {};
  GetClassNameA(list, className, sizeof(className));
  CHECK(std::string(className) == "ComboBox");
  const LONG_PTR style = GetWindowLongPtrW(list, GWL_STYLE);
  // The kind of a combo box is a value in the low two bits, not a flag: 1 simple, 2 drop-down, 3
  // drop-down list. Testing for a common bit would accept the other kinds too.
  CHECK((style & 3) == CBS_DROPDOWNLIST);
  CHECK((style & WS_TABSTOP) != 0);
  CHECK(ui::HwndIsVisible(list));

  for (const char* sibling : {"编辑框1", "按钮1", "选择框_百度", "透明标签3"}) {
    CAPTURE(sibling);
    CHECK(SendMessageW(list, WM_GETFONT, 0, 0) == SendMessageW(fixture.Control(sibling), WM_GETFONT, 0, 0));
  }
  // Equal handles alone prove little, since controls that were never given a font all answer 0.
  CHECK(SendMessageW(list, WM_GETFONT, 0, 0) != 0);

  // Taken over by the skin, as the window's other controls are.
  const skin::SkinWindowEntry* record = skin::SkinWindowOf(fixture.window->Window());
  REQUIRE(record != nullptr);
  bool skinned = false;
  for (const auto& entry : record->comboSkins) skinned = skinned || entry.hwnd == list;
  CHECK(skinned);

  // In the order of the screen: the keyword row, then the engine, then the sites.
  SetFocus(fixture.Control("按钮2"));
  fixture.PressKey(VK_TAB);
  CHECK(GetFocus() == list);
  fixture.PressKey(VK_TAB);
  CHECK(GetFocus() == fixture.Control("选择框_百度"));
}

TEST_CASE("the new controls lie in free space of the main window and move nothing") {
  EngineUiFixture fixture;
  HWND window = fixture.window->Window();
  RECT client;
  GetClientRect(window, &client);
  // The engine list, its neighbour 透明标签4 and the progress bar, each compared below with all other
  // children of the window, the other two included.
  const std::vector<HWND> added = {fixture.EngineList(), fixture.Control("透明标签4"), fixture.Control("进度条1")};
  for (HWND control : added) REQUIRE(control != nullptr);

  for (HWND control : added) {
    const RECT mine = RectInWindow(control, window);
    CAPTURE(mine.left);
    CAPTURE(mine.top);
    RECT inside;
    IntersectRect(&inside, &mine, &client);
    // The part inside the client area equals the whole control just when nothing of it sticks out.
    CHECK(EqualRect(&inside, &mine));
    // Walks the direct children whether they are visible or not, so the hidden progress bar is
    // held to the same rule and covers nothing once it is shown.
    for (HWND other = GetWindow(window, GW_CHILD); other; other = GetWindow(other, GW_HWNDNEXT)) {
      if (other == control) continue;
      char otherClass[64] = {};
      GetClassNameA(other, otherClass, sizeof(otherClass));
      CAPTURE(otherClass);
      CHECK_FALSE(Overlap(mine, RectInWindow(other, window)));
    }
  }
  // Dropped, the list opens downwards over the check boxes, as a drop-down does.
  SendMessageW(fixture.EngineList(), CB_SHOWDROPDOWN, TRUE, 0);
  CHECK(SendMessageW(fixture.EngineList(), CB_GETDROPPEDSTATE, 0, 0) != 0);
  // Closed again, so the fixture ends with the window as it was.
  SendMessageW(fixture.EngineList(), CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_CASE("the progress bar waits hidden and skinned for a search") {
  EngineUiFixture fixture;
  HWND bar = fixture.Control("进度条1");
  REQUIRE(bar != nullptr);
  CHECK(fixture.state.controls.progressBar == bar);
  char className[32] = {};
  GetClassNameA(bar, className, sizeof(className));
  CHECK(std::string(className) == PROGRESS_CLASSA);
  // No search has run yet, so the bar must exist, be known to the state and be skinned without
  // being seen.
  CHECK_FALSE(ui::HwndIsVisible(bar));
  const skin::SkinWindowEntry* record = skin::SkinWindowOf(fixture.window->Window());
  REQUIRE(record != nullptr);
  bool skinned = false;
  for (const auto& entry : record->progressSkins) skinned = skinned || entry.hwnd == bar;
  CHECK(skinned);
}

TEST_CASE("choosing an engine sets the next search's engine and writes [current]") {
  // The file has a comment of the user's and no [current], so the program starts on the classic
  // engine and has to add the choice to a text it must otherwise keep.
  const std::string file = "; my engines\n" + Utf8(ProfileSection("本地一") + ProfileSection("本地二"));
  EngineUiFixture fixture(file);
  REQUIRE(fixture.state.engine != nullptr);
  CHECK(fixture.state.engine->name == search::kClassicEngineName);
  const std::vector<std::string> names = fixture.ListedNames();
  REQUIRE(names.size() >= 2);
  CHECK(names[names.size() - 2] == "本地一");
  CHECK(names.back() == "本地二");

  // The user picks 本地一 with the keyboard, as a closed drop-down list allows.
  SetFocus(fixture.EngineList());
  // Placed one above 本地一 without a notification, so that it is the key which chooses it.
  SendMessageW(fixture.EngineList(), CB_SETCURSEL, names.size() - 3, 0);
  fixture.PressKey(VK_DOWN);
  CHECK(fixture.SelectedName() == "本地一");
  REQUIRE(fixture.state.engine != nullptr);
  // The state changes at once, while the file waits for the focus to leave the list.
  CHECK(fixture.state.engine->name == "本地一");
  // Written once the choice ends: the focus leaves the list.
  SetFocus(fixture.Control("编辑框1"));
  testsupport::PumpPendingMessages();
  // The whole text is compared, so a lost comment or a reordered section would fail as well as a
  // wrong name.
  CHECK(fixture.EnginesFileText() == search::WithCurrentEngine(file, "本地一"));
  CHECK(search::ReadEngineProfiles(fixture.EnginesFileText()).current == "本地一");

  // The file changed behind the program's back keeps the change: the choice goes
  // into the file as it is now.
  const std::string edited = fixture.EnginesFileText() + Utf8(ProfileSection("本地三"));
  // 本地三 is added while the program runs. It is not in the list, so writing from what was read at
  // start-up would lose it.
  app::WriteWholeFile(fixture.enginesFile, edited);
  SetFocus(fixture.EngineList());
  fixture.PressKey(VK_DOWN);
  CHECK(fixture.state.engine->name == "本地二");
  SetFocus(fixture.Control("编辑框1"));
  testsupport::PumpPendingMessages();
  CHECK(fixture.EnginesFileText() == search::WithCurrentEngine(edited, "本地二"));
}

TEST_CASE("the chosen engine is the current one when the program starts again") {
  // Made before the fixture and so removed after it; the window has its file for as long as it
  // lives.
  testsupport::TempDirectory directory;
  const std::string path = directory.File("engines.ini");
  app::WriteWholeFile(path, search::WithCurrentEngine(Utf8(ProfileSection("本地一")), "本地一"));
  EngineUiFixture fixture(std::nullopt, path);
  CHECK(fixture.SelectedName() == "本地一");
  REQUIRE(fixture.state.engine != nullptr);
  CHECK(fixture.state.engine->name == "本地一");
}

TEST_CASE("a missing engines.ini is written with the built-in profiles, and a failed write is no error") {
  SUBCASE("written") {
    EngineUiFixture fixture;
    testsupport::PumpFor(200);
    // The file must hold the default text byte for byte, not merely list the same engines.
    CHECK(fixture.EnginesFileText() == search::DefaultEnginesFileText());
    CHECK(fixture.boxes.Seen().empty());
    CHECK(fixture.state.engine->name == search::kClassicEngineName);
  }
  SUBCASE("a folder that does not exist") {
    testsupport::TempDirectory directory;
    // The folder "gone" is never made, so the file can be neither read nor written. The program
    // must then work from its built-in profiles and say nothing.
    EngineUiFixture fixture(std::nullopt, directory.File("gone") + "\\engines.ini");
    testsupport::PumpFor(200);
    CHECK(fixture.boxes.Seen().empty());
    CHECK(fixture.window->Window() != nullptr);
    CHECK(fixture.ListedNames() == NamesOf(search::BuiltInEngineProfiles()));
    CHECK(fixture.state.engine->name == search::kClassicEngineName);
  }
}

TEST_CASE("an unknown current engine falls back to the classic one") {
  EngineUiFixture fixture(Utf8("[current]\nengine = 没有这个引擎\n"));
  CHECK(fixture.SelectedName() == search::kClassicEngineName);
  REQUIRE(fixture.state.engine != nullptr);
  CHECK(fixture.state.engine->name == search::kClassicEngineName);
  // The address is compared too, so a profile that had just the classic name would not pass.
  CHECK(fixture.state.engine->address == search::ClassicEngineProfile().address);
}

TEST_CASE("a broken engines.ini shows one message box naming the file and lines; the rest works") {
  const std::string file = Utf8(ProfileSection("好引擎") +
                                "[engine 坏引擎]\n"          // line 4: no address
                                "result = x\n"
                                "这一行不是键值\n");         // line 6
  EngineUiFixture fixture(file);
  const testsupport::MessageBoxWatcher& watcher = fixture.boxes;
  // Not while the window is being made: once it is up.
  CHECK(watcher.Seen().empty());
  testsupport::PumpUntil([&] { return !watcher.Seen().empty(); });
  // Pumping goes on after the first box so that a second one would have time to show up; a count
  // of 1 then means there was just one.
  testsupport::PumpFor(300);
  const search::EngineChoice expected = search::ReadEngineProfiles(file);
  REQUIRE_FALSE(expected.problems.empty());
  REQUIRE(watcher.Seen().size() == 1);
  const testsupport::SeenMessageBox box = watcher.Seen()[0];  // Seen() hands a copy
  CHECK(box.skinned);
  CHECK(box.text.find(fixture.enginesFile) != std::string::npos);
  for (const search::ProfileProblem& problem : expected.problems) {
    CAPTURE(problem.line);
    // Numbers and reasons come from reading the same text directly, so the box must give every
    // problem found there, as "第 6 行：" and its reason.
    CHECK(box.text.find("第 " + std::to_string(problem.line) + " 行：" + problem.reason) != std::string::npos);
  }
  // The 6 is written out here, so a mistake in counting lines that the reader and the box had in
  // common would still be noticed.
  CHECK(box.text.find("第 6 行") != std::string::npos);

  // The good profile is there to choose; the file is left as the user wrote it.
  CHECK(fixture.ListedNames() == NamesOf(expected.profiles));
  bool goodListed = false;
  for (const std::string& name : fixture.ListedNames()) goodListed = goodListed || name == "好引擎";
  CHECK(goodListed);
  // Nothing was chosen, so the program had no cause to write, and the faulty lines must still be
  // there for the user to mend.
  CHECK(fixture.EnginesFileText() == file);
  CHECK(fixture.state.engine->name == search::kClassicEngineName);
}

TEST_CASE("the problems message names the file, then each line and reason") {
  const std::string message =
      app::EngineProblemsMessage("engines.ini", {{3, "缺少 address"}, {12, "无法识别的行"}});
  // rfind from position 0 matches at the very start alone, so the file's name and the space after
  // it must open the message.
  CHECK(message.rfind("engines.ini ", 0) == 0);
  const size_t first = message.find("第 3 行：缺少 address");
  const size_t second = message.find("第 12 行：无法识别的行");
  CHECK(first != std::string::npos);
  // Needed before the order is compared: a missing second line gives npos, the largest value, and
  // would count as coming after the first.
  CHECK(second != std::string::npos);
  CHECK(first < second);
}
