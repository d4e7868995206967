#include "search/page_fetch.h"

#include <cstring>
#include <utility>

#include "search/text_encoding.h"

namespace search {

namespace {

// `limits` that also ask `hold` for room before the body grows.
web::RequestLimits BudgetedLimits(const web::RequestLimits& limits, PageHold& hold) {
  web::RequestLimits budgeted = limits;
  budgeted.admitBody = [&hold, outer = limits.admitBody](size_t bytes) {
    return (!outer || outer(bytes)) && hold.GrowTo(bytes);
  };
  return budgeted;
}

}  // namespace

FetchedBody FetchBudgetedBody(std::string_view address, web::WebRequestOptions& options, PageBudget* budget,
                              PageTurn turn) {
  FetchedBody fetched;
  if (budget) fetched.hold = PageHold(*budget, turn);
  const web::RequestLimits limits = options.limits;
  options.limits = BudgetedLimits(limits, fetched.hold);
  fetched.body = web::WebRequest(address, options);
  options.limits = limits;
  // A request given up has freed what it read.
  fetched.hold.ShrinkTo(fetched.body.capacity());
  return fetched;
}

FetchedPage FetchBudgetedPage(std::string_view address, const web::RequestLimits& limits, PageBudget* budget,
                              PageTurn turn) {
  web::WebRequestOptions options;
  options.limits = limits;
  FetchedBody fetched = FetchBudgetedBody(address, options, budget, turn);
  FetchedPage page{std::move(fetched.body), std::move(fetched.hold)};
  // The page is text up to its first zero byte.
  page.text.resize(std::strlen(page.text.c_str()));
  Utf8ToGbkInPlace(page.text);
  page.hold.ShrinkTo(page.text.capacity());
  return page;
}

}  // namespace search
