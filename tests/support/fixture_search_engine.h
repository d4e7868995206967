#pragma once
// A stand-in for the web search engine on 127.0.0.1: it answers the program's
// result-page addresses with UTF-8 pages in the engine's layout (link and title of
// each result, the next-page link while more pages exist) and records every
// address it was asked for.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/local_http_server.h"
#include "ui/scoped_handles.h"

namespace testsupport {

struct FixtureResult {
  std::string link;   // UTF-8
  std::string title;  // UTF-8, may hold markup
};

// What one site answers.
struct FixtureSite {
  enum class Failure {
    None,
    ServerError,
    DropConnection,
    Garbage,
    Silent,   // accepts the request and never answers
    Huge,     // a 64 MB page: the usual results, then filler
    Endless,  // the usual results, then filler without end
  };
  int pages = 1;
  int resultsPerPage = 3;
  Failure failure = Failure::None;
  // The first page (0-based) that fails; the pages before it answer as usual.
  int failingFromPage = 0;
  // When set, makes the results of a page (0-based page number) instead of the default
  // "<host> p<page> r<result>" titles.
  std::function<std::vector<FixtureResult>(int page)> results;
  // Milliseconds to wait before answering (the server thread sleeps).
  int delayMs = 0;
};

struct FixtureQuery {
  std::string site;     // decoded from the query word "site:<host> <keyword>"
  std::string keyword;  // UTF-8
  int offset = -1;      // pn
  std::string target;   // the request target as received
};

class FixtureSearchEngine {
 public:
  FixtureSearchEngine();
  // Sites not configured answer one page of three results.
  void SetSite(const std::string& host, FixtureSite site);
  std::string Host() const { return server_.HostAndPort(); }
  std::vector<FixtureQuery> Queries() const;
  // On by default: every query and request is kept. Off for memory benchmarks.
  void SetRecording(bool on);
  // Answers requests whose target starts with `prefix` (the engine's own redirects,
  // say) with `answer` instead of a result page; they are not counted as queries.
  using PathAnswer = std::function<HttpReply(const HttpRequestRecord&)>;
  void SetPathAnswer(const std::string& prefix, PathAnswer answer);
  // For a path answer that never comes: returns when the engine goes away.
  void WaitUntilClosing() const;
  // Every request the engine received, in arrival order.
  std::vector<HttpRequestRecord> Requests() const { return server_.Requests(); }
  // Makes every answer wait until Release (or destruction); for closing mid-search.
  void Hold();
  void Release();
  ~FixtureSearchEngine();

  // A result page in the engine's layout, UTF-8.
  static std::string ResultPage(const std::vector<FixtureResult>& results, bool hasNextPage);
  static std::string DefaultTitle(const std::string& host, int page, int result);

 private:
  HttpReply Answer(const HttpRequestRecord& request);

  mutable std::mutex mutex_;
  std::map<std::string, FixtureSite> sites_;
  std::vector<std::pair<std::string, PathAnswer>> pathAnswers_;
  std::vector<FixtureQuery> queries_;
  bool recording_ = true;
  ui::UniqueHandle released_;
  ui::UniqueHandle closing_;  // set when the engine goes away: silent sites stop waiting
  LocalHttpServer server_;
};

// Percent-decodes an address piece ("%20" and the like; "+" is kept).
std::string PercentDecode(std::string_view encoded);

}  // namespace testsupport
