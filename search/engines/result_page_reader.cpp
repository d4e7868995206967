#include "search/engines/result_page_reader.h"

#include "search/row_cut.h"
#include "search/text_encoding.h"
#include "text/gbk_text.h"

namespace search {
namespace {

// The page's text in GBK: its bytes up to the first zero byte, read in `charset`.
std::string PageText(std::string_view body, PageCharset charset) {
  body = body.substr(0, body.find('\0'));
  return charset == PageCharset::Gbk ? std::string(body) : Utf8ToGbk(body);
}

bool HoldsAny(std::string_view text, const std::vector<std::string>& markers) {
  for (const std::string& marker : markers) {
    if (!marker.empty() && text::FindText(text, marker) != -1) return true;
  }
  return false;
}

}  // namespace

ResultPageReader::ResultPageReader(const EngineProfile& profile) : profile_(profile) {}

PageReading ResultPageReader::Read(std::string_view body, std::string_view finalAddress) {
  PageReading reading;
  const std::string page = PageText(body, profile_.charset);
  reading.rows = ReadRows(page, reading.matchTexts);
  reading.hasNext = !profile_.next.empty() && text::FindText(page, profile_.next) != -1;
  if (HoldsAny(finalAddress, profile_.blocked)) {
    reading.verdict = PageVerdict::Blocked;
  } else if (!reading.rows.empty()) {
    reading.verdict = PageVerdict::Results;
  } else if (HoldsAny(page, profile_.noResults)) {
    reading.verdict = PageVerdict::NoResults;
  } else if (HoldsAny(page, profile_.blocked) || (page.empty() && profile_.blockedWhenEmpty)) {
    reading.verdict = PageVerdict::Blocked;
  } else if (profile_.noResults.empty() || page.empty()) {
    reading.verdict = PageVerdict::NoResults;
  } else {
    reading.verdict = PageVerdict::Mismatch;
  }
  return reading;
}

// A result block is a few kilobytes, its link and title near its start. A block of a
// hostile page may run on for megabytes; the link and title are looked for in its
// first part only, so that reading it stays quick.
constexpr size_t kMaxBlockBytes = 64 * 1024;

std::vector<FoundRow> ResultPageReader::ReadRows(const std::string& page, std::vector<std::string>& matchTexts) {
  std::vector<FoundRow> rows;
  if (profile_.block.empty()) {
    results_.Create(profile_.result, page);
    rows.reserve(results_.MatchCount());
    for (int match = 1; match <= results_.MatchCount(); ++match) {
      rows.push_back({CleanTitle(results_.SubmatchText(match, profile_.titleGroup), profile_.titleClean),
                      DecodeLink(results_.SubmatchText(match, profile_.linkGroup), profile_.linkDecode)});
      matchTexts.push_back(results_.MatchText(match));
    }
    return rows;
  }
  results_.Create(profile_.block, page);
  for (int match = 1; match <= results_.MatchCount(); ++match) {
    const std::string block = CutOnCharacter(results_.MatchText(match), kMaxBlockBytes);
    if (!part_.Create(profile_.link, block) || part_.MatchCount() == 0) continue;
    std::string link = DecodeLink(part_.SubmatchText(1, 1), profile_.linkDecode);
    if (!part_.Create(profile_.title, block) || part_.MatchCount() == 0) continue;
    std::string title = CleanTitle(part_.SubmatchText(1, 1), profile_.titleClean);
    // A block without a link is no result (an advertisement, a box of related searches).
    if (link.empty()) continue;
    // The block's markup may carry a fresh tracking number on every answer; the row
    // itself is what a repeated page repeats.
    matchTexts.push_back(title + '\n' + link);
    rows.push_back({std::move(title), std::move(link)});
  }
  return rows;
}

}  // namespace search
