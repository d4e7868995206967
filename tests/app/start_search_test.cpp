#include "doctest.h"
#include "search/site_catalogue.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/message_box_watcher.h"

using apptest::MainWindowFixture;

namespace {

// Runs a whole search with only 其他 ticked, in a fixture of its own, and returns the job names. The
// jobs are finished before the fixture goes away.
std::vector<std::string> ExtraJobs(const std::string& otherSites) {
  MainWindowFixture fixture;
  fixture.state.otherSitesText = otherSites;
  fixture.SetText("编辑框1", "x");
  fixture.Tick("选择框1");
  auto jobs = fixture.window->StartSearch();
  fixture.FinishJobs();
  return jobs;
}

}  // namespace

TEST_CASE("an empty keyword clears the list, prompts and starts nothing") {
  MainWindowFixture fixture;
  // Without an old row, a list that was never cleared would look the same as a cleared one.
  fixture.AddResultRow({"1", "old", "http://old"});
  fixture.Tick("选择框_百度");
  // Has to be watching before the search starts, since the prompt comes up during StartSearch.
  testsupport::MessageBoxWatcher watcher;
  const auto jobs = fixture.window->StartSearch();
  CHECK(jobs.empty());
  CHECK(fixture.Rows("超级列表框1").empty());
  REQUIRE(watcher.Seen().size() == 1);
  CHECK(watcher.Seen()[0].title == "提示");
  CHECK(watcher.Seen()[0].text == "请输入关键字！");
  CHECK(watcher.Seen()[0].skinned);
  CHECK(fixture.engine.Queries().empty());
}

TEST_CASE("Enter in the keyword box behaves as the search button") {
  MainWindowFixture fixture;
  fixture.AddResultRow({"1", "old", "http://old"});
  testsupport::MessageBoxWatcher watcher;
  SendMessageW(fixture.Control("编辑框1"), WM_KEYDOWN, VK_RETURN, 0);
  CHECK(fixture.Rows("超级列表框1").empty());
  REQUIRE(watcher.Seen().size() == 1);
  CHECK(watcher.Seen()[0].text == "请输入关键字！");

  fixture.SetText("编辑框1", "abc");
  fixture.Tick("选择框_CSDN");
  SendMessageW(fixture.Control("编辑框1"), WM_KEYDOWN, VK_RETURN, 0);
  REQUIRE(fixture.FinishJobs());
  REQUIRE(fixture.engine.Queries().size() == 1);
  CHECK(fixture.engine.Queries()[0].site == "download.csdn.net");
  CHECK(watcher.Seen().size() == 1);
}

TEST_CASE("nothing ticked clears the list and does nothing else") {
  MainWindowFixture fixture;
  fixture.AddResultRow({"1", "old", "http://old"});
  fixture.SetText("编辑框1", "abc");
  testsupport::MessageBoxWatcher watcher;
  CHECK(fixture.window->StartSearch().empty());
  CHECK(fixture.Rows("超级列表框1").empty());
  // Gives a message box that comes late time to show up before the check.
  testsupport::PumpFor(100);
  CHECK(watcher.Seen().empty());
}

TEST_CASE("only 其他 keeps the counter and the filter controls as they were") {
  MainWindowFixture fixture;
  fixture.state.otherSitesText = "a.example;b.example";
  // Any value but 0 would do: it shows that the counter is not reset, and the first new row must
  // then be number 8.
  fixture.state.resultCounter = 7;
  fixture.SetText("编辑框1", "abc");
  fixture.Tick("选择框1");
  fixture.engine.Hold();  // the jobs must not end (and restore the controls) before we look
  const auto jobs = fixture.window->StartSearch();
  // Extra hosts are numbered from 24 even when no built-in site is ticked.
  CHECK(jobs == std::vector<std::string>{"24.N.*a.example", "25.N.*b.example"});
  CHECK(fixture.state.resultCounter == 7);
  CHECK(ui::HwndIsEnabled(fixture.Control("编辑框2")));
  CHECK(ui::HwndIsVisible(fixture.Control("超级按钮1")));
  fixture.engine.Release();
  REQUIRE(fixture.FinishJobs());
  // Numbering goes on from the previous search.
  CHECK(fixture.Rows("超级列表框1").front()[0] == "8");
}

TEST_CASE("extra hosts become jobs 24, 25, ... by the splitting rule") {
  struct Case { const char* otherSites; std::vector<std::string> jobs; };
  // Only the semicolon splits. In "a;;b" the empty middle part still becomes a job and takes
  // number 25, so b gets 26. Nothing follows the last semicolon of "a;", so it adds no job, and an
  // empty text gives none. Spaces and line breaks stay part of the host.
  const Case cases[] = {
      {"a;;b", {"24.N.*a", "25.N.*", "26.N.*b"}},
      {"a;", {"24.N.*a"}},
      {"", {}},
      {"   ", {"24.N.*   "}},
      {"a\r\nb", {"24.N.*a\r\nb"}},
  };
  for (const Case& c : cases) {
    CAPTURE(c.otherSites);
    CHECK(ExtraJobs(c.otherSites) == c.jobs);
  }
}

TEST_CASE("all 22 sites and two extra hosts start 24 jobs, built-in ones first") {
  MainWindowFixture fixture;
  fixture.state.otherSitesText = "one.example;two.example";
  fixture.SetText("编辑框1", "abc");
  // A value that cannot be mistaken for the reset one, so the check for 0 below means something.
  fixture.state.resultCounter = 99;
  for (HWND box : fixture.state.siteCheckBoxes) ui::ButtonSetChecked(box, true);
  fixture.Tick("选择框1");
  fixture.engine.Hold();
  const auto jobs = fixture.window->StartSearch();
  REQUIRE(jobs.size() == 24);
  for (int i = 1; i <= 22; ++i) CHECK(jobs[i - 1] == std::to_string(i) + ".N.*");
  // Built-in jobs end at 22 and extra ones start at 24, so no job is numbered 23, although the
  // positions in the list run on.
  CHECK(jobs[22] == "24.N.*one.example");
  CHECK(jobs[23] == "25.N.*two.example");
  // Built-in jobs reset the counter and take the filter away while they run.
  CHECK(fixture.state.resultCounter == 0);
  CHECK_FALSE(ui::HwndIsEnabled(fixture.Control("编辑框2")));
  CHECK_FALSE(ui::HwndIsVisible(fixture.Control("超级按钮1")));
  fixture.engine.Release();
  REQUIRE(fixture.FinishJobs());
  // One query for each job: a site that was not set up answers with a single page of three
  // results, which gives the 72 rows below.
  CHECK(fixture.engine.Queries().size() == 24);
  CHECK(ui::HwndIsEnabled(fixture.Control("编辑框2")));
  CHECK(ui::HwndIsVisible(fixture.Control("超级按钮1")));
  CHECK(fixture.Rows("超级列表框1").size() == 24 * 3);
}
