#pragma once
// An engine's answer in JSON, read the way a PageFormat::Json profile says.
#include <string>
#include <string_view>
#include <vector>

#include "search/engines/engine_profile.h"
#include "search/engines/result_page_reader.h"

namespace search {

struct JsonReading {
  bool parsed = false;    // the answer is JSON (nesting at most kJsonDeepest)
  bool blocked = false;   // the profile's blocked_field holds its value
  std::vector<FoundRow> rows;
  std::vector<std::string> matchTexts;  // title and link of each row
};

inline constexpr int kJsonDeepest = 64;

// `utf8` is the answer's text in UTF-8. Each item of the array at `items` gives a
// row when its `link` path and its `title` path hold non-empty strings (the first
// path of each list that does); strings are converted to GBK and cleaned as the
// profile's title_clean and link_decode say, the snippet as text.
JsonReading ReadJsonPage(const EngineProfile& profile, std::string_view utf8);

}  // namespace search
