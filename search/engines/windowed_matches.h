#pragma once
// A regular expression run over a long page piece by piece. The platform engine
// backtracks: one run of a pattern over a whole page may try every start against
// the rest of the page. Run over windows of bounded size, each try is bounded by its
// window, and the reading can be given up between windows.
#include <functional>
#include <string_view>

#include "regex/regex_object.h"

namespace search {

// A slow pattern's run over one window takes seconds at worst, so a reading given up
// on time ends soon after its limit; a match is at most half of it.
inline constexpr size_t kMatchWindowBytes = 128 * 1024;

struct WindowMatch {
  size_t at = 0;      // byte offset in the whole text
  size_t length = 0;  // bytes
  int index = 0;      // the match's number in `regex`, for its groups
};

// Calls `take` for every match of `pattern` in `gbk`, left to right, as one run over
// the whole text finds them as long as no match is longer than half a window; a
// match is read from `regex` (which holds its window) while `take` runs. False when
// the pattern cannot be used or `giveUp` said so (checked between windows and every
// few matches); the matches before were taken. `windowBytes` 0: the text in one
// piece (for a pattern whose tries are bounded by the text's own shape).
bool ForEachMatch(regex::RegexObject& regex, std::string_view pattern, std::string_view gbk,
                  const std::function<bool()>& giveUp,
                  const std::function<void(const WindowMatch&, const regex::RegexObject&)>& take,
                  size_t windowBytes = kMatchWindowBytes);

// The last character boundary at or before `at` in `gbk`, not before `from` (a
// boundary itself).
size_t CharacterBoundaryBefore(std::string_view gbk, size_t at, size_t from);

}  // namespace search
