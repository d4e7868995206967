#pragma once
// An engine profile: everything the search needs to know about one web search
// engine: how its result-page addresses are formed, how its pages are read, what
// on a page means "no results" or "a human check first", and how fast it may be
// asked. Texts are GBK (the file they come from is UTF-8 and is converted on
// reading); regular expressions are in the platform engine's syntax.
#include <string>
#include <vector>

namespace search {

enum class PageCharset { Utf8, Gbk };

enum class PageFormat {
  Html,  // rows read with `result`, or with `block` and its parts
  Json,  // rows read from the array at `items`, parts as dotted paths in each item
};

enum class TitleClean {
  Em,    // every "<em>" and "</em>" removed, nothing else
  Text,  // every tag removed, HTML entities decoded, white space folded
};

enum class LinkDecode {
  None,      // the link exactly as matched
  Entities,  // HTML entities decoded (&amp; and the like)
  Bing,      // the real address out of a "...&u=a1<base64url>&..." redirect
};

struct EngineProfile {
  std::string name;
  // Placeholders: {site} the job's host, {keyword} the encoded keyword, {offset}
  // first + (page - 1) * step, {page} the page number from 1.
  std::string address;
  int first = 0;
  int step = 50;
  PageCharset charset = PageCharset::Utf8;
  // One match per result, link and title in the groups named below ...
  std::string result;
  int linkGroup = 1;
  int titleGroup = 2;
  // ... or, when `block` is set, one match per result block (a block runs from its
  // match to the next block's) and in each block the first match of `link`, of
  // `title` and of `snippet`, group 1 each; of several patterns of one part, the
  // first that matches in the block wins.
  std::string block;
  std::vector<std::string> link;
  std::vector<std::string> title;
  std::vector<std::string> snippet;
  // A block holding one of these texts is no result (the engine's own cards).
  std::vector<std::string> skip;
  // With PageFormat::Json: `items` the dotted path of the result array, `link`,
  // `title` and `snippet` dotted paths inside one item, and `blockedField`
  // "PATH=VALUE", a field that means a human check.
  PageFormat format = PageFormat::Html;
  std::string items;
  std::string blockedField;
  TitleClean titleClean = TitleClean::Em;
  LinkDecode linkDecode = LinkDecode::None;
  // Present on a result page while further pages exist.
  std::string next;
  // Present on a page that honestly has no results.
  std::vector<std::string> noResults;
  // Present in the final address or the page when the engine wants a human check.
  std::vector<std::string> blocked;
  // An empty page means the engine wants a human check (one engine answers a client
  // it distrusts with an empty body).
  bool blockedWhenEmpty = false;
  // Extra request headers, "Name: value" each.
  std::vector<std::string> headers;
  // Fetched once per search before the first pages; its cookies go with the
  // engine's requests of that search. Empty: none.
  std::string prime;
  int parallel = 0;  // most requests to the engine at once; 0: no limit
  int delayMs = 0;   // least time between two requests (plus up to half of it at random)
  int maxPages = 200;

  // Links starting with one of these are the engine's own redirects: each is asked
  // (without following it) and its Location shown instead.
  std::vector<std::string> resolve;
  int resolveDelayMs = 300;  // least time between two resolve requests to the engine
  // Rows whose final link is neither on the job's host nor under it are left out
  // (for engines that ignore "site:").
  bool sameHost = false;
  // A further page is asked while the last one had rows (engines without a next link).
  bool untilEmpty = false;
  // False: a redirect answer is the page itself (its Location checked against `blocked`).
  bool followRedirects = true;
  // Statuses that mean the engine refuses this client.
  std::vector<int> blockedStatus;

  bool operator==(const EngineProfile&) const = default;
};

}  // namespace search
