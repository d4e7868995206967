#include <climits>
#include <string>

#include "doctest.h"
#include "web/url_helpers.h"

using web::HostOf;
using web::PathOf;
using web::PortOf;
using web::TextBetween;
using web::ValueAfterColon;

TEST_CASE("HostOf, PortOf and PathOf take addresses apart") {
  struct Row { const char* address; const char* host; const char* hostWithPort; int port; const char* path; };
  // Without a colon the port follows the scheme: 443 for https, otherwise 80. A colon with no
  // digits after it gives 0, and 99999999999, which does not fit an int, gives INT_MAX. The host
  // comes back in lower case while the path keeps its case.
  const Row rows[] = {
      {"www.Example.com/Path/A?Q=1", "www.example.com", "www.example.com", 80, "/Path/A?Q=1"},
      {"HTTP://WWW.Example.COM/A/B", "www.example.com", "www.example.com", 80, "/A/B"},
      {"https://a.b.example.com:8443/x?y", "a.b.example.com", "a.b.example.com:8443", 8443, "/x?y"},
      {"HTTPS://h.com/p", "h.com", "h.com", 443, "/p"},
      {"host:8080", "host", "host:8080", 8080, "/"},
      {"host:8080/x", "host", "host:8080", 8080, "/x"},
      {"http://h.com", "h.com", "h.com", 80, "/"},
      {"http://h.com/", "h.com", "h.com", 80, "/"},
      {"http://h.com?q=1", "h.com?q=1", "h.com?q=1", 80, "/"},  // a query needs a "/" before it
      {"http://127.0.0.1:51234/s?wd=a", "127.0.0.1", "127.0.0.1:51234", 51234, "/s?wd=a"},
      {"http://h:/x", "h", "h:", 0, "/x"},
      {"http://h:99999999999/", "h", "h:99999999999", INT_MAX, "/"},
      {"http://tp/x", "tp", "tp", 80, "/x"},  // the host also occurs inside "http://"
      {"http://中文.com/页", "中文.com", "中文.com", 80, "/页"},
      {"http://", "", "", 80, "/"},
      {"", "", "", 80, "/"},
  };
  for (const Row& row : rows) {
    CAPTURE(row.address);
    CHECK(HostOf(row.address, false, false) == row.host);
    CHECK(HostOf(row.address, false, true) == row.hostWithPort);
    CHECK(PortOf(row.address) == row.port);
    CHECK(PathOf(row.address) == row.path);
  }
}

TEST_CASE("HostOf with mainDomainOnly keeps the last two labels") {
  struct Row { const char* address; bool keepPort; const char* expected; };
  // The port does not count as part of a label: with keepPort it is put back after the shortened
  // host, as in example.com:8443.
  const Row rows[] = {
      {"http://a.b.example.com/x", false, "example.com"},
      {"https://a.b.example.com:8443/x", true, "example.com:8443"},
      {"https://a.b.example.com:8443/x", false, "example.com"},
      {"example.com", false, "example.com"},
      {"localhost", false, "localhost"},
      {"http://a.b.c./", false, "b.c"},  // the empty piece after the last "." is not one
  };
  for (const Row& row : rows) {
    CAPTURE(row.address);
    CHECK(HostOf(row.address, true, row.keepPort) == row.expected);
  }
}

TEST_CASE("TextBetween cuts between the first left marker and the next right marker") {
  struct Row { std::string source, left, right; int start; bool caseSensitive; std::string expected; };
  // start is a 1-based position. In a1a2a a start of 2 passes over the first a, finds the one at
  // position 3 and yields 2, while a start of 0 acts like 1. In the markers, #引号 stands for a
  // double quote.
  const Row rows[] = {
      {"<a>x</a>", "<a>", "</a>", 1, false, "x"},
      {"<A>x</A>", "<a>", "</a>", 1, false, "x"},
      {"<A>x</A>", "<a>", "</a>", 1, true, ""},
      {"abc", "z", "c", 1, false, ""},   // right marker present, left missing
      {"abc", "a", "z", 1, false, ""},
      {"ab", "a", "b", 1, false, ""},    // markers side by side
      {"abc", "c", "x", 1, false, ""},   // left marker at the very end
      {"a1a2a", "a", "a", 2, false, "2"},
      {"a1a2a", "a", "a", 0, false, "1"},
      {"href=\"u\" x", "href=#引号", "#引号", 1, false, "u"},
      {"中a中b", "a", "b", 1, false, "中"},
      {"x\xEA\x5C" "a\\cb", "\\", "b", 1, false, "c"},  // 5C inside EA 5C is not a marker
  };
  for (const Row& row : rows) {
    CAPTURE(row.source);
    CHECK(TextBetween(row.source, row.left, row.right, row.start, row.caseSensitive) == row.expected);
  }
}

