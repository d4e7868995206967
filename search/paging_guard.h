#pragma once
// When a job stops following the engine's next-page link: after a fixed number of
// pages, and as soon as a page brings exactly the rows of the page before it (an
// engine that keeps answering with its last page).
#include <string>
#include <vector>

namespace search {

inline constexpr int kMaxResultPages = 200;

class PagingGuard {
 public:
  explicit PagingGuard(int maxPages = kMaxResultPages) : maxPages_(maxPages) {}

  // Takes each fetched page's match texts (one per row), the first page's included.
  // False when they repeat the previous page's (then they are not to be added and
  // paging ends). A page without matches never counts as a repeat.
  bool TakePage(std::vector<std::string> matchTexts);
  // Whether another page may still be fetched.
  bool MayFetchAnother() const { return pagesTaken_ < maxPages_; }

 private:
  int maxPages_;
  int pagesTaken_ = 0;
  std::vector<std::string> previousMatches_;
};

}  // namespace search
