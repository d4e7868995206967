#include <string>

#include "doctest.h"
#include "tests/app/main_window_fixture.h"
#include "text/wide_text.h"

using apptest::MainWindowFixture;

TEST_CASE("the keyword reaches the engine as typed, also characters GBK cannot hold") {
  struct Case {
    const char* what;
    const wchar_t* typed;
  };
  const Case cases[] = {
      {"Chinese", L"电影"},
      {"Japanese kana and an emoji", L"下载·ダウンロード😀"},
      {"Latin letters with accents", L"café ñ Ø"},
      {"Korean", L"영화"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    MainWindowFixture fixture;
    ui::HwndSetWideText(fixture.Control("编辑框1"), c.typed);
    CHECK(ui::HwndGetWideText(fixture.Control("编辑框1")) == c.typed);
    fixture.Tick("选择框_百度");
    fixture.window->StartSearch();
    REQUIRE(fixture.FinishJobs());
    const auto queries = fixture.engine.Queries();
    REQUIRE_FALSE(queries.empty());
    for (const auto& query : queries) CHECK(query.keyword == text::Utf8FromWide(c.typed));
    // The rows and the count are the program's GBK texts as always.
    CHECK(fixture.Rows("超级列表框1").size() == 3);
    CHECK(fixture.Text("透明标签2") == "资源数：3");
  }
}

TEST_CASE("a keyword GBK cannot hold whole keeps its GBK form for the program and its typed form for the engine") {
  search::SharedKeyword keyword;
  keyword.SetTyped(L"电影😀");
  // Each half of the pair, or the pair, becomes "?" (systems differ).
  CHECK(keyword.Get().rfind("电影?", 0) == 0);
  CHECK(keyword.Get().find_first_not_of("?", 4) == std::string::npos);
  CHECK(keyword.Utf8() == "\xE7\x94\xB5\xE5\xBD\xB1\xF0\x9F\x98\x80");
  keyword.Set("电影");  // a GBK keyword the program sets itself
  CHECK(keyword.Get() == "电影");
  CHECK(keyword.Utf8() == "\xE7\x94\xB5\xE5\xBD\xB1");
}