TEST_CASE("ValueAfterColon trims what follows the first colon") {
  struct Row { const char* source; const char* expected; };
  // Only the first colon divides, so a:b:c keeps its second one. Full-width spaces (A1 A1) are
  // trimmed like ASCII ones.
  const Row rows[] = {
      {"Location:  /x ", "/x"},
      {"none", ""},
      {"a:b:c", "b:c"},
      {"k:\xA1\xA1v\xA1\xA1", "v"},
      {"k:\tv", "\tv"},  // tabs are not spaces here
      {":", ""},
  };
  for (const Row& row : rows) {
    CAPTURE(row.source);
    CHECK(ValueAfterColon(row.source) == row.expected);
  }
}

TEST_CASE("URL helpers survive hostile input") {
  std::string huge(10u << 20, 'a');
  huge.replace(0, 7, "http://");
  // The host now fills bytes 7 to 4999, which is 4993 characters, and the path runs from this
  // slash to the end. The host has no dot, so mainDomainOnly leaves it whole.
  huge[5000] = '/';
  CHECK(HostOf(huge, true, false).size() == 5000 - 7);
  CHECK(PathOf(huge).size() == huge.size() - 5000);
  CHECK(PortOf(huge) == 80);
  CHECK(TextBetween(huge, "http://", "zzz").empty());

  // D6 is a GBK lead byte, here with no trail byte or with a colon behind it.
  for (const char* odd : {"\xD6", "http://\xD6", "\xD6:", "::::", "/////", "https:", "http:/x"}) {
    CAPTURE(odd);
    (void)HostOf(odd, true, true);
    (void)PortOf(odd);
    // front() on an empty string is undefined, so this line relies on PathOf giving at least a
    // slash.
    CHECK(PathOf(odd).front() == '/');
    (void)ValueAfterColon(odd);
    (void)TextBetween(odd, "\xD6", ":");
  }
}

TEST_CASE("AbsoluteAddress makes a link or a Location absolute against the address it came from") {
  struct Case {
    const char* reference;
    const char* base;
    const char* absolute;
  };
  const Case cases[] = {
      {"http://a.com/x", "https://e.com/s?q=1", "http://a.com/x"},
      {"HTTPS://a.com/x", "http://e.com/", "HTTPS://a.com/x"},
      {"//a.com/x", "https://e.com/s", "https://a.com/x"},
      {"/link?url=abc", "https://www.e.com/web?query=1", "https://www.e.com/link?url=abc"},
      {"/link?url=abc", "http://127.0.0.1:8080/web?query=1", "http://127.0.0.1:8080/link?url=abc"},
      {"link?url=abc", "https://e.com/dir/page?x=1", "https://e.com/dir/link?url=abc"},
      {"?page=2", "https://e.com/dir/page?x=1", "https://e.com/dir/page?page=2"},
      {"x", "https://e.com", "https://e.com/x"},
      {"/x", "not an address", "/x"},
  };
  for (const Case& c : cases) {
    CAPTURE(c.reference);
    CAPTURE(c.base);
    CHECK(web::AbsoluteAddress(c.reference, c.base) == c.absolute);
  }
  CHECK(web::SchemeAndHostOf("https://A.b.com:8080/x?y") == "https://a.b.com:8080");
  CHECK(web::SchemeAndHostOf("a.b.com/x").empty());
}
