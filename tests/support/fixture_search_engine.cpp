#include "tests/support/fixture_search_engine.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace testsupport {
namespace {

// Returns the value still percent-encoded, and an empty string both for a missing name and for an
// empty value. In "/s?wd=a&pn=50" the pieces are "wd=a" and "pn=50", so "pn" gives "50". Matching
// "pn=" at the start of a piece keeps longer names from matching.
std::string QueryValue(const std::string& target, const std::string& name) {
  const size_t query = target.find('?');
  if (query == std::string::npos) return {};
  size_t at = query + 1;
  while (at <= target.size()) {
    size_t end = target.find('&', at);
    if (end == std::string::npos) end = target.size();
    const std::string pair = target.substr(at, end - at);
    if (pair.rfind(name + "=", 0) == 0) return pair.substr(name.size() + 1);
    at = end + 1;
  }
  return {};
}

// In C++20 a u8 literal has type char8_t, which does not convert to const char* by itself.
const char* Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

constexpr size_t kHugePageBytes = size_t{64} << 20;
constexpr size_t kFillerChunkBytes = size_t{1} << 20;
constexpr DWORD kFillerPauseMs = 20;

// `page` followed by filler: 64 MB in all with its length announced, or without end.
// The filler is sent piece by piece and never held whole, with a short pause after
// each megabyte as a real line has. (Without one, Wine's WinINet, which reads the
// rest of a response it was closed on to reuse the connection, reads on for as long
// as bytes are waiting.)
HttpReply OversizedPage(const std::string& page, bool huge) {
  std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n";
  if (huge) head += "Content-Length: " + std::to_string(kHugePageBytes) + "\r\n";
  head += "Connection: close\r\n\r\n" + page;
  // Held by shared pointer so that copies of the stream function count down together. The page
  // must be smaller than the whole: a 1000-byte page leaves 63 full chunks and a last one of
  // 1,047,576 bytes, which matches the announced length.
  auto left = std::make_shared<size_t>(kHugePageBytes - page.size());
  return {head, false, [huge, left](std::string& next) {
            const size_t size = huge ? std::min(*left, kFillerChunkBytes) : kFillerChunkBytes;
            // Reached only by the huge page; the endless one always has a full chunk to send and
            // stops when the sending side does.
            if (size == 0) return false;
            next.assign(size, ' ');
            if (huge) *left -= size;
            Sleep(kFillerPauseMs);
            return true;
          }};
}

}  // namespace

std::string PercentDecode(std::string_view encoded) {
  std::string decoded;
  for (size_t i = 0; i < encoded.size(); ++i) {
    // A '%' without two characters after it is copied as it stands, so "a%4" stays "a%4".
    if (encoded[i] == '%' && i + 2 < encoded.size()) {
      const std::string hex(encoded.substr(i + 1, 2));
      decoded.push_back(static_cast<char>(std::strtol(hex.c_str(), nullptr, 16)));
      i += 2;
    } else {
      decoded.push_back(encoded[i]);
    }
  }
  return decoded;
}

FixtureSearchEngine::FixtureSearchEngine()
    : released_(CreateEventW(nullptr, TRUE, TRUE, nullptr)),
      closing_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      server_([this](const HttpRequestRecord& request) { return Answer(request); }) {}

// Both waits in Answer are without limit, so both events must be set before the server joins its
// threads, or the join would hang.
FixtureSearchEngine::~FixtureSearchEngine() {
  Release();
  SetEvent(closing_.Get());
  // server_ is destroyed first (declared last), joining its threads; then the event.
}

void FixtureSearchEngine::SetSite(const std::string& host, FixtureSite site) {
  std::lock_guard lock(mutex_);
  sites_[host] = std::move(site);
}

std::vector<FixtureQuery> FixtureSearchEngine::Queries() const {
  std::lock_guard lock(mutex_);
  return queries_;
}

void FixtureSearchEngine::SetRecording(bool on) {
  {
    std::lock_guard lock(mutex_);
    recording_ = on;
  }
  server_.SetRecording(on);
}

void FixtureSearchEngine::SetPathAnswer(const std::string& prefix, PathAnswer answer) {
  std::lock_guard lock(mutex_);
  pathAnswers_.emplace_back(prefix, std::move(answer));
}

