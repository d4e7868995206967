// Every layout an engine has served reads with its built-in profile; fallback parts,
// skipped blocks, JSON answers and a reading given up on time or on a stop.
#include <string>
#include <vector>

#include "doctest.h"
#include "search/engines/engine_profiles.h"
#include "search/engines/html_text.h"
#include "search/engines/result_page_reader.h"
#include "search/text_encoding.h"
#include "tests/support/built_in_engine.h"
#include "tests/support/engine_layout_pages.h"
#include "tests/support/hostile_pages.h"
#include "text/gbk_text.h"

using search::EngineProfile;
using search::PageReading;
using search::PageVerdict;
using search::ResultPageReader;

namespace {

// One block per "<li", parts as the test sets them.
EngineProfile ListProfile() {
  EngineProfile profile;
  profile.name = "list";
  profile.address = "http://e.cn/?q={keyword}";
  // The pattern matches the opening tag alone; the text after it, up to the next match, is what
  // link and title are looked for in. The \b keeps "<link" from counting as a block, and [^<>]*
  // stops at the next tag, so a tag left open cannot swallow the one after it.
  profile.block = "<li\\b[^<>]*>";
  profile.link = {"href=\"([^\"]*)\""};
  profile.title = {"<b>([^<]*)</b>"};
  profile.noResults = {"nothing"};
  return profile;
}

EngineProfile JsonProfile() {
  EngineProfile profile;
  profile.name = "json";
  profile.address = "http://e.cn/?q={keyword}";
  profile.format = search::PageFormat::Json;
  profile.items = "data.list";
  // For a JSON answer these are dotted paths and not patterns, tried in order: "link.real" first,
  // then "url" where the first is missing or empty.
  profile.link = {"link.real", "url"};
  profile.title = {"title"};
  // A number in a path picks an array element counted from 0, so ["p0","p1 &amp; more"] gives the
  // second.
  profile.snippet = {"parts.1"};
  // The value is compared as text and as a whole: 403 and "403" both match, 4030 does not.
  profile.blockedField = "status.code=403";
  profile.titleClean = search::TitleClean::Text;
  profile.linkDecode = search::LinkDecode::Entities;
  profile.noResults = {"nothing"};
  return profile;
}

// What removing every "<em>" and "</em>" again and again until none is left gives.
std::string EmphasisRemovedByPasses(std::string title) {
  // Taking a tag out can join the pieces around it into a new one: "<<em>em>" becomes "<em>" and
  // then nothing. A pass that finds a tag shortens the title, so the loop ends. It rescans the
  // title on each pass, and is used here for short titles only.
  while (text::FindText(title, "<em>") != -1 || text::FindText(title, "</em>") != -1)
    title = text::ReplaceAll(text::ReplaceAll(title, "<em>", ""), "</em>", "");
  return title;
}

}  // namespace

TEST_CASE("every layout an engine has served reads with its built-in profile") {
  for (const testsupport::LayoutPage& page : testsupport::EngineLayoutPages()) {
    CAPTURE(page.layout);
    ResultPageReader reader(testsupport::BuiltInEngine(page.engine));
    const PageReading reading = reader.Read(page.body, page.finalAddress);
    // The counts must agree before the loop below indexes both lists with the same position.
    REQUIRE(reading.rows.size() == page.rows.size());
    for (size_t at = 0; at < page.rows.size(); ++at) {
      CAPTURE(at);
      CHECK(reading.rows[at].title == page.rows[at].title);
      CHECK(reading.rows[at].link == page.rows[at].link);
      CHECK(reading.rows[at].snippet == page.rows[at].snippet);
    }
    CHECK(reading.hasNext == page.hasNext);
    CHECK(reading.verdict == page.verdict);
    CHECK_FALSE(reading.tooSlow);
  }
}

