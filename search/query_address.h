#pragma once
// Addresses of the search engine's result pages: the site restriction, the keyword
// in UTF-8, 50 results a page from the given offset.
#include <string>
#include <string_view>

namespace search {

inline constexpr char kDefaultSearchEngineHost[] = "www.baidu.com";

// The job's host as it goes into an address: as the user wrote it, except for the
// bytes that would end the request line early (control bytes, spaces), which are
// percent-encoded, and characters beyond ASCII, which go as percent-encoded UTF-8.
std::string SiteForAddress(std::string_view site);

// `site` is inserted as it is; `keywordGbk` is percent-encoded as UTF-8.
std::string FirstPageAddress(std::string_view site, std::string_view keywordGbk,
                             std::string_view engineHost = kDefaultSearchEngineHost);

// `offset` is the number of the first result: 50 for the second page, 100 for the third, ...
std::string NextPageAddress(std::string_view site, std::string_view keywordGbk, int offset,
                            std::string_view engineHost = kDefaultSearchEngineHost);

}  // namespace search
