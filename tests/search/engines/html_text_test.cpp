#include <string>

#include "doctest.h"
#include "search/engines/html_text.h"
#include "search/engines/result_page_reader.h"

using search::CleanTitle;
using search::TitleClean;

TEST_CASE("HTML entities are decoded to GBK") {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"a &amp; b", "a & b"},
      {"&lt;b&gt;", "<b>"},
      {"&quot;x&quot; &#39;y&#39; &apos;z&apos;", "\"x\" 'y' 'z'"},
      {"a&nbsp;b&#160;c", "a b c"},
      {"&#20013;&#x6587;&#X6587;", "中文文"},
      {"&#65;&#x42;", "AB"},
      {"&#128512;", "?"},         // a character GBK has not
      {"&#0; &#xD800; &#99999999;", "? ? ?"},
      {"&amp;lt;", "&lt;"},       // decoded once
      {"&copy; &bogus; &#; &#x; &#12a;", "&copy; &bogus; &#; &#x; &#12a;"},
      {"AT&T & co; R&D", "AT&T & co; R&D"},  // a lone "&" is text
      {"&amp", "&amp"},           // no ";"
      {"电影&amp;音乐", "电影&音乐"},
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.text));
    CHECK(search::DecodeHtmlEntities(c.text) == c.expected);
  }
}

TEST_CASE("a title keeps every tag but <em> and </em>, or loses them all, as the profile says") {
  struct Case {
    const char* title;
    const char* em;
    const char* text;
  };
  const Case cases[] = {
      {"<em>电影</em>合集", "电影合集", "电影合集"},
      {"<EM>a</EM> <b>b</b>", "<EM>a</EM> <b>b</b>", "a b"},  // the classic removal is exact case
      {"<span class=\"x\">[<em>电影</em>]</span> &quot;4K&quot;", "<span class=\"x\">[电影]</span> &quot;4K&quot;",
       "[电影] \"4K\""},
      {"  a\r\n\t  b  ", "  a\r\n\t  b  ", "a b"},
      {"高清<em><!--red_beg-->电影<!--red_end--></em>", "高清<!--red_beg-->电影<!--red_end-->", "高清电影"},
      {"<!-- a > b -->c", "<!-- a > b -->c", "c"},
      {"&lt;b&gt;粗&lt;/b&gt;", "&lt;b&gt;粗&lt;/b&gt;", "<b>粗</b>"},  // decoded text is not a tag
      {"1 < 2 > 0", "1 < 2 > 0", "1 < 2 > 0"},
      {"a <b unfinished", "a <b unfinished", "a <b unfinished"},
      {"x&nbsp;&nbsp;y", "x&nbsp;&nbsp;y", "x y"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.title));
    CHECK(CleanTitle(c.title, TitleClean::Em) == c.em);
    CHECK(CleanTitle(c.title, TitleClean::Text) == c.text);
  }
}
