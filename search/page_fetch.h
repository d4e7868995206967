#pragma once
// Fetching one result page within the page budget: the body is read while the
// budget has room for it, converted to GBK in its own memory, and the page keeps
// its share while the job keeps the page.
#include <string>
#include <string_view>

#include "search/page_budget.h"
#include "web/web_request.h"

namespace search {

struct FetchedPage {
  std::string text;  // GBK, up to the body's first zero byte; empty when the fetch failed
  PageHold hold;     // the text's share of the budget
};

// Fetches `address`. Without a budget, only `limits` apply. A page that finds no room
// in time for the search, or is larger than the budget takes, fails as a page
// passing `limits` does.
FetchedPage FetchBudgetedPage(std::string_view address, const web::RequestLimits& limits,
                              PageBudget* budget = nullptr, PageTurn turn = PageTurn::Shared);

}  // namespace search
