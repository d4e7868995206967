#include "doctest.h"

#include "search/engines/result_page_reader.h"

namespace {

TEST_CASE("removing the emphasis of a title leaves no emphasis tag, however the tags are nested") {
  struct Case {
    const char* title;
    const char* shown;
  };
  const Case cases[] = {
      {"<em>电影</em>合集", "电影合集"},
      {"<<em>em>电影<</em>/em>", "电影"},
      {"<</em>em>x", "x"},
      {"<em<em>>y</em</em>>", "y"},
      {"<EM>大写</EM>", "<EM>大写</EM>"},  // the engine writes them in lower case; others stay
      {"<b>粗体</b>", "<b>粗体</b>"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.title);
    CHECK(search::CleanTitle(c.title, search::TitleClean::Em) == c.shown);
  }
}

}  // namespace
