#include "search/paging_guard.h"

#include "regex/regex_object.h"

namespace search {

bool PagingGuard::TakePage(const regex::RegexObject& page) {
  std::vector<std::string> matches;
  matches.reserve(page.MatchCount());
  for (int match = 1; match <= page.MatchCount(); ++match) matches.push_back(page.MatchText(match));
  return TakePage(std::move(matches));
}

bool PagingGuard::TakePage(std::vector<std::string> matchTexts) {
  ++pagesTaken_;
  // A match holds a result's link and title with the layout between them, so equal
  // matches in the same order are the same rows.
  const bool repeated = !matchTexts.empty() && matchTexts == previousMatches_;
  previousMatches_ = std::move(matchTexts);
  return !repeated;
}

}  // namespace search
