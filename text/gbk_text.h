#pragma once
// Byte-level routines over GBK (code page 936) text, shared by every layer.
// Positions are 1-based byte positions; a search that finds nothing gives -1.
// <windows.h> defines FindText as a macro (the common dialog's FindTextA). It is
// included here so that every file sees the same spelling of text::FindText.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace text {

// True for the first byte of a GBK double-byte character.
constexpr bool IsGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

enum class Case { Exact, IgnoreAscii };

// First occurrence of `needle` at or after the 1-based `start` (below 1 means 1).
// An empty needle in a non-empty text is found at `start`. Returns -1 when absent.
// The scan steps over both bytes of a double-byte character, so a match never
// begins on a trail byte.
int FindText(std::string_view haystack, std::string_view needle, int start = 1,
             Case compare = Case::Exact);

// Cuts `source` at every `separator`, stepping over double-byte characters. Empty
// pieces between separators are kept; an empty remainder after the last one is not;
// an empty text gives no pieces.
std::vector<std::string> SplitText(std::string_view source, std::string_view separator);

// Removes ASCII spaces and the full-width space (A1 A1) at both ends.
std::string TrimSpaces(std::string_view source);

// Replaces every occurrence of `from` (exact, left to right) with `to`.
std::string ReplaceAll(std::string_view source, std::string_view from, std::string_view to);

// ASCII-only case change; bytes of double-byte characters are left alone.
std::string LowerAscii(std::string_view source);

}  // namespace text
