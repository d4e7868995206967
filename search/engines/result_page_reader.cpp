#include "search/engines/result_page_reader.h"

#include <windows.h>

#include <algorithm>
#include <optional>

#include "search/engines/engine_profiles.h"
#include "search/engines/json_page.h"
#include "search/engines/result_blocks.h"
#include "search/engines/windowed_matches.h"
#include "search/text_encoding.h"
#include "text/gbk_text.h"

namespace search {
namespace {

constexpr std::string_view kClassicLinkStart = "href=\"";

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

size_t CharacterLength(std::string_view gbk, size_t at) {
  return text::IsGbkLeadByte(static_cast<unsigned char>(gbk[at])) && at + 1 < gbk.size() ? 2 : 1;
}

bool StartsWithIgnoringCase(std::string_view text, size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    char ch = text[at + i];
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if (ch != word[i]) return false;
  }
  return true;
}

// Every place `word` (lower-case ASCII) starts, case ignored, on character boundaries.
std::vector<size_t> PlacesOf(std::string_view gbk, std::string_view word) {
  std::vector<size_t> places;
  for (size_t at = 0; at < gbk.size(); at += CharacterLength(gbk, at)) {
    if (StartsWithIgnoringCase(gbk, at, word)) places.push_back(at);
  }
  return places;
}

// The classic pattern cannot reach past a line's end, but a page of one long line
// with many links would make every try run to its end. Each link is given the text
// up to the next link on a line of its own: a match starts at a link, none of this
// layout holds a second one, and so every try ends within its own piece.
std::string ClassicWindows(std::string_view page) {
  std::string windows;
  const std::vector<size_t> links = PlacesOf(page, kClassicLinkStart);
  windows.reserve(page.size() + links.size());
  for (size_t i = 0; i < links.size(); ++i) {
    const size_t until = i + 1 < links.size() ? links[i + 1] : page.size();
    windows.append(page.substr(links[i], until - links[i]));
    windows += '\n';
  }
  return windows;
}

unsigned long long NowMs() { return GetTickCount64(); }

}  // namespace

ResultPageReader::ResultPageReader(const EngineProfile& profile, std::function<bool()> stopRequested, int limitMs)
    : profile_(profile), stopRequested_(std::move(stopRequested)), limitMs_(limitMs) {}

bool ResultPageReader::GiveUp() {
  if (stopRequested_ && stopRequested_()) return true;
  return NowMs() - startedMs_ >= static_cast<unsigned long long>(limitMs_);
}

PageReading ResultPageReader::Read(std::string_view body, std::string_view finalAddress) {
  startedMs_ = NowMs();
  PageReading reading;
  const std::string page = PageText(body, profile_.charset);
  bool honestEmpty = false;
  bool blockedField = false;
  if (profile_.format == PageFormat::Json) {
    body = body.substr(0, body.find('\0'));
    JsonReading json = ReadJsonPage(profile_, profile_.charset == PageCharset::Gbk ? GbkToUtf8(body) : std::string(body));
    reading.rows = std::move(json.rows);
    reading.matchTexts = std::move(json.matchTexts);
    honestEmpty = json.parsed;
    blockedField = json.blocked;
  } else if (profile_.block.empty()) {
    reading.tooSlow = !ReadResultRows(page, reading);
  } else {
    reading.tooSlow = !ReadBlockRows(page, reading);
  }
  reading.hasNext = (!profile_.next.empty() && text::FindText(page, profile_.next) != -1) ||
                    (profile_.untilEmpty && !reading.rows.empty());
  if (HoldsAny(finalAddress, profile_.blocked) || blockedField) {
    reading.verdict = PageVerdict::Blocked;
  } else if (!reading.rows.empty()) {
    reading.verdict = PageVerdict::Results;
  } else if (HoldsAny(page, profile_.noResults)) {
    reading.verdict = PageVerdict::NoResults;
  } else if (HoldsAny(page, profile_.blocked) || (page.empty() && profile_.blockedWhenEmpty)) {
    reading.verdict = PageVerdict::Blocked;
  } else if (profile_.noResults.empty() || page.empty() || honestEmpty) {
    reading.verdict = PageVerdict::NoResults;
  } else {
    reading.verdict = PageVerdict::Mismatch;
  }
  return reading;
}

