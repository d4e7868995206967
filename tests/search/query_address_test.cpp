#include "doctest.h"
#include "search/query_address.h"

using search::FirstPageAddress;
using search::NextPageAddress;

TEST_CASE("result-page addresses carry the site restriction, the UTF-8 keyword and the offset") {
  CHECK(FirstPageAddress("pan.baidu.com", "中 文") ==
        "http://www.baidu.com/s?wd=site%3Apan.baidu.com%20%E4%B8%AD%20%E6%96%87"
        "&pn=0&rn=50&ie=utf-8&rsv_page=1");
  CHECK(NextPageAddress("pan.baidu.com", "中 文", 50) ==
        "http://www.baidu.com/s?wd=site%3Apan.baidu.com%20%E4%B8%AD%20%E6%96%87"
        "&pn=50&rn=50&ie=utf-8&rsv_page=1");
  CHECK(NextPageAddress("x.com", "a", 100, "127.0.0.1:8080") ==
        "http://127.0.0.1:8080/s?wd=site%3Ax.com%20a&pn=100&rn=50&ie=utf-8&rsv_page=1");

  SUBCASE("an empty keyword ends the query word with the space") {
    CHECK(FirstPageAddress("x.com", "", "e") ==
          "http://e/s?wd=site%3Ax.com%20&pn=0&rn=50&ie=utf-8&rsv_page=1");
  }
  SUBCASE("an empty host leaves the restriction empty") {
    CHECK(FirstPageAddress("", "k", "e") == "http://e/s?wd=site%3A%20k&pn=0&rn=50&ie=utf-8&rsv_page=1");
  }
  SUBCASE("the site goes in unencoded, the keyword fully encoded") {
    CHECK(FirstPageAddress("a_b/c", "a_b&c", "e") ==
          "http://e/s?wd=site%3Aa_b/c%20a%5Fb%26c&pn=0&rn=50&ie=utf-8&rsv_page=1");
  }
  SUBCASE("bytes that would end the request line are encoded in the site") {
    // Hosts typed on several lines, or made of spaces, stay inside the query word.
    CHECK(FirstPageAddress("a.com\r\nX-Injected: 1", "k", "e") ==
          "http://e/s?wd=site%3Aa.com%0D%0AX-Injected:%201%20k&pn=0&rn=50&ie=utf-8&rsv_page=1");
    CHECK(NextPageAddress("  \t", "k", 50, "e") ==
          "http://e/s?wd=site%3A%20%20%09%20k&pn=50&rn=50&ie=utf-8&rsv_page=1");
  }
  SUBCASE("a host written in Chinese goes as percent-encoded UTF-8, as the keyword does") {
    CHECK(FirstPageAddress("网盘.中国", "k", "e") ==
          "http://e/s?wd=site%3A%E7%BD%91%E7%9B%98.%E4%B8%AD%E5%9B%BD%20k&pn=0&rn=50&ie=utf-8&rsv_page=1");
  }
}