void FixtureSearchEngine::WaitUntilClosing() const { WaitForSingleObject(closing_.Get(), INFINITE); }

// Queries are recorded before the gate, so a test can see a query in Queries() while its answer is
// held.
void FixtureSearchEngine::Hold() { ResetEvent(released_.Get()); }
void FixtureSearchEngine::Release() { SetEvent(released_.Get()); }

std::string FixtureSearchEngine::DefaultTitle(const std::string& host, int page, int result) {
  return host + " p" + std::to_string(page) + " r" + std::to_string(result);
}

// Titles are inserted unescaped, so markup in them reaches the page as markup.
std::string FixtureSearchEngine::ResultPage(const std::vector<FixtureResult>& results,
                                            bool hasNextPage) {
  std::string page = "<html><body><div id=\"content_left\">\n";
  for (const FixtureResult& result : results) {
    page += "<div class=\"result c-container\"><h3 class=\"t\"><a\n\t\t\n\t\t href=\"" + result.link +
            "\"\n\t\t\n\t\t            target=\"_blank\"\n        \t\t\n\t\t>" + result.title +
            "</a></h3><div class=\"c-abstract\">abstract</div></div>\n";
  }
  page += "</div><p id=\"page\">";
  if (hasNextPage) page += std::string("<a href=\"/s?pn=next\" class=\"n\">") + Utf8(u8"下一页") + "&gt;</a>";
  page += "</p></body></html>";
  return page;
}

HttpReply FixtureSearchEngine::Answer(const HttpRequestRecord& request) {
  PathAnswer pathAnswer;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [prefix, answer] : pathAnswers_) {
      if (request.target.starts_with(prefix)) pathAnswer = answer;
    }
  }
  if (pathAnswer) return pathAnswer(request);
  FixtureQuery query;
  query.target = request.target;
  const std::string word = PercentDecode(QueryValue(request.target, "wd"));
  if (word.rfind("site:", 0) == 0) {
    const size_t space = word.find(' ');
    query.site = word.substr(5, space == std::string::npos ? std::string::npos : space - 5);
    if (space != std::string::npos) query.keyword = word.substr(space + 1);
  }
  const std::string pn = QueryValue(request.target, "pn");
  query.offset = pn.empty() ? -1 : std::atoi(pn.c_str());
  FixtureSite site;
  {
    std::lock_guard lock(mutex_);
    if (recording_) queries_.push_back(query);
    if (const auto found = sites_.find(query.site); found != sites_.end()) site = found->second;
  }
  WaitForSingleObject(released_.Get(), INFINITE);
  if (site.delayMs > 0) Sleep(site.delayMs);
  const int pageNumber = query.offset < 0 ? 0 : query.offset / 50;
  const FixtureSite::Failure failure =
      pageNumber < site.failingFromPage ? FixtureSite::Failure::None : site.failure;
  switch (failure) {
    case FixtureSite::Failure::ServerError:
      return {LocalHttpServer::Response(500, "<html>server error</html>")};
    case FixtureSite::Failure::DropConnection:
      return {"HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n<html><h3", true};
    case FixtureSite::Failure::Garbage:
      return {"\x01\x02garbage\xff\xfe not http at all", true};
    case FixtureSite::Failure::Silent:
      WaitForSingleObject(closing_.Get(), INFINITE);
      return {"", true};
    case FixtureSite::Failure::None:
    case FixtureSite::Failure::Huge:
    case FixtureSite::Failure::Endless:
      break;
  }
  std::vector<FixtureResult> results;
  if (site.results) {
    results = site.results(pageNumber);
  } else {
    for (int r = 0; r < site.resultsPerPage; ++r) {
      results.push_back({"http://" + query.site + "/file/" + std::to_string(pageNumber) + "-" + std::to_string(r),
                         DefaultTitle(query.site, pageNumber, r)});
    }
  }
  const std::string page = ResultPage(results, pageNumber + 1 < site.pages);
  if (failure != FixtureSite::Failure::Huge && failure != FixtureSite::Failure::Endless)
    return {LocalHttpServer::Response(200, page)};
  return OversizedPage(page, failure == FixtureSite::Failure::Huge);
}

}  // namespace testsupport
