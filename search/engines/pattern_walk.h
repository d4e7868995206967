#pragma once
// A regular expression's characters that stand for themselves in its syntax: not
// escaped and not inside a character class ("[]..." and "[^]..." take their first
// "]" as a member).
#include <string_view>

namespace search {

// Calls `bare(at)` for each such character of `pattern`, left to right, while it
// returns true; false when it stopped the walk.
template <typename Bare>
bool ForEachBareCharacter(std::string_view pattern, Bare bare) {
  bool inClass = false;
  for (size_t at = 0; at < pattern.size(); ++at) {
    const char ch = pattern[at];
    if (ch == '\\') {
      ++at;
    } else if (inClass) {
      inClass = ch != ']';
    } else if (ch == '[') {
      inClass = true;
      if (at + 1 < pattern.size() && pattern[at + 1] == ']') ++at;
    } else if (!bare(at)) {
      return false;
    }
  }
  return true;
}

}  // namespace search
