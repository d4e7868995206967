#pragma once
// Reads one result page the way its engine's profile says: the rows, whether a
// further page exists, and whether the page is results, an honest empty, a human
// check or a layout the profile does not know.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "regex/regex_object.h"
#include "search/engines/engine_profile.h"

namespace search {

struct FoundRow {
  std::string title;  // GBK, cleaned
  std::string link;   // GBK, decoded
  std::string snippet{};  // GBK, cleaned as a title with TitleClean::Text; may be empty
};

enum class PageVerdict {
  Results,    // at least one row
  NoResults,  // an honest empty (or a profile that names no such marker)
  Blocked,    // the engine asks for a human check
  Mismatch,   // neither rows nor a marker the profile names: its layout is out of date
};

struct PageReading {
  std::vector<FoundRow> rows;
  // One text per row, equal for equal rows: a page repeating the page before it
  // has the same texts in the same order. For a profile with `result`, the whole
  // match (as the paging guard has always compared).
  std::vector<std::string> matchTexts;
  bool hasNext = false;
  // The reading was given up once it had taken too long (or the search was stopped):
  // the rows are those read before, and no further page is asked.
  bool tooSlow = false;
  PageVerdict verdict = PageVerdict::NoResults;
};

// How long one page's reading may take before it is given up.
inline constexpr int kPageReadingLimitMs = 10000;

// Holds the profile's regular expressions, so it belongs to the thread that made it.
// Reading a page takes time linear in the page with the built-in profiles; a user's
// pattern may be slow, so the reading is given up (PageReading::tooSlow) once it has
// taken `limitMs`, or as soon as `stopRequested` says so, checked between pieces of
// the page.
class ResultPageReader {
 public:
  explicit ResultPageReader(const EngineProfile& profile, std::function<bool()> stopRequested = {},
                            int limitMs = kPageReadingLimitMs);

  // `body` is the page's bytes as they arrived, read up to the first zero byte in the
  // profile's charset; `finalAddress` is the address the page came from after any
  // redirects. The verdict, in this order: Blocked when a `blocked` marker is in the
  // final address; Results when there are rows; NoResults when a `no_results` marker
  // is on the page; Blocked when a `blocked` marker is on the page, or the page is
  // empty and the profile has `blockedWhenEmpty`; NoResults when the page is empty (a
  // failed request gives one too, and is no layout at all) or the profile names no
  // `no_results` marker; else Mismatch. (A result title may quote a marker's words; a
  // page with rows is never taken for a human check by its text.) A JSON profile's
  // `blocked_field` counts as a marker in the final address; an answer that is JSON
  // but holds no result array is an honest empty.
  // A further page exists when the page holds `next`, or, with `until_empty`, rows.
  PageReading Read(std::string_view body, std::string_view finalAddress);

 private:
  // False when the reading was given up.
  bool ReadResultRows(const std::string& page, PageReading& reading);
  bool ReadBlockRows(const std::string& page, PageReading& reading);
  bool GiveUp();

  EngineProfile profile_;
  std::function<bool()> stopRequested_;
  int limitMs_;
  unsigned long long startedMs_ = 0;
  regex::RegexObject regex_;
};

// The title as the profile's cleaning leaves it (GBK in, GBK out).
std::string CleanTitle(std::string_view titleGbk, TitleClean clean);

// The link as the profile's decoding gives it (GBK in, GBK out). A Bing redirect
// whose "u" parameter does not decode to an http(s) address gives the link with its
// entities decoded.
std::string DecodeLink(std::string_view linkGbk, LinkDecode decode);

}  // namespace search
