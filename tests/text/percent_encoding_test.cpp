/*
 * Checks that the caller's predicate alone decides which bytes are escaped: even "%" stays as it
 * is when refused.
 */
#include "doctest.h"
#include "text/percent_encoding.h"

TEST_CASE("PercentEncode writes the chosen bytes as upper-case hex and keeps the rest") {
  const auto highAndNul = [](unsigned char byte) { return byte == 0x00 || byte >= 0x80; };
  // The length is explicit because construction from the bare literal would stop at the NUL.
  const std::string withNul("a\0b", 3);
  CHECK(text::PercentEncode(withNul, highAndNul) == "a%00b");
  CHECK(text::PercentEncode("\xD6\xD0x", highAndNul) == "%D6%D0x");
  CHECK(text::PercentEncode("\xFF", highAndNul) == "%FF");
  CHECK(text::PercentEncode("", highAndNul).empty());
  CHECK(text::PercentEncode("%20", [](unsigned char) { return false; }) == "%20");
}
