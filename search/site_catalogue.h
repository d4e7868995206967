#pragma once
// The built-in network-disk services, indexed 1..22. The index is what a job
// carries; the host is the argument of the search engine's site restriction.
#include <array>
#include <string_view>

namespace search {

inline constexpr int kSiteCount = 22;

struct SiteEntry {
  const char* checkBoxName;   // the main window's control
  const char* checkBoxLabel;
  const char* host;
};

// Entry i - 1 describes site i.
const std::array<SiteEntry, kSiteCount>& SiteCatalogue();

// The host of site `index` (1..22); empty outside that range.
std::string_view SiteHost(int index);

}  // namespace search
