#pragma once
// Result pages of the built-in engines, written by hand after the way each engine
// builds its pages (result blocks among advertisements, cards and scripts; nested
// tags, entities and emphasis in the titles), one per state; the rows a reader
// should take from each; and a way for a LocalHttpServer handler to answer a
// profile's requests with them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/engines/engine_profile.h"
#include "tests/support/local_http_server.h"

namespace testsupport {

enum class EnginePageState {
  Results,    // results and a link to the next page
  LastPage,   // results, no next page
  NoResults,  // the engine's honest "nothing found"
  Blocked,    // the engine's human check
};

inline constexpr char kEnginePageSite[] = "pan.example.com";

struct EnginePageRow {
  std::string title;  // GBK, as the reader leaves it
  std::string link;   // GBK
};

// The engines with pages here, by profile name (GBK): every built-in but the classic.
std::vector<std::string> EnginePageNames();

// The page (UTF-8) of the engine named `engineNameGbk` in `state`; the rows' titles
// and links carry `site` and `page`, so the pages of two sites, or two pages, differ.
// Empty for an unknown engine.
std::string EnginePageText(std::string_view engineNameGbk, EnginePageState state,
                           std::string_view site = kEnginePageSite, int page = 1);

// The rows that page holds (none for NoResults and Blocked).
std::vector<EnginePageRow> EnginePageRows(std::string_view engineNameGbk, EnginePageState state,
                                          std::string_view site = kEnginePageSite, int page = 1);

// `text` with every "[[u:ADDRESS]]" ("[[u=:ADDRESS]]") written as 必应 writes an
// address in its redirects: "a1" and its UTF-8 in base64url without (with) padding.
std::string WithBingAddresses(std::string text);

// The cookie the engine's answers to a prime request set ("name=value").
inline constexpr char kEnginePrimeCookie[] = "engineVisitor=fixture-7f3a";

// What the engine answers a site's requests with.
struct EngineScript {
  enum class BlockedAs {
    Page,       // the engine's check page
    Redirect,   // a redirect to a path of this server holding "wappass.baidu.com", as
                // 百度 sends a client to its check; the check page answers there
    EmptyBody,  // an empty page, as 360搜索 answers a client it distrusts
  };
  int pages = 2;            // pages 1 .. pages hold results; the last has no next link;
                            // pages after it are the honest empty
  int blockedFromPage = 0;  // from this page (from 1) on: the human check; 0: never
  BlockedAs blockedAs = BlockedAs::Page;
  bool noResults = false;   // every page the honest empty
};

// The page number (from 1) and the site a request to `profile`'s addresses asks for,
// read as the address's {page} or {offset} and {site} parameters; 0 and "" when the
// target is not one of its result pages.
int EngineRequestPage(const search::EngineProfile& profile, std::string_view target);
std::string EngineRequestSite(const search::EngineProfile& profile, std::string_view target);

// Answers a request to `profile`'s addresses pointed at this server: a result page as
// `script` says, the human check's page at the redirect's target, and any other
// target (the prime address) a plain page setting kEnginePrimeCookie.
HttpReply AnswerEngineRequest(const search::EngineProfile& profile, const HttpRequestRecord& request,
                              const EngineScript& script = {});

}  // namespace testsupport
