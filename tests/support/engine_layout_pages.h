#pragma once
// Result pages of the built-in engines in the layouts they served over the years,
// written by hand after what those pages hold, each with what its engine's built-in
// profile should read from it. The links are as the page gives them: an engine's
// redirect stays a redirect here (resolving it is the search's work, not the
// reader's).
#include <string>
#include <vector>

#include "search/engines/result_page_reader.h"

namespace testsupport {

struct LayoutRow {
  std::string title;    // GBK
  std::string link;     // GBK
  std::string snippet;  // GBK
};

struct LayoutPage {
  std::string engine;        // the built-in profile's name (GBK)
  std::string layout;        // which layout and year, for the test's log
  std::string body;          // UTF-8, as served
  std::string finalAddress;  // where the answer came from
  std::vector<LayoutRow> rows;
  bool hasNext = false;
  search::PageVerdict verdict = search::PageVerdict::Results;
};

std::vector<LayoutPage> EngineLayoutPages();

}  // namespace testsupport
