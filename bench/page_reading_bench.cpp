// Reading result pages with every built-in profile and the classic one.
//
// 1. Every hostile shape (block openings that never close, tags that never end,
//    nested emphasis, "&" without ";", one endless line of links, deep JSON, ...)
//    grown to 1 MB, read with each profile: the median of 3 readings. Target: under
//    250 ms each on the 32-bit program. Beside it the same shape at 256 KB: a ratio
//    near 4 shows the time grows with the page, not with its square.
// 2. A page of the real size (each engine's results page, about 10 results, padded
//    with scripts and styles to 150 KB as real pages are), read with its profile.
//    Target: under 20 ms. Beside it the time of one compile and run of a pattern over
//    a short text, the platform's own cost that every reading pays a few times.
// 3. Cleaning a 128 KB title of nested emphasis and decoding 128 KB of "&".
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "regex/regex_object.h"
#include "search/engines/engine_profiles.h"
#include "search/engines/html_text.h"
#include "search/engines/result_page_reader.h"
#include "search/text_encoding.h"
#include "tests/support/engine_pages.h"
#include "tests/support/fixture_search_engine.h"
#include "tests/support/hostile_pages.h"

namespace {

constexpr size_t kHostileBytes = 1 << 20;
constexpr double kHostileTargetMs = 250;
constexpr double kRealTargetMs = 20;

template <typename Work>
double MedianMs(int rounds, Work work) {
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) {
    const double start = bench::NowMs();
    work();
    times.push_back(bench::NowMs() - start);
  }
  return bench::Median(times);
}

double ReadMs(const search::EngineProfile& profile, const std::string& page, size_t* rows = nullptr) {
  search::ResultPageReader reader(profile);
  return MedianMs(3, [&] {
    const search::PageReading reading = reader.Read(page, "https://engine.example/s");
    if (rows) *rows = reading.rows.size();
  });
}

// The engine's results page padded to a real page's size with a script and a style
// sheet before its results.
std::string RealSizedPage(const search::EngineProfile& profile) {
  std::string page;
  if (profile.name == search::kClassicEngineName) {
    std::vector<testsupport::FixtureResult> results;
    for (int i = 0; i < 10; ++i) results.push_back({"http://pan.baidu.com/s/1" + std::to_string(i), "<em>t</em>" + std::to_string(i)});
    page = testsupport::FixtureSearchEngine::ResultPage(results, true);
  } else {
    page = testsupport::EnginePageText(profile.name, testsupport::EnginePageState::Results);
  }
  if (profile.format == search::PageFormat::Json) {
    // An answer of ten entries, each with its fields.
    std::string entries;
    for (int i = 0; i < 10; ++i) {
      if (!entries.empty()) entries += ',';
      entries += "{\"title\":\"t" + std::to_string(i) + " &amp; x\",\"url\":\"https://pan.baidu.com/s/1" +
                 std::to_string(i) + "\",\"abs\":\"" + std::string(1500, 'a') + "\",\"time\":\"1\"}";
    }
    return "{\"feed\":{\"entry\":[" + entries + "]},\"antiFlag\":0}";
  }
  std::string padding = "<script>var data=\"";
  while (padding.size() < 100 * 1024) padding += "0123456789abcdef<div class=\\\"x\\\">";
  padding += "\";</script><style>";
  while (padding.size() < 150 * 1024) padding += ".c-container .t{margin:0} ";
  padding += "</style>";
  const size_t body = page.find("<body");
  page.insert(body == std::string::npos ? 0 : body, padding);
  return page;
}

}  // namespace

int main() {
  const std::vector<search::EngineProfile>& profiles = search::BuiltInEngineProfiles();
  bool allWithin = true;

  std::printf("1. hostile pages of 1 MB (target under %.0f ms each); in brackets the 256 KB time\n", kHostileTargetMs);
  double worst = 0;
  for (const testsupport::HostileShape& shape : testsupport::HostileShapes()) {
    const std::string page = testsupport::HostilePage(shape, kHostileBytes);
    const std::string quarter = testsupport::HostilePage(shape, kHostileBytes / 4);
    std::printf("   %s:\n", shape.name.c_str());
    for (const search::EngineProfile& profile : profiles) {
      size_t rows = 0;
      const double ms = ReadMs(profile, page, &rows);
      const double quarterMs = ReadMs(profile, quarter);
      worst = std::max(worst, ms);
      allWithin = allWithin && ms < kHostileTargetMs;
      std::printf("     %-14s %8.1f ms  (%6.1f ms, ratio %4.1f)  %zu rows\n", profile.name.c_str(), ms, quarterMs,
                  quarterMs > 0.5 ? ms / quarterMs : 0.0, rows);
    }
  }
  std::printf("   slowest: %.1f ms\n", worst);

  std::printf("2. a page of real size (target under %.0f ms)\n", kRealTargetMs);
  for (const search::EngineProfile& profile : profiles) {
    const std::string page = RealSizedPage(profile);
    size_t rows = 0;
    const double ms = ReadMs(profile, page, &rows);
    allWithin = allWithin && ms < kRealTargetMs;
    std::printf("   %-14s %6zu bytes %6.2f ms  %zu rows\n", profile.name.c_str(), page.size(), ms, rows);
  }
  regex::RegexObject regex;
  const double oneRun = MedianMs(21, [&] { regex.Create("<h3\\b[^<>]*>", "<h3 class=\"t\">x</h3>"); });
  std::printf("   one pattern compiled and run over a short text: %.2f ms\n", oneRun);

  std::printf("3. cleaning\n");
  const std::string nested = testsupport::NestedEmphasis(128 * 1024);
  const std::string ampersands(128 * 1024, '&');
  std::printf("   128 KB of nested emphasis: %.2f ms\n",
              MedianMs(5, [&] { (void)search::CleanTitle(nested, search::TitleClean::Em); }));
  std::printf("   128 KB of & without ;:      %.2f ms\n", MedianMs(5, [&] { (void)search::DecodeHtmlEntities(ampersands); }));
  std::printf("%s\n", allWithin ? "all within their targets" : "SOME OVER THEIR TARGETS");
  return 0;
}
