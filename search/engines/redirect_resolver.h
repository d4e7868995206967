#pragma once
// The real addresses behind an engine's own redirect links. A link that starts with
// one of the profile's `resolve` prefixes is asked without following it, in the
// engine's resolve pace, and the Location it answers takes the link's place. A
// redirect that fails, is stopped, or answers without a Location keeps its link.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "search/engines/engine_pacer.h"
#include "search/engines/result_page_reader.h"
#include "web/web_request.h"

namespace search {

// A redirect answers at once or not at all: one that has not answered within these
// keeps its link rather than holding the page's rows back. Its body is never read.
web::RequestLimits ResolveRequestLimits();

// The resolve pace of an engine: at most two redirects asked at once, `delayMs` apart.
EnginePace ResolvePace(int delayMs);

struct RedirectAsking {
  EnginePacer* pacer = nullptr;       // the engine's resolve pace; null: none
  std::function<bool()> stopRequested;  // true: no further redirect is asked
  web::WebRequestOptions request;     // headers, cookies, limits, cancel of every redirect
  std::string engineHost;             // non-empty: redirects are asked on "http://" + this instead
};

// Whether `link`, found on the page at `pageAddress`, is one of the engine's
// redirects: the link as written, or made absolute against the page, starts with a
// prefix, the prefix itself made absolute against the page, or (with an engine
// host) moved onto that host.
bool IsEngineRedirect(std::string_view link, const std::vector<std::string>& prefixes,
                      std::string_view pageAddress, std::string_view engineHost = {});

// The address a redirect link is asked at: absolute against the page, and on the
// engine host when one is given.
std::string RedirectRequestAddress(std::string_view link, std::string_view pageAddress,
                                   std::string_view engineHost = {});

// Replaces the links of `rows` that are the engine's redirects by the Locations they
// answer (made absolute against the redirect's address), one redirect after another.
void ResolveRedirects(std::vector<FoundRow>& rows, const std::vector<std::string>& prefixes,
                      std::string_view pageAddress, RedirectAsking& asking);

}  // namespace search
