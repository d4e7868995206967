// Result pages of the classic layout and of every built-in engine profile (the
// JSON answer among them), the layouts the engines served over the years and pages
// built to be slow, valid and then mutated, through reading as text, matching, title
// cleaning and building rows: no crash, no page over a second, no emphasis tag left
// in a classic title, never more rows than matches, no reading given up.
#include <cstdio>

#include "search/engines/engine_profiles.h"
#include "search/engines/result_page_reader.h"
#include "tests/support/engine_layout_pages.h"
#include "tests/support/engine_pages.h"
#include "tests/support/hostile_pages.h"
#include "tests/support/fixture_search_engine.h"
#include "text/gbk_text.h"
#include "tools/fuzz/fuzz_round.h"

namespace fuzz {
namespace {

struct PageSample {
  const search::EngineProfile* profile;
  std::string page;  // as the engine sends it
};

std::string ClassicPage(bool hasNext) {
  return testsupport::FixtureSearchEngine::ResultPage(
      {{"http://pan.baidu.com/s/1a", "<em>电影</em>合集 1080p"},
       {"http://pan.baidu.com/s/2b?x=1&amp;y=2", "老<em>电影</em> &lt;经典&gt;"},
       {"http://pan.baidu.com/s/3c", "<b>粗体</b><em></em>"}},
      hasNext);
}

std::vector<PageSample> Samples() {
  std::vector<PageSample> samples;
  const auto& profiles = search::BuiltInEngineProfiles();
  for (const search::EngineProfile& profile : profiles) {
    if (profile.name == search::kClassicEngineName) {
      samples.push_back({&profile, ClassicPage(true)});
      samples.push_back({&profile, ClassicPage(false)});
      continue;
    }
    using testsupport::EnginePageState;
    for (const EnginePageState state :
         {EnginePageState::Results, EnginePageState::LastPage, EnginePageState::NoResults, EnginePageState::Blocked}) {
      samples.push_back({&profile, testsupport::EnginePageText(profile.name, state)});
    }
    // Every hostile shape once at a size where a page that takes time with the square
    // of its size would show it.
    for (const testsupport::HostileShape& shape : testsupport::HostileShapes())
      samples.push_back({&profile, testsupport::HostilePage(shape, 128 * 1024)});
  }
  for (const testsupport::LayoutPage& layout : testsupport::EngineLayoutPages()) {
    for (const search::EngineProfile& profile : profiles) {
      if (profile.name == layout.engine) samples.push_back({&profile, layout.body});
    }
  }
  return samples;
}

MutationVocabulary PageVocabulary(const std::vector<PageSample>& samples) {
  MutationVocabulary vocabulary{{"<em>", "</em>", "<<em>em>", "<em<em>>", "</h3>", "<h3>", "href=\"", "\"",
                                 "target=\"_blank\"", "class=\"n\">下一页", "下一页", "&amp;", "&#", "&#x",
                                 "&#999999999;", "&#xD800;", "u=a1", "u=a1aHR0cHM6Ly9", "==", "mu=\"", "data-mdurl=\"",
                                 "data-url=\"", "{", "}", "[", "]", "\"feed\":", "\"entry\":[", "\"title\":\"",
                                 "\"url\":\"", "\"antiFlag\":1", "\\u00", "\\\"", "class=\"sb_pagN", "<li class=\"b_algo\">",
                                 "<div class=\"result c-container \">", "<li class=\"res-list\">", "<div class=\"vrwrap\">",
                                 "special-wrap", "href = \"", "/link?url="}};
  for (const PageSample& sample : samples) {
    for (const std::string& marker : sample.profile->blocked) vocabulary.words.push_back(marker);
    for (const std::string& marker : sample.profile->noResults) vocabulary.words.push_back(marker);
    if (!sample.profile->next.empty()) vocabulary.words.push_back(sample.profile->next);
  }
  return vocabulary;
}

void CheckReading(Round& round, const PageSample& sample, const search::PageReading& reading) {
  if (reading.rows.size() > reading.matchTexts.size()) round.Fail("more rows than matches");
  if (reading.tooSlow) round.Fail("a reading was given up");
  if (sample.profile->titleClean != search::TitleClean::Em) return;
  for (const search::FoundRow& row : reading.rows) {
    if (text::FindText(row.title, "<em>") != -1 || text::FindText(row.title, "</em>") != -1)
      round.Fail("an emphasis tag left in a title");
  }
}

}  // namespace

Round RunPageRound(const RoundSettings& settings) {
  Round round("pages");
  Generator random(settings.seed ^ 0x5041474500000000ull);
  const std::vector<PageSample> samples = Samples();
  const MutationVocabulary vocabulary = PageVocabulary(samples);
  // A reader holds the compiled patterns of its profile, as a job does.
  std::vector<search::ResultPageReader> readers;
  readers.reserve(samples.size());
  for (const PageSample& sample : samples) readers.emplace_back(*sample.profile);
  for (size_t number = 0; number < settings.inputs; ++number) {
    const size_t which = random.Below(samples.size());
    const std::string page = random.OneIn(10) ? samples[which].page : Mutate(samples[which].page, random, vocabulary);
    round.Begin(number, page);
    const search::PageReading reading = readers[which].Read(page, "http://127.0.0.1/s");
    if (round.End() > kSlowInputMs) round.Fail("a page of " + samples[which].profile->name + " took over a second");
    CheckReading(round, samples[which], reading);
  }
  return round;
}

void ReplayPage(const char* file) {
  std::string page;
  if (FILE* in = std::fopen(file, "rb")) {
    char buffer[65536];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, in)) > 0;) page.append(buffer, read);
    std::fclose(in);
  }
  for (const search::EngineProfile& profile : search::BuiltInEngineProfiles()) {
    search::ResultPageReader reader(profile);
    Round round("replay");
    round.Begin(0, page);
    const search::PageReading reading = reader.Read(page, "http://127.0.0.1/s");
    std::printf("%s: %zu bytes, %zu rows, %.1f ms\n", profile.name.c_str(), page.size(), reading.rows.size(),
                round.End());
  }
}

}  // namespace fuzz
