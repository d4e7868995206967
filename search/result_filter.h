#pragma once
#include "search/search_state.h"

namespace search {

// The filter button: copies the rows of the result list whose title holds the
// filter text into the second list and shows that one instead.
void ApplyFilter(const SearchControls& controls);

// Shows the full result list and hides the filtered one.
void ShowFullList(const SearchControls& controls);

// The filter box changed: once it is empty the full list comes back.
void ResetFilter(const SearchControls& controls);

// "资源数：" and the number of rows of `list`.
std::string ResourceCountText(HWND list);

}  // namespace search
