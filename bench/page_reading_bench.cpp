#include <cstdio>
#include <string>
#include "bench/bench_clock.h"
#include "regex/regex_object.h"
int main() {
  regex::RegexObject re;
  std::string small(1000, 'x'); small += "<h3 class=\"t\"><a href=\"http://x\">title</a></h3>";
  double t0 = bench::NowMs();
  int n = 0;
  for (int i = 0; i < 10000; ++i) { re.Create("<h3\\b[^>]*>\\s*<a\\b[^>]*>([^<]*)</a>", small, {.caseSensitive = false, .multiline = std::nullopt, .global = false}); n += re.SubmatchText(1,1).size(); }
  double t1 = bench::NowMs();
  std::printf("small create+read: %.2f us each (%d)\n", (t1 - t0) * 1000 / 10000, n);
  std::string big; while (big.size() < (1 << 20)) big += "<div class=\"result c-container\">";
  t0 = bench::NowMs();
  re.Create("<div\\b[^>]*>", big);
  int c = re.MatchCount();
  t1 = bench::NowMs();
  long pos = 0; for (int m = 1; m <= c; ++m) { int p; re.MatchText(m, &p); pos += p; }
  double t2 = bench::NowMs();
  std::printf("1MB global: %d matches, create %.1f ms, read all %.1f ms\n", c, t1 - t0, t2 - t1);
  std::string plain(1 << 20, 'a');
  t0 = bench::NowMs(); re.Create("<div\\b[^>]*>", plain); t1 = bench::NowMs();
  std::printf("1MB no match scan %.1f ms\n", t1 - t0);
  return 0;
}
