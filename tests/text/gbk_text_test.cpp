#include "doctest.h"
#include "text/gbk_text.h"

using text::Case;
using text::FindText;
using text::SplitText;

TEST_CASE("FindText finds bytes only at character starts") {
  // "中" is D6 D0; "中中" must not match "D0 D6" across the character boundary.
  const std::string twoChars = "\xD6\xD0\xD6\xD0";
  CHECK(FindText(twoChars, "\xD0\xD6") == -1);
  CHECK(FindText(twoChars, "\xD6\xD0", 2) == 3);
  CHECK(FindText("abcABC", "ABC") == 4);
  CHECK(FindText("abcABC", "ABC", 1, Case::IgnoreAscii) == 1);
  CHECK(FindText("abc", "") == 1);
  CHECK(FindText("", "") == -1);
  CHECK(FindText("abc", "c", 0) == 3);
  CHECK(FindText("abc", "c", 4) == -1);
  CHECK(FindText("ab\xD6", "\xD6") == 3);  // a text ending inside a character
}

TEST_CASE("SplitText keeps inner empty pieces and drops an empty tail") {
  struct Row { const char* source; const char* separator; std::vector<std::string> pieces; };
  const Row rows[] = {
      {"", ";", {}},
      {"a", ";", {"a"}},
      {"a;b", ";", {"a", "b"}},
      {"a;;b", ";", {"a", "", "b"}},
      {"a;", ";", {"a"}},
      {";", ";", {""}},
      {";a", ";", {"", "a"}},
      {"7.N.*", ".N.*", {"7"}},
      {"24.N.*host", ".N.*", {"24", "host"}},
      // "\" (5C) is a GBK trail byte: EA 5C is one character, not a separator.
      {"\xEA\x5C\\x", "\\", {"\xEA\x5C", "x"}},
  };
  for (const auto& row : rows) {
    CAPTURE(row.source);
    CHECK(SplitText(row.source, row.separator) == row.pieces);
  }
}

TEST_CASE("TrimSpaces removes ASCII and full-width spaces but not tabs") {
  CHECK(text::TrimSpaces("  a b  ") == "a b");
  CHECK(text::TrimSpaces("\xA1\xA1 x \xA1\xA1") == "x");
  CHECK(text::TrimSpaces("\tx\r\n") == "\tx\r\n");
  CHECK(text::TrimSpaces("   ") == "");
}

TEST_CASE("LowerAscii leaves double-byte characters alone") {
  // 珹 (AB 41): its trail byte is an upper-case letter in ASCII.
  CHECK(text::LowerAscii("AB\xAB\x41Z") == "ab\xAB\x41z");
}