TEST_CASE("the JSON answer of 百度 gives its rows with their snippets, and ends the pages when its list is empty") {
  const EngineProfile& baidu = testsupport::BuiltInEngine("百度");
  ResultPageReader reader(baidu);
  // Of the four entries only the first has both a title and a url. The others lack one or both and
  // must give no row.
  const std::string answer =
      R"({"feed":{"entry":[{"title":"A &amp; B","url":"https://pan.baidu.com/s/1a","abs":"&lt;摘要&gt; 一"},)"
      R"({"title":"no link"},{"url":"https://pan.baidu.com/s/1c"},{}]},"antiFlag":0})";
  // The literal holds GBK bytes while the answer is read as UTF-8, hence the conversion. The rows
  // come back comparable with plain literals again.
  const PageReading reading = reader.Read(search::GbkToUtf8(answer), "https://www.baidu.com/s?tn=json");
  REQUIRE(reading.rows.size() == 1);
  CHECK(reading.rows[0].title == "A & B");
  CHECK(reading.rows[0].link == "https://pan.baidu.com/s/1a");
  // The decoded angle brackets stay in the text. Dropping tags after decoding the references would
  // take "<摘要>" for a tag and lose it.
  CHECK(reading.rows[0].snippet == "<摘要> 一");
  CHECK(reading.hasNext);
  // The same reader is used again, so this also shows that nothing of the first answer carries
  // over. An empty list is what ends the pages here, as the answer has no next link to look for.
  const PageReading last = reader.Read(R"({"feed":{"entry":[]},"antiFlag":0})", "https://www.baidu.com/s?tn=json");
  CHECK(last.rows.empty());
  CHECK_FALSE(last.hasNext);
  CHECK(last.verdict == PageVerdict::NoResults);
}

TEST_CASE("a JSON profile reads dotted paths, its fallbacks, its blocked field and its charset") {
  const EngineProfile profile = JsonProfile();
  // Six elements, three rows: a title that is a number, a bare string and an array are passed over
  // without spoiling the rows before them.
  const std::string answer =
      R"({"status":{"code":200},"data":{"list":[)"
      R"({"title":"<b>one</b>","link":{"real":"https://a/1?x=1&amp;y=2"},"url":"https://r/1","parts":["p0","p1 &amp; more"]},)"
      R"({"title":"two","url":"https://r/2"},)"
      R"({"title":"three","link":{"real":""},"url":"https://r/3"},)"
      R"({"title":3,"url":"https://r/4"},)"
      R"("not an object",[1,2]]}})";
  const PageReading reading = ResultPageReader(profile).Read(answer, "");
  REQUIRE(reading.rows.size() == 3);
  CHECK(reading.rows[0].title == "one");
  CHECK(reading.rows[0].link == "https://a/1?x=1&y=2");
  CHECK(reading.rows[0].snippet == "p1 & more");
  CHECK(reading.rows[1].link == "https://r/2");
  CHECK(reading.rows[2].link == "https://r/3");  // an empty first path falls back
  // One match text goes with each row, also when the rows come from JSON and no pattern matched.
  CHECK(reading.matchTexts.size() == 3);
  CHECK(reading.verdict == PageVerdict::Results);

  // The list holds a usable row, yet the blocked field decides the verdict.
  CHECK(ResultPageReader(profile).Read(R"({"status":{"code":403},"data":{"list":[{"title":"t","url":"u"}]}})", "").verdict ==
        PageVerdict::Blocked);
  CHECK(ResultPageReader(profile).Read(R"({"status":{"code":"403"}})", "").verdict == PageVerdict::Blocked);
  // Well-formed JSON without the list, or with something else in its place, counts as no results.
  // Only an answer that cannot be read as JSON at all, as the cut-off one below, is a mismatch.
  CHECK(ResultPageReader(profile).Read(R"({"status":{"code":4030}})", "").verdict == PageVerdict::NoResults);
  CHECK(ResultPageReader(profile).Read(R"({"data":{"list":{}}})", "").verdict == PageVerdict::NoResults);
  CHECK(ResultPageReader(profile).Read(R"({"data":{"list":[}})", "").verdict == PageVerdict::Mismatch);
  // The brackets balance, so this is well-formed, but 100 levels of nesting are still expected to
  // be refused as a mismatch.
  CHECK(ResultPageReader(profile).Read(std::string(100, '[') + std::string(100, ']'), "").verdict == PageVerdict::Mismatch);
  // The bytes FF and FE cannot occur in UTF-8, so the "{}" after them does not save the answer.
  CHECK(ResultPageReader(profile).Read("\xFF\xFE{}", "").verdict == PageVerdict::Mismatch);

  const std::string chinese = R"({"data":{"list":[{"title":"电影","url":"https://r/电"}]}})";  // GBK bytes
  EngineProfile gbk = profile;
  // The same answer is read twice, as raw GBK bytes with this charset and converted to UTF-8 with
  // the default one. Both must give the same text.
  gbk.charset = search::PageCharset::Gbk;
  const PageReading fromGbk = ResultPageReader(gbk).Read(chinese, "");
  REQUIRE(fromGbk.rows.size() == 1);
  CHECK(fromGbk.rows[0].title == "电影");
  const PageReading fromUtf8 = ResultPageReader(profile).Read(search::GbkToUtf8(chinese), "");
  REQUIRE(fromUtf8.rows.size() == 1);
  CHECK(fromUtf8.rows[0].link == "https://r/电");
}

