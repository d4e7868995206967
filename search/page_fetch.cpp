#include "search/page_fetch.h"

#include <cstring>

#include "search/text_encoding.h"

namespace search {

FetchedPage FetchBudgetedPage(std::string_view address, const web::RequestLimits& limits, PageBudget* budget,
                              PageTurn turn) {
  FetchedPage page;
  if (budget) page.hold = PageHold(*budget, turn);
  web::RequestLimits budgeted = limits;
  budgeted.admitBody = [&page, &limits](size_t bytes) {
    return (!limits.admitBody || limits.admitBody(bytes)) && page.hold.GrowTo(bytes);
  };
  page.text = web::WebRequest(address, budgeted);
  // The page is text up to its first zero byte.
  page.text.resize(std::strlen(page.text.c_str()));
  Utf8ToGbkInPlace(page.text);
  // A request given up has freed what it read.
  page.hold.ShrinkTo(page.text.capacity());
  return page;
}

}  // namespace search
