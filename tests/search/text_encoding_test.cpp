#include <string>

#include "doctest.h"
#include "search/text_encoding.h"
#include "tests/support/repeated_text.h"

using search::EncodeQuery;
using search::GbkToUtf8;
using search::Utf8ToGbk;

namespace {

using testsupport::Repeat;

// Appends instead of operator+, which GCC 12 at -O3 flags with a false -Wrestrict.
std::string Join(std::string_view first, std::string_view second) {
  std::string out(first);
  out.append(second);
  return out;
}

}  // namespace

TEST_CASE("GBK and UTF-8 convert both ways for known characters") {
  struct Row { std::string gbk; std::string utf8; };
  const Row rows[] = {
      {"中", "\xE4\xB8\xAD"},
      {"\xD6\xD0", "\xE4\xB8\xAD"},
      {"给我搜", "\xE7\xBB\x99\xE6\x88\x91\xE6\x90\x9C"},
      {"a中b 文", "a\xE4\xB8\xAD" "b \xE6\x96\x87"},
      {"\xA1\xA1", "\xE3\x80\x80"},  // full-width space
      {"\x80", "\xE2\x82\xAC"},      // code page 936's single-byte euro sign
      {"\xA8\xA6", "\xC3\xA9"},      // e with acute accent
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"", ""},
  };
  for (const Row& row : rows) {
    CAPTURE(row.gbk);
    CHECK(GbkToUtf8(row.gbk) == row.utf8);
    CHECK(Utf8ToGbk(row.utf8) == row.gbk);
  }
}

TEST_CASE("malformed input loses no byte and reads none past the end") {
  struct Row { std::string source; std::string expected; };
  SUBCASE("GBK to UTF-8") {
    const Row rows[] = {
        {"a\xD6", "a?"},                     // text ends inside a double-byte character
        {"\xD6", "?"},
        {"\xD6 b", "? b"},                   // lead byte followed by a byte that cannot trail
        {"\xD6\x7F", "?\x7F"},
        {"\xD6\n\xD6\xD0", "?\n\xE4\xB8\xAD"},  // a lone lead byte before a whole character
        {"\xD6\xD6\xD0", "\xE7\xA7\x8D?"},     // D6 D6 is a character; D0 is left alone
        {"x\xD6\xD0\xD6", "x\xE4\xB8\xAD?"},
    };
    for (const Row& row : rows) {
      CAPTURE(row.source);
      // A view into a longer buffer: a trailing lead byte must not pull in the next byte.
      const std::string padded = Join(row.source, "\xD0");
      CHECK(GbkToUtf8(std::string_view(padded).substr(0, row.source.size())) == row.expected);
    }
  }
  SUBCASE("UTF-8 to GBK") {
    const Row rows[] = {
        {"a\xE4\xB8", "a?"},            // ends inside a three-byte sequence
        {"\xE4\xB8" "A", "?A"},
        {"\xED\x95\x9C", "?"},          // a Hangul syllable GBK cannot hold
        {"\xC3", "?"},
    };
    for (const Row& row : rows) {
      CAPTURE(row.source);
      const std::string padded = Join(row.source, "\xAD");
      CHECK(Utf8ToGbk(std::string_view(padded).substr(0, row.source.size())) == row.expected);
    }
  }
}

TEST_CASE("10 MB texts convert completely, also across internal slice boundaries") {
  // The leading "a" puts every second byte of a character on an even offset, so
  // any power-of-two slicing falls inside a character.
  const size_t count = 10u << 20 >> 1;
  const std::string gbk = Join("a", Repeat("中", count));
  const std::string utf8 = Join("a", Repeat("\xE4\xB8\xAD", count));
  CHECK(GbkToUtf8(gbk) == utf8);
  CHECK(Utf8ToGbk(utf8) == gbk);

  const std::string broken = Repeat("\xD6 ", 5u << 20);
  CHECK(GbkToUtf8(broken) == Repeat("? ", 5u << 20));
  CHECK(EncodeQuery(gbk, true, true).size() == 1 + count * 9);
}

TEST_CASE("EncodeQuery percent-encodes every byte but the plain ones") {
  struct Row { std::string text; bool keepPlain; bool asUtf8; std::string expected; };
  const Row rows[] = {
      {"abc-.XYZ09 _~/", true, true, "abc-.XYZ09%20%5F%7E%2F"},
      {"中", true, true, "%E4%B8%AD"},
      {"中", true, false, "%D6%D0"},
      {"中", false, true, "%E4%B8%AD"},
      {"aZ-.0", false, false, "%61%5A%2D%2E%30"},
      {std::string("\x01\0\xFF", 3), true, false, "%01%00%FF"},
      {"a+b&c=d", true, true, "a%2Bb%26c%3Dd"},
      {"a\xD6", true, true, "a%3F"},  // the lone lead byte became "?"
      {"", true, true, ""},
  };
  for (const Row& row : rows) {
    CAPTURE(row.text);
    CHECK(EncodeQuery(row.text, row.keepPlain, row.asUtf8) == row.expected);
  }
  CHECK(EncodeQuery("a b") == "%61%20%62");  // both flags false when omitted
}