TEST_CASE("of several link and title patterns the first that matches in a block wins, and skipped blocks give no row") {
  EngineProfile profile = ListProfile();
  // The order of the patterns decides, not the order in the page: in the first block <b> stands
  // before <i>, yet the title is "i1", because the <i> pattern is listed first.
  profile.link = {"data-real=\"([^\"]*)\"", "href=\"([^\"]*)\""};
  profile.title = {"<i>([^<]*)</i>", "<b>([^<]*)</b>"};
  profile.snippet = {"<p>([^<]*)</p>"};
  // The block with this marker has a link and a title of its own and would give a row if it were
  // not skipped.
  profile.skip = {"class=\"ad\""};
  const PageReading reading = ResultPageReader(profile).Read(
      "<ul><li><a href=\"http://e.cn/1\" data-real=\"http://real/1\"><b>b1</b><i>i1</i></a><p> s1 </p>"
      "<li><a href=\"http://e.cn/2\"><b>b2</b></a>"
      "<li class=\"x\"><div class=\"ad\"><a href=\"http://ad/\" data-real=\"http://ad/\"><b>ad</b></a></div>"
      "<li><b>no link</b>"
      "<li><a href=\"http://e.cn/5\"><i>i5</i></a><p>s5</p></ul>",
      "");
  // Blocks 1, 2 and 5 give rows. The third is skipped and the fourth has a title but no link.
  REQUIRE(reading.rows.size() == 3);
  CHECK(reading.rows[0].link == "http://real/1");
  CHECK(reading.rows[0].title == "i1");
  CHECK(reading.rows[0].snippet == "s1");
  CHECK(reading.rows[1].link == "http://e.cn/2");
  CHECK(reading.rows[1].title == "b2");
  // A missing snippet leaves the field empty and does not cost the row.
  CHECK(reading.rows[1].snippet.empty());
  CHECK(reading.rows[2].link == "http://e.cn/5");
  CHECK(reading.rows[2].snippet == "s5");
}

TEST_CASE("a block runs to the next block's opening, at most its first part") {
  EngineProfile profile = ListProfile();
  // The link comes after a closing </span> inside a <div>, so a block cut at the first closing tag
  // would lose it.
  const PageReading reading = ResultPageReader(profile).Read(
      "<li><b>t1</b><div><span>deep</span><a href=\"http://e.cn/1\">x</a></div></li><p>between</p><li><b>t2</b>", "");
  REQUIRE(reading.rows.size() == 1);  // the second block has no link of its own
  CHECK(reading.rows[0].link == "http://e.cn/1");
}

