#pragma once
#include <functional>

#include "search/search_state.h"

namespace search {

// Whether a row of the result list goes into the filtered list beside its title
// holding the filter text (the hidden 失效 rows do not).
using RowKeep = std::function<bool(HWND list, int row)>;

// The filter button: copies the rows of the result list whose title holds the
// filter text into the second list and shows that one instead. With `keep`, only
// the rows it keeps, and the second list is shown even when none is.
void ApplyFilter(const SearchControls& controls, const RowKeep& keep = {});

// Copies row `row` of the result list to the end of the filtered list, numbered
// `number`; returns its row there.
int CopyToFilteredList(const SearchControls& controls, int row, int number);
// Takes row `row` out of the filtered list; the rows after it move up a number, so
// the shown rows stay numbered from 1 as the filter numbered them.
void DropFromFilteredList(const SearchControls& controls, int row);

// Shows the full result list and hides the filtered one.
void ShowFullList(const SearchControls& controls);

// The filter box changed: once it is empty the full list comes back.
void ResetFilter(const SearchControls& controls, const LinkTally& tally = {});

// "资源数：" and the number of rows of `list`, then, once any row was asked to be
// checked, "　有效 a　失效 b　待查 c".
std::string ResourceCountText(HWND list, const LinkTally& tally = {});

}  // namespace search
