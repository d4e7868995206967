#include "search/engines/windowed_matches.h"

#include "text/gbk_text.h"

namespace search {
namespace {

constexpr int kMatchesBetweenChecks = 64;

}  // namespace

size_t CharacterBoundaryBefore(std::string_view gbk, size_t at, size_t from) {
  if (at >= gbk.size()) return gbk.size();
  // A byte below 0x40 right before `at` is a character of its own; else the
  // characters are counted from `from`.
  if (at > from && static_cast<unsigned char>(gbk[at - 1]) < 0x40) return at;
  size_t boundary = from;
  for (size_t walk = from; walk <= at;) {
    boundary = walk;
    walk += text::IsGbkLeadByte(static_cast<unsigned char>(gbk[walk])) && walk + 1 < gbk.size() ? 2 : 1;
  }
  return boundary;
}

bool ForEachMatch(regex::RegexObject& regex, std::string_view pattern, std::string_view gbk,
                  const std::function<bool()>& giveUp,
                  const std::function<void(const WindowMatch&, const regex::RegexObject&)>& take,
                  size_t windowBytes) {
  size_t start = 0;
  while (start < gbk.size() || (start == 0 && gbk.empty())) {
    if (giveUp && giveUp()) return false;
    const bool last = windowBytes == 0 || gbk.size() - start <= windowBytes;
    const size_t end = last ? gbk.size() : CharacterBoundaryBefore(gbk, start + windowBytes, start);
    const std::string_view window = gbk.substr(start, end - start);
    if (!regex.Create(pattern, window)) return false;
    // Matches from the second half of a window on are read again from the next one,
    // where they cannot be cut by the window's end.
    const size_t takeBefore = last ? window.size() + 1 : window.size() / 2;
    size_t next = start;
    bool zeroLengthLast = false;
    for (int index = 1; index <= regex.MatchCount(); ++index) {
      if (index % kMatchesBetweenChecks == 0 && giveUp && giveUp()) return false;
      int position = -1;
      const size_t length = regex.MatchText(index, &position).size();
      if (position < 0) continue;
      const size_t at = static_cast<size_t>(position);
      if (at >= takeBefore || (!last && at + length >= window.size())) break;
      take({start + at, length, index}, regex);
      next = start + at + length;
      zeroLengthLast = length == 0;
    }
    if (last) return true;
    if (zeroLengthLast && next < gbk.size())
      next += text::IsGbkLeadByte(static_cast<unsigned char>(gbk[next])) && next + 1 < gbk.size() ? 2 : 1;
    if (next <= start) next = CharacterBoundaryBefore(gbk, start + window.size() / 2, start);
    if (next <= start) next = end;
    start = next;
  }
  return true;
}

}  // namespace search