bool ResultPageReader::ReadResultRows(const std::string& page, PageReading& reading) {
  const bool classic = profile_.result == kResultPattern;
  const std::string windows = classic ? ClassicWindows(page) : std::string();
  return ForEachMatch(regex_, profile_.result, classic ? std::string_view(windows) : std::string_view(page),
                      [this] { return GiveUp(); },
                      [&](const WindowMatch& match, const regex::RegexObject& found) {
                        reading.rows.push_back(
                            {CleanTitle(found.SubmatchText(match.index, profile_.titleGroup), profile_.titleClean),
                             DecodeLink(found.SubmatchText(match.index, profile_.linkGroup), profile_.linkDecode)});
                        reading.matchTexts.push_back(found.MatchText(match.index));
                      },
                      classic ? 0 : kMatchWindowBytes);
}

bool ResultPageReader::ReadBlockRows(const std::string& page, PageReading& reading) {
  const auto giveUp = [this] { return GiveUp(); };
  std::vector<size_t> starts;
  bool whole = FindBlockStarts(regex_, profile_.block, page, giveUp, starts);

  // Each block runs to the next one's start, cut to its first part.
  std::vector<std::string_view> blocks;
  for (size_t i = 0; i < starts.size() && blocks.size() < kMostBlocks; ++i) {
    const size_t until = i + 1 < starts.size() ? starts[i + 1] : page.size();
    const size_t end = until - starts[i] > kMaxBlockBytes
                           ? CharacterBoundaryBefore(page, starts[i] + kMaxBlockBytes, starts[i])
                           : until;
    const std::string_view block = std::string_view(page).substr(starts[i], end - starts[i]);
    if (!HoldsAny(block, profile_.skip)) blocks.push_back(block);
  }

  // For each of the blocks `wanted`, the group of the first pattern of `patterns`
  // that matches in it. Each pattern is run once, over the texts of the blocks it is
  // still wanted in one after the other.
  const auto readPart = [&](const std::vector<std::string>& patterns, const std::vector<size_t>& wanted) {
    std::vector<std::optional<std::string>> parts(blocks.size());
    std::vector<size_t> open = wanted;
    for (const std::string& pattern : patterns) {
      if (open.empty() || !whole) break;
      std::string text;
      std::vector<size_t> offsets;
      for (const size_t block : open) {
        offsets.push_back(text.size());
        text.append(blocks[block]);
      }
      std::vector<bool> seen(open.size(), false);
      size_t at = 0;
      whole = ForEachMatch(regex_, pattern, text, giveUp, [&](const WindowMatch& match, const regex::RegexObject& found) {
        while (at + 1 < offsets.size() && offsets[at + 1] <= match.at) ++at;
        if (seen[at]) return;
        seen[at] = true;
        parts[open[at]] = found.SubmatchText(match.index, 1);
      });
      std::erase_if(open, [&parts](size_t block) { return parts[block].has_value(); });
    }
    return parts;
  };
  std::vector<size_t> all(blocks.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = i;
  const std::vector<std::optional<std::string>> links = readPart(profile_.link, all);
  // A block without a link is no result (an advertisement, a box of related searches).
  std::vector<size_t> linked;
  for (const size_t i : all) {
    if (links[i] && !links[i]->empty()) linked.push_back(i);
  }
  const std::vector<std::optional<std::string>> titles = readPart(profile_.title, linked);
  std::vector<size_t> rows;
  for (const size_t i : linked) {
    if (titles[i]) rows.push_back(i);
  }
  const std::vector<std::optional<std::string>> snippets = readPart(profile_.snippet, rows);
  for (const size_t i : rows) {
    std::string link = DecodeLink(*links[i], profile_.linkDecode);
    if (link.empty()) continue;
    std::string title = CleanTitle(*titles[i], profile_.titleClean);
    std::string snippet = snippets[i] ? CleanTitle(*snippets[i], TitleClean::Text) : std::string();
    // The block's markup may carry a fresh tracking number on every answer; the row
    // itself is what a repeated page repeats.
    reading.matchTexts.push_back(title + '\n' + link);
    reading.rows.push_back({std::move(title), std::move(link), std::move(snippet)});
  }
  return whole;
}

}  // namespace search
