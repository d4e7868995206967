// A page's text: converted to GBK in its own memory, and titles and links cut to
// what a row shows.
#include <string>

#include "doctest.h"
#include "search/row_cut.h"
#include "search/text_encoding.h"
#include "tests/support/repeated_text.h"

namespace {

using testsupport::Repeat;

}  // namespace

TEST_CASE("a page converted in its own memory reads as the copying conversion gives it") {
  struct Case {
    const char* what;
    std::string utf8;
  };
  const Case cases[] = {
      {"ASCII", "<a href=\"x\">abc</a>"},
      {"Chinese", "\xE7\xBB\x99\xE6\x88\x91\xE6\x90\x9C"},
      {"two-byte characters GBK holds and ones it does not", "\xCE\xB1\xD0\x96\xC3\xA9\xC8\x80"},
      {"beyond the first plane", "a\xF0\x9F\x98\x80" "b"},
      {"malformed bytes", "\xFF\xFE\x80\xE4\xB8" "c\xC3"},
      {"empty", ""},
      // Slices of 64 KB: characters cut at every slice boundary, and ones that are not.
      {"many slices of Chinese", Repeat("\xE4\xB8\xAD", 100000)},
      {"many slices of mixed text", Repeat("ab\xE4\xB8\xAD\xCE\xB1\xF0\x9F\x98\x80", 30000)},
      {"many slices of malformed bytes", Repeat("\x80\xE4\xB8", 50000)},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    std::string text = c.utf8;
    const char* const memory = text.data();
    search::Utf8ToGbkInPlace(text);
    CHECK(text == search::Utf8ToGbk(c.utf8));
    if (c.utf8.size() > 15) CHECK(text.data() == memory);  // no second copy was made
  }
}

TEST_CASE("titles and links longer than a row shows are cut on a character") {
  using search::kMaxLinkBytes;
  using search::kMaxTitleBytes;
  const std::string chinese = Repeat("中", 600000);  // 1.2 MB
  struct Case {
    const char* what;
    std::string title;
    std::string shownTitle;
  };
  const Case cases[] = {
      {"short", "abc 中文", "abc 中文"},
      {"empty", "", ""},
      {"exactly the longest", Repeat("a", kMaxTitleBytes), Repeat("a", kMaxTitleBytes)},
      {"a megabyte of Chinese", chinese, Repeat("中", (kMaxTitleBytes - 2) / 2) + "…"},
      // One ASCII byte first: the cut falls inside a character and steps back.
      {"a character across the cut", "a" + chinese, "a" + Repeat("中", (kMaxTitleBytes - 3) / 2) + "…"},
      {"only tags", Repeat("<b></b>", 200000), Repeat("<b></b>", 146) + "…"},
  };
  for (const Case& c : cases) {
    const std::string what = c.what;
    CAPTURE(what);
    const std::string shown = search::ShownTitle(c.title);
    CHECK(shown == c.shownTitle);
    CHECK(shown.size() <= kMaxTitleBytes);
  }
  CHECK(search::ShownLink("") == "");
  CHECK(search::ShownLink("http://a/" + Repeat("中", 5000)) == "http://a/" + Repeat("中", (kMaxLinkBytes - 9) / 2));
  // A lead byte at the very end has no second byte: it counts as one.
  CHECK(search::CutOnCharacter("ab\xD6", 3) == "ab\xD6");
  CHECK(search::CutOnCharacter("ab\xD6\xD0", 3) == "ab");
}