TEST_CASE("a reading is given up once it has taken its time, or when the search stops, with the rows so far") {
  EngineProfile profile = ListProfile();
  std::string page;
  // 400 blocks of more than 2000 bytes make a page of over 800,000 bytes, long enough for several
  // looks at the clock and the stop function. The REQUIRE below guards that size.
  const std::string filler(2000, 'x');
  for (int i = 0; i < 400; ++i) page += "<li><a href=\"http://e.cn/" + std::to_string(i) + "\"><b>t</b></a>" + filler;
  REQUIRE(page.size() > 2 * 128 * 1024);

  const PageReading whole = ResultPageReader(profile).Read(page, "");
  CHECK(whole.rows.size() == 400);
  CHECK_FALSE(whole.tooSlow);

  // With no time allowed the reading gives up on any machine, however fast, so this check does not
  // depend on timing.
  const PageReading timedOut = ResultPageReader(profile, {}, 0).Read(page, "");
  CHECK(timedOut.tooSlow);
  CHECK(timedOut.rows.size() < 400);

  // The stop function answers false three times and true on the fourth call. A final count of 4
  // therefore also shows that it is not asked again once it has said stop.
  int checks = 0;
  // Stopped after a few checks: the reading ends there.
  const PageReading stopped = ResultPageReader(profile, [&checks] { return ++checks > 3; }).Read(page, "");
  CHECK(stopped.tooSlow);
  CHECK(stopped.rows.size() < 400);
  CHECK(checks == 4);

  // A page claiming more results than any real one is read up to the most a page holds.
  std::string crowded;
  for (int i = 0; i < 2000; ++i) crowded += "<li><a href=\"http://e.cn/" + std::to_string(i) + "\"><b>t</b></a>";
  // 2000 complete blocks are offered and 500 rows come back.
  CHECK(ResultPageReader(profile).Read(crowded, "").rows.size() == 500);

  EngineProfile classic = search::ClassicEngineProfile();
  // The classic profile has no block pattern and searches the page with one result pattern. A stop
  // must end that way of reading too, and is reported through the same tooSlow flag.
  CHECK(ResultPageReader(classic, [] { return true; }).Read(page, "").tooSlow);
  CHECK_FALSE(ResultPageReader(classic, [] { return false; }).Read(page, "").tooSlow);
}

TEST_CASE("emphasis is removed until none is left, and references without their ; stay, in one pass") {
  // The expected value comes from the pass-by-pass removal above, so a new case needs only its
  // input. For example "a<em<em>>b" loses its inner tag, becomes "a<em>b" and ends as "ab".
  for (const std::string title : {"<<em>em>", "<</em>/em>", "a<em<em>>b", "<em><</em>em>x</em>", "<<<em>em>em>", "<EM>x</EM>",
                                  "<em", "em>", "<<em>/em>x", "电<em>影</em>"}) {
    CAPTURE(title);
    CHECK(search::CleanTitle(title, search::TitleClean::Em) == EmphasisRemovedByPasses(title));
  }
  // Deep nesting at this size would need a very large number of whole passes. CleanTitle has to
  // reach the same empty end in one.
  const std::string nested = testsupport::NestedEmphasis(128 * 1024);
  CHECK(search::CleanTitle(nested, search::TitleClean::Em).empty());
  const std::string ampersands(128 * 1024, '&');
  CHECK(search::DecodeHtmlEntities(ampersands) == ampersands);
  // Piece by piece: "&amp" has no ";" and stays, "&amp;" becomes "&", "&#x41;" becomes "A", and
  // the last "&" stays.
  CHECK(search::DecodeHtmlEntities("&amp&amp;&#x41;&") == "&amp&A&");
}

TEST_CASE("hostile pages read with every built-in profile without a row that is not there") {
  for (const testsupport::HostileShape& shape : testsupport::HostileShapes()) {
    CAPTURE(shape.name);
    const std::string page = testsupport::HostilePage(shape, 64 * 1024);
    for (const EngineProfile& profile : search::BuiltInEngineProfiles()) {
      CAPTURE(profile.name);
      const PageReading reading = ResultPageReader(profile).Read(page, "https://engine.example/s");
      // Each page has to be read to its end within the reader's default time, whichever profile
      // meets it.
      CHECK_FALSE(reading.tooSlow);
      CHECK(reading.matchTexts.size() == reading.rows.size());
      for (const search::FoundRow& row : reading.rows) CHECK_FALSE(row.link.empty());
    }
  }
}

TEST_CASE("a tag that never ends is passed over once, and the blocks after it are found") {
  std::string run;
  for (int i = 0; i < 4000; ++i) run += "电";
  // Each opening leaves a "<li" without its ">", so only the complete tag appended below may start
  // a block. The last item is spelled as std::string because the list needs one common type.
  for (const std::string& before : {"<li data-x=\"a" + run, "<li data-x=\"<" + run, "<li " + run + "\" x=\"<li", std::string("<li")}) {
    CAPTURE(before.size());
    const PageReading reading =
        ResultPageReader(ListProfile())
            .Read(search::GbkToUtf8(before + "<li class=\"r\"><a href=\"http://e.cn/1\"><b>电影</b></a>"), "");
    REQUIRE(reading.rows.size() == 1);
    CHECK(reading.rows[0].title == "电影");
  }
}
