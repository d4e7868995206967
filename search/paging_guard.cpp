#include "search/paging_guard.h"

#include <utility>

namespace search {

bool PagingGuard::TakePage(std::vector<std::string> matchTexts) {
  ++pagesTaken_;
  // A match holds a result's link and title with the layout between them, so equal
  // matches in the same order are the same rows.
  const bool repeated = !matchTexts.empty() && matchTexts == previousMatches_;
  previousMatches_ = std::move(matchTexts);
  return !repeated;
}

}  // namespace search
