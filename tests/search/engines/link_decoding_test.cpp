#include <string>

#include "doctest.h"
#include "search/engines/result_page_reader.h"

using search::DecodeLink;
using search::LinkDecode;

TEST_CASE("links are kept, or their entities decoded, as the profile says") {
  const std::string link = "https://pan.x.cn/s/1a?pwd=k&amp;from=&lt;so&gt;&#39;&quot;";
  CHECK(DecodeLink(link, LinkDecode::None) == link);
  CHECK(DecodeLink(link, LinkDecode::Entities) == "https://pan.x.cn/s/1a?pwd=k&from=<so>'\"");
  CHECK(DecodeLink("https://x.cn/?a=1&b=2", LinkDecode::Entities) == "https://x.cn/?a=1&b=2");
}

TEST_CASE("a Bing redirect gives the address in its u parameter") {
  const std::string redirect = "https://cn.bing.com/ck/a?!&&p=8c1f&ptn=3&ver=2&hsh=4&fclid=1a2b&u=a1";
  struct Case {
    const char* what;
    std::string link;
    std::string expected;
  };
  const Case cases[] = {
      {"padding left off", redirect + "aHR0cHM6Ly9wYW4uYmFpZHUuY29tL3MvMWFiYz9wd2Q9eA&ntb=1",
       "https://pan.baidu.com/s/1abc?pwd=x"},
      {"padding written", redirect + "aHR0cHM6Ly9wYW4uYmFpZHUuY29tL3MvMWFiYz9wd2Q9eA==&ntb=1",
       "https://pan.baidu.com/s/1abc?pwd=x"},
      {"padding percent-encoded", redirect + "aHR0cHM6Ly9hLmNuL3MvMQ%3D%3D&ntb=1", "https://a.cn/s/1"},
      {"the url-safe letters", redirect + "aHR0cHM6Ly9hLmNuLz9xPT4-Pj8_Pw&ntb=1", "https://a.cn/?q=>>>???"},
      {"u the last parameter", redirect + "aHR0cHM6Ly9hLmNuL3MvMQ", "https://a.cn/s/1"},
      {"the page's &amp; between parameters",
       "https://cn.bing.com/ck/a?!&amp;&amp;p=1&amp;u=a1aHR0cHM6Ly9hLmNuL3MvMQ&amp;ntb=1", "https://a.cn/s/1"},
      {"Chinese in the address, to GBK", redirect + "aHR0cHM6Ly9wYW4ucXVhcmsuY24vcy_nlLXlvbE", "https://pan.quark.cn/s/电影"},
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.what));
    CHECK(DecodeLink(c.link, LinkDecode::Bing) == c.expected);
  }
}

TEST_CASE("a Bing link that decodes to no web address is kept as the page wrote it") {
  const std::string redirect = "https://cn.bing.com/ck/a?!&&p=1&u=";
  const char* const garbage[] = {
      "a1!!not*base64",                       // foreign characters
      "a1aHR0c",                              // a length base64 cannot have
      "a1amF2YXNjcmlwdDphbGVydCgxKQ",         // javascript:alert(1)
      "a1aHR0cHM6Ly9hLmNuLwF4",               // a control byte in the address
      "a0aHR0cHM6Ly9hLmNuL3MvMQ",             // another prefix than a1
      "a1",                                   // nothing after the prefix
      "",                                     // an empty parameter
  };
  for (const char* u : garbage) {
    CAPTURE(std::string(u));
    CHECK(DecodeLink(redirect + u + "&ntb=1", LinkDecode::Bing) == redirect + u + "&ntb=1");
  }
  SUBCASE("a direct link, without a u parameter") {
    CHECK(DecodeLink("https://pan.x.cn/s/1a?x=1&amp;y=2", LinkDecode::Bing) == "https://pan.x.cn/s/1a?x=1&y=2");
  }
  SUBCASE("a u parameter only in the fragment, or one named otherwise") {
    CHECK(DecodeLink("https://e.cn/a?p=1#u=a1aHR0cHM6Ly9hLmNuL3MvMQ", LinkDecode::Bing) ==
          "https://e.cn/a?p=1#u=a1aHR0cHM6Ly9hLmNuL3MvMQ");
    CHECK(DecodeLink("https://e.cn/a?mu=a1aHR0cHM6Ly9hLmNuL3MvMQ", LinkDecode::Bing) ==
          "https://e.cn/a?mu=a1aHR0cHM6Ly9hLmNuL3MvMQ");
  }
}
