#include "search/engines/result_blocks.h"

#include <string>

#include "doctest.h"

namespace {

TEST_CASE("a pattern of one opening tag gives its literal start; any other pattern none") {
  struct Case {
    const char* pattern;
    const char* start;
  };
  for (const Case& row : {
           Case{"<li[^>]*>", "<li"},
           Case{R"(<div\b[^>]*class="c-container"[^>]*>)", "<div"},
           Case{"<LI>", "<li"},
           Case{"<h3 class=t>", "<h3"},
           Case{"<a>", "<a"},
           Case{"<li[>]>", "<li"},    // a ">" in a class
           Case{R"(<li\>>)", "<li"},  // an escaped ">"
           Case{"<li[]>]>", "<li"},   // "]" first in a class is a member
           Case{"<li>.*<li>", ""},
           Case{"<li>x", ""},
           Case{"</li>", ""},
           Case{"<li></li>", ""},
           Case{"<1>", ""},
           Case{"<>", ""},
           Case{"li>", ""},
       }) {
    CAPTURE(std::string(row.pattern));
    CHECK(search::OpeningTagStart(row.pattern) == row.start);
  }
}

}  // namespace
