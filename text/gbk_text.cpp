/*
 * Searches, splits, trims and changes text in which a character takes one or two bytes. The
 * search, the split and the lower-casing move ahead by CharacterLength, so the second byte of a
 * character is not taken for a character of its own even when it equals an ASCII letter or a
 * backslash. ReplaceAll and TrimSpaces compare plain bytes instead. Nothing here keeps state
 * between calls.
 */
#include "text/gbk_text.h"

namespace text {
namespace {

unsigned char LowerByte(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte + 32) : byte;
}

// The caller must ensure that at + needle.size() stays within haystack, since the loop does not
// check it; FindText does so through its bound last.
bool MatchesAt(std::string_view haystack, size_t at, std::string_view needle, Case compare) {
  if (compare == Case::Exact) return haystack.compare(at, needle.size(), needle) == 0;
  for (size_t i = 0; i < needle.size(); ++i) {
    if (LowerByte(static_cast<unsigned char>(haystack[at + i])) !=
        LowerByte(static_cast<unsigned char>(needle[i])))
      return false;
  }
  return true;
}

// A lead byte at the very end counts as one byte, so a walk over cut-off text stops exactly at its
// size.
size_t CharacterLength(std::string_view source, size_t at) {
  return (IsGbkLeadByte(static_cast<unsigned char>(source[at])) && at + 1 < source.size()) ? 2 : 1;
}

}  // namespace

int FindText(std::string_view haystack, std::string_view needle, int start, Case compare) {
  if (haystack.empty()) return -1;
  size_t from = start < 1 ? 0 : static_cast<size_t>(start - 1);
  if (from >= haystack.size()) return -1;
  if (needle.empty()) return static_cast<int>(from + 1);
  // Sizes are unsigned, so without this test the subtraction below would wrap to a huge bound.
  if (needle.size() > haystack.size()) return -1;
  const size_t last = haystack.size() - needle.size();
  // Walk character by character from the text's start so that `from` landing on a
  // trail byte cannot make the scan misread the rest of the text.
  size_t at = 0;
  while (at < from) at += CharacterLength(haystack, at);
  // at may already be one past from: for a double-byte character followed by b, a start of 2
  // points at the trail byte, the walk goes on to offset 2, and b is reported at 3.
  for (; at <= last; at += CharacterLength(haystack, at)) {
    if (MatchesAt(haystack, at, needle, compare)) return static_cast<int>(at + 1);
  }
  return -1;
}

std::vector<std::string> SplitText(std::string_view source, std::string_view separator) {
  std::vector<std::string> pieces;
  if (source.empty()) return pieces;
  if (separator.empty()) {
    pieces.emplace_back(source);
    return pieces;
  }
  size_t pieceStart = 0;
  size_t at = 0;
  while (at < source.size()) {
    if (source.size() - at >= separator.size() &&
        source.compare(at, separator.size(), separator) == 0) {
      pieces.emplace_back(source.substr(pieceStart, at - pieceStart));
      at += separator.size();
      pieceStart = at;
    } else {
      at += CharacterLength(source, at);
    }
  }
  // With a comma as separator, "a,,b," gives a, an empty piece and b; nothing follows the last
  // comma, so no fourth piece is added.
  if (pieceStart < source.size()) pieces.emplace_back(source.substr(pieceStart));
  return pieces;
}

std::string TrimSpaces(std::string_view source) {
  size_t begin = 0;
  size_t end = source.size();
  for (;;) {
    if (begin < end && source[begin] == ' ') {
      // Each pass removes one space of either kind, so any mixture of the two is trimmed.
      ++begin;
    } else if (end - begin >= 2 && static_cast<unsigned char>(source[begin]) == 0xA1 &&
               static_cast<unsigned char>(source[begin + 1]) == 0xA1) {
      begin += 2;
    } else {
      break;
    }
  }
  for (;;) {
    if (end > begin && source[end - 1] == ' ') {
      --end;
    } else if (end - begin >= 2 && static_cast<unsigned char>(source[end - 1]) == 0xA1 &&
               static_cast<unsigned char>(source[end - 2]) == 0xA1) {
      end -= 2;
    } else {
      break;
    }
  }
  return std::string(source.substr(begin, end - begin));
}

std::string ReplaceAll(std::string_view source, std::string_view from, std::string_view to) {
  std::string result;
  if (from.empty()) return std::string(source);
  result.reserve(source.size());
  size_t at = 0;
  for (size_t found; (found = source.find(from, at)) != std::string_view::npos;
       at = found + from.size()) {
    result.append(source.substr(at, found - at));
    result.append(to);
  }
  result.append(source.substr(at));
  return result;
}

std::string LowerAscii(std::string_view source) {
  std::string result(source);
  // at lands on single bytes and lead bytes only. Lead bytes start at 81 and are not letters, so
  // D6 41 stays as it is while a lone 41 becomes 61.
  for (size_t at = 0; at < result.size(); at += CharacterLength(result, at))
    result[at] = static_cast<char>(LowerByte(static_cast<unsigned char>(result[at])));
  return result;
}

}  // namespace text
