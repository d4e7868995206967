#pragma once
// The longest title and link a result row shows. A result page is outside text: a
// title may be a megabyte of markup. The list view keeps every cell whole but draws
// and measures it whole at every repaint, and the clipboard and the export take
// whatever the list holds; a real title is under 200 bytes, a real link under 300.
#include <cstddef>
#include <string>
#include <string_view>

namespace search {

inline constexpr size_t kMaxTitleBytes = 1024;
// About the longest address browsers open.
inline constexpr size_t kMaxLinkBytes = 2048;

// `gbk` cut to at most `maxBytes`, never between the two bytes of a character.
std::string CutOnCharacter(std::string_view gbk, size_t maxBytes);

// A longer title is cut and ends in "…", kMaxTitleBytes in all.
std::string ShownTitle(std::string title);
// A longer link is cut to kMaxLinkBytes.
std::string ShownLink(std::string link);

}  // namespace search
