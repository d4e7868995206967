#pragma once
// Where a page's result blocks begin, and the text of some of them one after the
// other, for a profile with `block`.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "regex/regex_object.h"

namespace search {

// A block of a hostile page may run on for megabytes; its parts are looked for in
// its first part only.
inline constexpr size_t kMaxBlockBytes = 64 * 1024;
// No real result page holds more results; the blocks of a page that seems to are
// read up to this many.
inline constexpr size_t kMostBlocks = 500;

// The literal start of a pattern that matches one opening tag and nothing after it
// ("<li[^>]*>", "<div\b...class...>": "<" and a name, one ">" at its end and none
// elsewhere outside a class, no "</"), lower-case; empty for any other pattern.
std::string OpeningTagStart(std::string_view pattern);

// Each place `pattern` matches in `page`, left to right. A pattern of one opening
// tag is run over the page's opening tags of its name only (found by a scan of the
// page, each tag at most a few kilobytes); any other over the whole page in windows.
// False when the reading was given up (the places found before are kept).
bool FindBlockStarts(regex::RegexObject& regex, std::string_view pattern, std::string_view page,
                     const std::function<bool()>& giveUp, std::vector<size_t>& starts);


}  // namespace search
