#include <string>

#include "doctest.h"
#include "search/engines/engine_profiles.h"
#include "search/engines/profile_address.h"
#include "search/query_address.h"

using search::ProfilePageAddress;

TEST_CASE("the classic profile asks for the addresses the search always asked for") {
  const search::EngineProfile& classic = search::ClassicEngineProfile();
  struct Case {
    const char* site;
    const char* keyword;
  };
  const Case cases[] = {
      {"pan.baidu.com", "中 文"}, {"x.com", ""}, {"", "k"}, {"a_b/c", "a_b&c"}, {"a.com\r\nX-Injected: 1", "k"},
      {"  \t", "电影"},
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.site));
    for (int page = 1; page <= 4; ++page) {
      CAPTURE(page);
      const int offset = (page - 1) * 50;
      const std::string withDefault = page == 1 ? search::FirstPageAddress(c.site, c.keyword)
                                                : search::NextPageAddress(c.site, c.keyword, offset);
      CHECK(ProfilePageAddress(classic, c.site, c.keyword, page) == withDefault);
      const std::string withHost = page == 1 ? search::FirstPageAddress(c.site, c.keyword, "127.0.0.1:8080")
                                             : search::NextPageAddress(c.site, c.keyword, offset, "127.0.0.1:8080");
      CHECK(ProfilePageAddress(classic, c.site, c.keyword, page, "127.0.0.1:8080") == withHost);
    }
  }
}

TEST_CASE("a profile's placeholders are filled and its host can be moved") {
  search::EngineProfile profile;
  profile.first = 1;
  profile.step = 10;
  struct Case {
    const char* what;
    const char* address;
    int page;
    const char* host;
    const char* expected;
  };
  const Case cases[] = {
      {"offset from first and step", "https://e.cn/s?q={keyword}&first={offset}", 3, "",
       "https://e.cn/s?q=%E7%94%B5%20a&first=21"},
      {"page number", "https://e.cn/web?query={keyword}&page={page}", 2, "", "https://e.cn/web?query=%E7%94%B5%20a&page=2"},
      {"the site as written, spaces encoded", "https://e.cn/s?q=site%3A{site}", 1, "", "https://e.cn/s?q=site%3Apan.x.cn/a%20b"},
      {"a placeholder twice", "https://e.cn/{page}/{page}", 5, "", "https://e.cn/5/5"},
      {"an unknown name stays", "https://e.cn/s?x={other}&p={page}", 1, "", "https://e.cn/s?x={other}&p=1"},
      // GBK 亄 and 亇 end in the bytes of "{" and "}".
      {"a character ending in a brace's byte", "https://e.cn/亄{page}/亇", 2, "", "https://e.cn/亄2/亇"},
      {"https host moved to the test server", "https://www.so.com/s?q={keyword}&pn={page}", 1, "127.0.0.1:99",
       "http://127.0.0.1:99/s?q=%E7%94%B5%20a&pn=1"},
      {"a host with a port and no path", "https://e.cn:8443?q={page}", 1, "h:1", "http://h:1?q=1"},
      {"an address that is only a host", "https://e.cn", 1, "h:1", "http://h:1"},
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.what));
    profile.address = c.address;
    const std::string site = std::string(c.what).find("site") != std::string::npos ? "pan.x.cn/a b" : "s";
    CHECK(ProfilePageAddress(profile, site, "电 a", c.page, c.host) == c.expected);
  }
}

TEST_CASE("a profile's prime address moves with the engine host") {
  search::EngineProfile profile;
  CHECK(search::ProfilePrimeAddress(profile).empty());
  CHECK(search::ProfilePrimeAddress(profile, "127.0.0.1:5").empty());
  profile.prime = "https://www.so.com/";
  CHECK(search::ProfilePrimeAddress(profile) == "https://www.so.com/");
  CHECK(search::ProfilePrimeAddress(profile, "127.0.0.1:5") == "http://127.0.0.1:5/");
}
