/*
 * Pins down how cookie texts are merged, searched by name and stripped of repeats, with small
 * tables for the rules and a text of several megabytes for the running time.
 */
#include <string>
#include <vector>

#include "doctest.h"
#include "web/web_request.h"

using web::CookieName;
using web::DedupeJoined;
using web::HasCookieName;
using web::MergeCookies;

TEST_CASE("MergeCookies lets newer values win and drops deleted cookies") {
  struct Row { std::string current, incoming, merged, incomingAfter; };
  const Row rows[] = {
      {"a=1; b=2", "b=3; c=deleted", "b=3; a=1", "b=3;c=deleted"},
      {"", "", "", ""},
      {"a=1", "", "a=1", ""},
      {"", "a=1", "a=1", "a=1"},
      {"a=1; a=2", "", "a=1", ""},        // of old entries with one name the first survives
      {"", "a=1; a=1", "a=1", "a=1;a=1"},  // repeated pieces collapse
      {"a = 1", "", "a=1", ""},            // every space goes, also inside
      {"\xA1\xA1" "a=1\xA1\xA1", "b=\xA1\xA1" "2", "b=2; a=1", "b=2"},
      {"a=1", "a=deleted", "", "a=deleted"},
      {"中=\xA1\xA1", "", "中=", ""},
  };
  for (const Row& row : rows) {
    CAPTURE(row.current);
    CAPTURE(row.incoming);
    std::string current = row.current;
    std::string incoming = row.incoming;
    // The call also rewrites both arguments: current becomes the returned text, and incoming loses
    // its spaces. In the first row b=3 leads, the old b=2 gives way to it and a=1 follows.
    // c=deleted stays out of the merged text but remains in incoming.
    CHECK(MergeCookies(current, incoming) == row.merged);
    CHECK(current == row.merged);
    CHECK(incoming == row.incomingAfter);
  }
}

TEST_CASE("cookie names and de-duplication") {
  CHECK(CookieName(" a =1") == "a");
  CHECK(CookieName("noequals") == "noequals");
  CHECK(CookieName("=v") == "");
  CHECK(CookieName("a=b=c") == "a");

  const std::vector<std::string> jar = {"a=1", "bb=2", " c =3"};
  CHECK(HasCookieName(jar, "bb"));
  CHECK(HasCookieName(jar, "c"));
  CHECK_FALSE(HasCookieName(jar, "b"));
  CHECK_FALSE(HasCookieName({}, ""));

  CHECK(DedupeJoined("a; b; a; c; b", "; ") == "a; b; c");
  CHECK(DedupeJoined("a;b;", ";") == "a;b");
  CHECK(DedupeJoined("", "; ") == "");
  CHECK(DedupeJoined("a;;a;", ";") == "a;");  // the empty inner piece is a piece
}

TEST_CASE("cookie routines stay linear on 10 MB texts") {
  std::string many;
  // The remainder makes each name from k0 to k349999 occur twice, so a search through all earlier
  // names for each entry would take far too long.
  for (int i = 0; i < 700000; ++i) {
    many += 'k';
    many += std::to_string(i % 350000);
    many += "=v; ";
  }
  std::string incoming = "k1=new";
  const std::string merged = MergeCookies(many, incoming);
  CHECK(merged.substr(0, 12) == "k1=new; k0=v");
  // The merge has already rewritten many with each name once, so nothing is left to remove.
  CHECK(DedupeJoined(many, "; ") == many);
}
