#pragma once
// The addresses a profile asks for: its result pages and the page fetched first
// for the engine's cookies.
#include <string>
#include <string_view>

#include "search/engines/engine_profile.h"

namespace search {

// The result page `page` (from 1) of `site` for the keyword. {site} goes in as the
// user wrote it, only the bytes that would end the request line percent-encoded;
// {keyword} is percent-encoded UTF-8; {offset} is first + (page - 1) * step.
// A non-empty `engineHost` takes the place of the address's scheme and host
// ("http://" + engineHost), so that tests can point any profile at their server.
std::string ProfilePageAddress(const EngineProfile& profile, std::string_view site,
                               std::string_view keywordGbk, int page,
                               std::string_view engineHost = {});
// The same for a keyword in UTF-8 (as typed, also characters GBK cannot hold).
std::string ProfilePageAddressUtf8(const EngineProfile& profile, std::string_view site,
                                   std::string_view keywordUtf8, int page,
                                   std::string_view engineHost = {});

// The profile's prime address, its host replaced as above; empty when it has none.
std::string ProfilePrimeAddress(const EngineProfile& profile, std::string_view engineHost = {});

}  // namespace search
