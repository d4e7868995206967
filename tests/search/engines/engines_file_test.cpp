/*
 * Checks how the text of engines.ini becomes a list of profiles and a current engine, and how that
 * text is written. ReadEngineProfiles starts from the built-ins: a good section adds a profile or
 * replaces the built-in of its name, a broken one is reported with its line and left out. In the
 * other direction DefaultEnginesFileText gives the first file and WithCurrentEngine changes the
 * chosen engine in it, and their output is read again here to show that both directions agree.
 * Everything passes as strings, so no file on disk is involved.
 */
#include <functional>
#include <string>
#include <vector>

#include "doctest.h"
#include "search/engines/engine_profiles.h"
#include "search/text_encoding.h"

using search::EngineChoice;
using search::EngineProfile;
using search::ReadEngineProfiles;

namespace {

// A u8 literal is made of char8_t and does not convert to std::string, so the pointer is cast and
// the bytes are copied as they are. Texts are written this way because the file is UTF-8, whatever
// charset plain literals are compiled in.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The order of the profiles is kept, as the tests compare positions as well as names.
std::vector<std::string> NamesOf(const EngineChoice& choice) {
  std::vector<std::string> names;
  for (const EngineProfile& profile : choice.profiles) names.push_back(profile.name);
  return names;
}

std::vector<std::string> BuiltInNames() {
  std::vector<std::string> names;
  for (const EngineProfile& profile : search::BuiltInEngineProfiles()) names.push_back(profile.name);
  return names;
}

// A profile section that reads well, for files that break something else.
constexpr char8_t kGoodSection[] =
    u8"[engine 好引擎]\n"
    u8"address = https://good.cn/s?q=site%3A{site}%20{keyword}&p={page}\n"
    u8"result = <a href=\"([^\"]+)\">([^<]*)</a>\n";

}  // namespace

TEST_CASE("the built-in profiles: the classic engine first, then today's engines") {
  const std::vector<EngineProfile>& builtIns = search::BuiltInEngineProfiles();
  // The order is part of what is checked. Later tests reach built-ins by index: 0 is the classic
  // one, 1 is 百度, 3 is 360搜索.
  CHECK(BuiltInNames() == std::vector<std::string>{"百度（经典）", "百度", "百度（网页）", "360搜索", "必应", "搜狗"});

  const EngineProfile& classic = search::ClassicEngineProfile();
  // The addresses are compared, not the contents: the classic profile is the first element of the
  // list itself and not a copy of it.
  CHECK(&classic == &builtIns.front());
  CHECK(classic.name == search::kClassicEngineName);
  CHECK(classic.address == "http://www.baidu.com/s?wd=site%3A{site}%20{keyword}&pn={offset}&rn=50&ie=utf-8&rsv_page=1");
  CHECK(classic.first == 0);
  CHECK(classic.step == 50);
  CHECK(classic.charset == search::PageCharset::Utf8);
  CHECK(classic.result ==
        "href=\"(.*?)\"\n\t\t\n\t\t            target=\"_blank\"\n        \t\t\n\t\t>(.*?)</a></h3><div");
  // The pattern contains real line breaks, tabs and runs of spaces, each counted as one character.
  // The length shows at once when an editor or a conversion has changed the white space.
  CHECK(classic.result.size() == 78);
  CHECK(classic.result == search::kResultPattern);
  CHECK(classic.linkGroup == 1);
  CHECK(classic.titleGroup == 2);
  // No block pattern: the classic engine finds link and title as groups 1 and 2 of the one result
  // pattern.
  CHECK(classic.block.empty());
  CHECK(classic.titleClean == search::TitleClean::Em);
  CHECK(classic.linkDecode == search::LinkDecode::None);
  CHECK(classic.next == "class=\"n\">下一页");
  CHECK(classic.next == search::kNextPageMarker);
  CHECK(classic.noResults.empty());
  CHECK(classic.blocked.empty());
  CHECK_FALSE(classic.blockedWhenEmpty);
  CHECK(classic.headers.empty());
  CHECK(classic.prime.empty());
  // Zero means no limit for the parallel requests and no pause for the delay, so the classic
  // engine runs unpaced, unlike the others below.
  CHECK(classic.parallel == 0);
  CHECK(classic.delayMs == 0);
  CHECK(classic.maxPages == 200);

  // Starts at 1 to leave out the classic profile, for which the values below do not hold.
  for (size_t at = 1; at < builtIns.size(); ++at) {
    const EngineProfile& today = builtIns[at];
    CAPTURE(today.name);
    CHECK(today.address.starts_with("https://"));
    CHECK(today.parallel == 2);
    CHECK(today.delayMs == 1500);
    CHECK_FALSE(today.noResults.empty());
    CHECK_FALSE(today.blocked.empty());
    // Headers keep the order in which they were given, so the user agent is looked for first and
    // the language second.
    CHECK(today.headers.front().starts_with("User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64)"));
    const std::string language = today.name == "必应" ? "Accept-Language: zh-CN" : "Accept-Language: zh-CN,zh;q=0.9";
    CHECK(today.headers[1] == language);
  }
  CHECK(builtIns[3].prime.starts_with("https://www.so.com/s?"));
  CHECK(builtIns[5].headers.back() == "Referer: https://www.sogou.com/");
}

TEST_CASE("engines.ini adds profiles, replaces built-ins in place and names the current engine") {
  // The byte order mark stands before the first line and must not become part of it. The text
  // mixes comments after numbers and keywords, which are cut off, with semicolons inside markers
  // and headers, which belong to the value.
  const std::string file = "\xEF\xBB\xBF" + Utf8(
      u8"; my engines\n"
      u8"   ; an indented comment\n"
      u8"\n"
      u8"[current]\n"
      u8"engine = 我的引擎\n"
      u8"\n"
      u8"[engine 我的引擎]\n"
      u8"address     = https://mine.cn/s?q=site%3A{site}%20{keyword}&from={offset}\n"
      u8"first       = 1          ; the offset of the first page\n"
      u8"step        = 20         ; added for each further page; {page} is the page number from 1\n"
      u8"charset     = GBK        ; or utf-8: how the page's bytes are read\n"
      u8"                         ; a comment line of its own\n"
      u8"block       = <div class=\"r\">[\\s\\S]*?</div>\n"
      u8"link        = href=\"([^\"]+)\"\n"
      u8"title       = <b>(.*?)</b>\n"
      u8"title_clean = text       ; em or text\n"
      u8"link_decode = entities   ; none | entities | bing\n"
      u8"next        = 下一页;\n"
      u8"no_results  = 没有结果| nothing here |\n"
      u8"blocked     = captcha|验证\n"
      u8"blocked_empty = 1\n"
      u8"header      = User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64)\n"
      u8"Header      = Accept-Language: zh-CN,zh;q=0.9\n"
      u8"prime       = https://mine.cn/\n"
      u8"parallel    = 3          ; 0: no limit\n"
      u8"delay_ms    = 250;no space before the comment\n"
      u8"max_pages   = 12\n"
      u8"\n"
      u8"[engine 百度]\n"
      u8"address = https://www.baidu.com/s?wd={keyword}&pn={offset}\n"
      u8"result  = <h3><a href=\"(.*?)\">(.*?)</a>\n"
      u8"title_group = 2\n");
  const EngineChoice choice = ReadEngineProfiles(file);
  CHECK(choice.problems.empty());
  // Replacing 百度 adds no name and moves none, so the only change to the list is the new engine at
  // its end.
  std::vector<std::string> expectedNames = BuiltInNames();
  expectedNames.push_back("我的引擎");
  CHECK(NamesOf(choice) == expectedNames);
  CHECK(choice.current == "我的引擎");

  const EngineProfile* mine = search::FindEngineProfile(choice, "我的引擎");
  REQUIRE(mine);
  // The pointer leads into the choice's own list, so it is good only as long as the choice lives
  // and its list is not changed.
  CHECK(mine == &choice.profiles.back());
  CHECK(mine->address == "https://mine.cn/s?q=site%3A{site}%20{keyword}&from={offset}");
  CHECK(mine->first == 1);
  CHECK(mine->step == 20);
  // The file says "GBK" in capitals, so the value is read without regard to case.
  CHECK(mine->charset == search::PageCharset::Gbk);
  CHECK(mine->block == "<div class=\"r\">[\\s\\S]*?</div>");
  CHECK(mine->link == std::vector<std::string>{"href=\"([^\"]+)\""});
  CHECK(mine->title == std::vector<std::string>{"<b>(.*?)</b>"});
  CHECK(mine->titleClean == search::TitleClean::Text);
  CHECK(mine->linkDecode == search::LinkDecode::Entities);
  CHECK(mine->next == "下一页;");  // a marker's ";" is its own
  // The value "没有结果| nothing here |" is split at each bar, the pieces are trimmed, and the empty
  // piece after the last bar is dropped. An empty marker would be found in any page.
  CHECK(mine->noResults == std::vector<std::string>{"没有结果", "nothing here"});
  CHECK(mine->blocked == std::vector<std::string>{"captcha", "验证"});
  CHECK(mine->blockedWhenEmpty);
  // A repeated header key adds to the list, and "Header" counts as the same key. The semicolons
  // inside the user agent stay although blanks follow them.
  CHECK(mine->headers == std::vector<std::string>{"User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64)",
                                                  "Accept-Language: zh-CN,zh;q=0.9"});
  CHECK(mine->prime == "https://mine.cn/");
  CHECK(mine->parallel == 3);
  // For a number the comment may follow without a space: "250;no space before the comment" gives
  // 250.
  CHECK(mine->delayMs == 250);
  CHECK(mine->maxPages == 12);

  // The replaced built-in keeps its place and takes nothing from the built-in.
  const EngineProfile& baidu = choice.profiles[1];
  CHECK(baidu.name == "百度");
  CHECK(baidu.address == "https://www.baidu.com/s?wd={keyword}&pn={offset}");
  CHECK(baidu.result == "<h3><a href=\"(.*?)\">(.*?)</a>");
  CHECK(baidu.block.empty());
  // The built-in of this name has headers and a delay. Both are back at their defaults here
  // because the section does not mention them, so a replacing section has to give all it needs.
  CHECK(baidu.headers.empty());
  CHECK(baidu.delayMs == 0);
  // The neighbours are compared as whole profiles, so a replacement that touched more than its own
  // place would show.
  CHECK(choice.profiles[0] == search::ClassicEngineProfile());
  CHECK(choice.profiles[3] == search::BuiltInEngineProfiles()[3]);
}

TEST_CASE("an empty or missing file gives the built-ins and the classic engine") {
  // No bytes at all, a mark with nothing after it, and comments only: none of them names an
  // engine, and none is a problem to report.
  for (const std::string& file : {std::string(), std::string("\xEF\xBB\xBF"), std::string("\r\n; only a comment\r\n")}) {
    const EngineChoice choice = ReadEngineProfiles(file);
    CHECK(choice.problems.empty());
    CHECK(choice.profiles == search::BuiltInEngineProfiles());
    CHECK(choice.current == search::kClassicEngineName);
  }
}

TEST_CASE("a file with CR LF line ends reads as one with LF") {
  // The CR has to go together with the line end. Left in place it would become part of the pattern
  // "(a)(b)" and of the engine's name. The blank after "max_pages = 3" must not spoil the number
  // either.
  const std::string file = Utf8(u8"[current]\r\nengine = 必应\r\n[engine x]\r\naddress = http://x.cn/?q={keyword}\r\n"
                                u8"result = (a)(b)\r\nmax_pages = 3 \r\n");
  const EngineChoice choice = ReadEngineProfiles(file);
  CHECK(choice.problems.empty());
  CHECK(choice.current == "必应");
  REQUIRE(search::FindEngineProfile(choice, "x"));
  CHECK(search::FindEngineProfile(choice, "x")->result == "(a)(b)");
  CHECK(search::FindEngineProfile(choice, "x")->maxPages == 3);
}

TEST_CASE("every broken line or profile is reported once with its line, and only that profile is left out") {
  struct Case {
    const char* what;
    std::u8string file;  // followed by kGoodSection, which must always be used
    std::vector<std::pair<int, std::string>> problems;  // line and a piece of the reason
    std::vector<std::string> leftOut;                   // names not among the profiles
  };
  const std::u8string head = u8"[engine 坏]\naddress = http://bad.cn/?q={keyword}\n";  // lines 1, 2
  // A wrong value is reported on its own line, but something missing on the line of the section's
  // header, which is 1. The names left out are empty where no profile was lost: of two sections
  // with one name the first stays. In the last case "(a(?:b)[(])" has a single group, since (?:b)
  // does not count and [(] is a literal bracket, so the default title group 2 does not exist and
  // the pattern's line is named.
  const Case cases[] = {
      {"a line that is no key = value", head + u8"result = (a)(b)\njust words\n", {{4, "键 = 值"}}, {"坏"}},
      {"an unknown key", head + u8"result = (a)(b)\nreslut = x\n", {{4, "reslut"}}, {"坏"}},
      {"a key given twice", head + u8"result = (a)(b)\nresult = (c)(d)\n", {{4, "重复"}}, {"坏"}},
      {"a number that is none", head + u8"result = (a)(b)\nstep = ten\n", {{4, "step"}}, {"坏"}},
      {"a negative number", head + u8"result = (a)(b)\ndelay_ms = -5\n", {{4, "delay_ms"}}, {"坏"}},
      {"a number too large", head + u8"result = (a)(b)\nfirst = 99999999999\n", {{4, "first"}}, {"坏"}},
      {"no pages at all", head + u8"result = (a)(b)\nmax_pages = 0\n", {{4, "max_pages"}}, {"坏"}},
      {"group 0", head + u8"result = (a)(b)\nlink_group = 0\n", {{4, "link_group"}}, {"坏"}},
      {"an unknown charset", head + u8"result = (a)(b)\ncharset = big5\n", {{4, "charset"}}, {"坏"}},
      {"an unknown cleaning", head + u8"result = (a)(b)\ntitle_clean = all\n", {{4, "title_clean"}}, {"坏"}},
      {"an unknown decoding", head + u8"result = (a)(b)\nlink_decode = base64\n", {{4, "link_decode"}}, {"坏"}},
      {"blocked_empty neither 0 nor 1", head + u8"result = (a)(b)\nblocked_empty = yes\n", {{4, "blocked_empty"}},
       {"坏"}},
      {"a header without a colon", head + u8"result = (a)(b)\nheader = Referer https://x\n", {{4, "header"}}, {"坏"}},
      {"a header without a name", head + u8"result = (a)(b)\nheader = : value\n", {{4, "header"}}, {"坏"}},
      {"no address", u8"[engine 坏]\nresult = (a)(b)\n", {{1, "address"}}, {"坏"}},
      {"neither result nor block", head, {{1, "result 或 block"}}, {"坏"}},
      {"a block without title", head + u8"block = <li>.*?</li>\nlink = href=\"(.*?)\"\n", {{1, "title"}}, {"坏"}},
      {"an unknown placeholder", u8"[engine 坏]\naddress = http://bad.cn/?q={keyword}&n={number}\nresult = (a)(b)\n",
       {{2, "{number}"}}, {"坏"}},
      {"a brace left open", u8"[engine 坏]\naddress = http://bad.cn/?q={keyword\nresult = (a)(b)\n", {{2, "{"}},
       {"坏"}},
      {"an address without its scheme", u8"[engine 坏]\naddress = bad.cn/?q={keyword}\nresult = (a)(b)\n",
       {{2, "http://"}}, {"坏"}},
      {"a placeholder in the prime address", head + u8"result = (a)(b)\nprime = http://bad.cn/{site}\n",
       {{4, "{site}"}}, {"坏"}},
      {"a pattern the engine refuses", head + u8"result = (a(b)\n", {{3, "result"}}, {"坏"}},
      {"a block pattern the engine refuses", head + u8"block = [z-a]\nlink = (a)\ntitle = (b)\n", {{3, "block"}}, {"坏"}},
      {"two broken lines: two problems, no third for the profile",
       head + u8"result = (a)(b)\nstep = x\nparallel = y\n", {{4, "step"}, {5, "parallel"}}, {"坏"}},
      {"a broken address line is not also a missing address", u8"[engine 坏]\naddress = ftp://x\nresult = (a)(b)\n",
       {{2, "address"}}, {"坏"}},
      {"a key before every section", u8"engine = 坏\n" + head + u8"result = (a)(b)\n", {{1, "不在任何节中"}}, {}},
      {"an unknown section and its keys", u8"[engines]\nengine = x\nmore = y\n", {{1, "[engines]"}}, {}},
      {"an engine section without a name", u8"[engine  ]\naddress = http://x/\nresult = (a)\n", {{1, "名称"}}, {}},
      {"a section header without its bracket", u8"[engine 坏\naddress = http://x/\nresult = (a)\n",
       {{1, "]"}}, {}},
      {"the same engine twice: the second is refused",
       head + u8"result = (a)(b)\n[engine 坏]\naddress = http://other/\nresult = (c)\n", {{4, "第 1 行"}}, {}},
      {"an unknown key in [current]", u8"[current]\nengine = 好引擎\nfont = big\n", {{3, "font"}}, {}},
      {"engine twice in [current]", u8"[current]\nengine = 好引擎\nengine = 必应\n", {{3, "重复"}}, {}},
      {"an unknown format", head + u8"result = (a)(b)\nformat = xml\n", {{4, "format"}}, {"坏"}},
      {"a refusal that is no status", head + u8"result = (a)(b)\nblocked_status = 403|forbidden\n",
       {{4, "blocked_status"}}, {"坏"}},
      {"a refusal out of range", head + u8"result = (a)(b)\nblocked_status = 99\n", {{4, "blocked_status"}}, {"坏"}},
      {"same_host neither 0 nor 1", head + u8"result = (a)(b)\nsame_host = yes\n", {{4, "same_host"}}, {"坏"}},
      {"until_empty neither 0 nor 1", head + u8"result = (a)(b)\nuntil_empty = 2\n", {{4, "until_empty"}}, {"坏"}},
      {"follow_redirects neither 0 nor 1", head + u8"result = (a)(b)\nfollow_redirects = no\n",
       {{4, "follow_redirects"}}, {"坏"}},
      {"a resolve pause that is no number", head + u8"result = (a)(b)\nresolve_delay_ms = soon\n",
       {{4, "resolve_delay_ms"}}, {"坏"}},
      {"a blocked field without its value", head + u8"result = (a)(b)\nblocked_field = antiFlag\n",
       {{4, "blocked_field"}}, {"坏"}},
      {"a blocked field without its path", head + u8"result = (a)(b)\nblocked_field = =1\n", {{4, "blocked_field"}},
       {"坏"}},
      {"a JSON profile without its items", head + u8"format = json\nlink = url\ntitle = title\n", {{1, "items"}},
       {"坏"}},
      {"an empty link", head + u8"block = <li>\nlink =\ntitle = (b)\n", {{4, "link"}}, {"坏"}},
      {"a snippet pattern the engine refuses", head + u8"block = <li>\nlink = (a)\ntitle = (b)\nsnippet = (c\n",
       {{6, "snippet"}}, {"坏"}},
      {"a fallback the engine refuses", head + u8"block = <li>\nlink = (a)\nlink = [z-a](b)\ntitle = (b)\n",
       {{5, "link"}}, {"坏"}},
      {"a comment after a marker", head + u8"result = (a)(b)\nnext = 下一页 ; the next link\n", {{4, "注释"}}, {"坏"}},
      {"a comment after a pattern", head + u8"result = (a)(b) ;\n", {{3, "注释"}}, {"坏"}},
      {"a comment after an address", u8"[engine 坏]\naddress = http://bad.cn/?q={keyword} ; mine\nresult = (a)(b)\n",
       {{2, "注释"}}, {"坏"}},
      {"a comment after a list", head + u8"result = (a)(b)\nno_results = 无|没有 ; two words\n", {{4, "注释"}}, {"坏"}},
      {"a link group beyond the pattern's", head + u8"result = (a)(b)\nlink_group = 3\n", {{4, "link_group"}}, {"坏"}},
      {"a title group beyond the pattern's, given before it", head + u8"title_group = 2\nresult = (a)\n",
       {{3, "title_group"}}, {"坏"}},
      {"the default title group beyond a pattern of one group", head + u8"result = (a(?:b)[(])\n", {{3, "title_group"}},
       {"坏"}},
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.what));
    // The good section comes after the broken part, so finding its engine shows that reading
    // recovers at the next section header. The line break between them matters for cases that end
    // without one.
    const std::u8string file = c.file + u8"\n" + kGoodSection;
    const EngineChoice choice = ReadEngineProfiles(reinterpret_cast<const char*>(file.c_str()));
    // The number has to match exactly: a second report caused by the same mistake would fail here.
    // It also guards the indexing below.
    REQUIRE(choice.problems.size() == c.problems.size());
    for (size_t at = 0; at < c.problems.size(); ++at) {
      CAPTURE(choice.problems[at].reason);
      CHECK(choice.problems[at].line == c.problems[at].first);
      // Only a piece of the reason is compared, usually the key's name, so the wording around it
      // can change without touching the table.
      CHECK(choice.problems[at].reason.find(c.problems[at].second) != std::string::npos);
    }
    CHECK(search::FindEngineProfile(choice, "好引擎"));
    for (const std::string& name : c.leftOut) CHECK_FALSE(search::FindEngineProfile(choice, name));
    // Whatever is wrong in the file, the built-ins must all still be there.
    for (const EngineProfile& builtIn : search::BuiltInEngineProfiles())
      CHECK(search::FindEngineProfile(choice, builtIn.name));
  }
}

TEST_CASE("a broken section of a built-in's name leaves the built-in as it is") {
  // The section has an address but neither a result nor a block. That is something missing, so the
  // problem is on the header's line, the third of the file.
  const EngineChoice choice = ReadEngineProfiles(Utf8(u8"[current]\nengine = 必应\n[engine 必应]\naddress = http://x/\n"));
  REQUIRE(choice.problems.size() == 1);
  CHECK(choice.problems[0].line == 3);
  // The lists are compared whole: the address from the broken section must not have reached the
  // built-in. The current engine therefore still finds a usable profile of its name.
  CHECK(choice.profiles == search::BuiltInEngineProfiles());
  CHECK(choice.current == "必应");
}

TEST_CASE("a current engine that names no usable profile falls back to the classic one") {
  struct Case {
    const char* what;
    const char8_t* file;
    size_t problems;
  };
  // A name that fits no profile is not reported as a problem. The one problem of the last case
  // comes from its section, which has no address, and not from the choice of it.
  const Case cases[] = {
      {"an unknown name", u8"[current]\nengine = 不存在\n", 0},
      {"an empty name", u8"[current]\nengine =\n", 0},
      {"a broken profile", u8"[current]\nengine = 坏\n[engine 坏]\nresult = (a)\n", 1},
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.what));
    const EngineChoice choice = ReadEngineProfiles(Utf8(c.file));
    CHECK(choice.problems.size() == c.problems);
    CHECK(choice.current == search::kClassicEngineName);
  }
}

TEST_CASE("the file written on first start names the classic engine and overrides nothing") {
  const std::string text = search::DefaultEnginesFileText();
  // The lines end in CR LF, and the searched text covers the section header together with its key,
  // so the two must follow each other directly.
  CHECK(text.find(Utf8(u8"[current]\r\nengine = 百度（经典）\r\n")) != std::string::npos);
  for (const char* key : {"address", "first", "step", "charset", "result", "link_group", "title_group", "block",
                          "link", "title", "title_clean", "link_decode", "next", "no_results", "blocked",
                          "blocked_empty", "header", "prime", "parallel", "delay_ms", "max_pages", "snippet", "skip",
                          "format", "items", "blocked_field", "resolve", "resolve_delay_ms", "same_host", "until_empty",
                          "follow_redirects", "blocked_status"}) {
    CAPTURE(std::string(key));
    CHECK(text.find(std::string(";   ") + key) != std::string::npos);  // the header says every key
  }
  // Read as it is, the file yields the built-ins unchanged, because their sections are written as
  // comments. A built-in improved later is thus not hidden by an old copy in the user's file.
  const EngineChoice choice = ReadEngineProfiles(text);
  CHECK(choice.problems.empty());
  CHECK(choice.profiles == search::BuiltInEngineProfiles());
  CHECK(choice.current == search::kClassicEngineName);
}

TEST_CASE("the commented built-ins of the first file read back as the built-ins once uncommented") {
  const std::string text = search::DefaultEnginesFileText();
  // Marks where the commented sections begin. What comes before is kept as it is: the explanation
  // there is prose, and without its comment signs it would be read as broken lines.
  const size_t firstSection = text.find("; [engine ");
  REQUIRE(firstSection != std::string::npos);
  // Every line of the built-ins' part with its "; " taken off.
  std::string uncommented = text.substr(0, firstSection);
  for (size_t at = firstSection; at < text.size();) {
    const size_t end = text.find('\n', at);
    // The line is taken with its line break, so the text is put together again unchanged. A last
    // line without a break runs to the end of the text.
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    // One sign is taken off per line, so a line commented twice would stay a comment.
    if (line.starts_with("; ")) line.erase(0, 2);
    uncommented += line;
    at = end == std::string::npos ? text.size() : end + 1;
  }
  const EngineChoice choice = ReadEngineProfiles(uncommented);
  for (const search::ProfileProblem& problem : choice.problems) {
    CAPTURE(problem.reason);
    // Lines are counted from 1, so this fails for any problem that points into the file, and the
    // captured reason is printed with it.
    CHECK(problem.line == 0);
  }
  // Each uncommented section bears the name of a built-in and replaces it in place, so the number
  // of profiles cannot grow.
  REQUIRE(choice.profiles.size() == search::BuiltInEngineProfiles().size());
  for (size_t at = 0; at < choice.profiles.size(); ++at) {
    EngineProfile expected = search::BuiltInEngineProfiles()[at];
    CAPTURE(expected.name);
    if (at == 0) {
      // One line a value: the classic pattern's line breaks and tabs are the engine's escapes.
      CHECK(choice.profiles[at].result ==
            "href=\"(.*?)\"\\n\\t\\t\\n\\t\\t            target=\"_blank\"\\n        \\t\\t\\n\\t\\t>(.*?)</a></h3><div");
      // The file holds one value per line, so the classic pattern is written with a backslash and
      // a letter for each line break or tab. It means the same to the regular expression but is a
      // different string, so this one field is taken over before the whole profiles are compared.
      expected.result = choice.profiles[at].result;
    }
    CHECK(choice.profiles[at] == expected);
  }
}

TEST_CASE("choosing an engine sets [current] and leaves every other byte of the file") {
  // The name is given as a plain literal, as the reader returns it, while the expected line below
  // is UTF-8: the function has to write it in the file's encoding.
  const std::string name = "必应";
  struct Case {
    const char* what;
    std::string file;
    std::string expected;
  };
  const std::string engine = Utf8(u8"engine = 必应");
  // New lines take the line ending the file already uses, and CR LF where there is none to go by.
  // A replaced line goes completely, with its indent, its spelling of the key and its comment: "
  // Engine=old" becomes "engine = 必应". A commented engine line is not the key, so the real one is
  // added right after the section header. Engine lines in other sections stay.
  const Case cases[] = {
      {"an empty file", "", "[current]\r\n" + engine + "\r\n\r\n"},
      {"the engine replaced", "; c\n[current]\nengine = old ; x\n\n[engine a]\nengine = keep\n",
       "; c\n[current]\n" + engine + "\n\n[engine a]\nengine = keep\n"},
      {"CR LF kept", "[current]\r\n  Engine=old\r\n[engine b]\r\n", "[current]\r\n" + engine + "\r\n[engine b]\r\n"},
      {"the key added to the section", "[x]\n[current]\n; engine = commented\nother = 1\n",
       "[x]\n[current]\n" + engine + "\n; engine = commented\nother = 1\n"},
      {"the section ends the file", "[engine c]\naddress = a\n[current]", "[engine c]\naddress = a\n[current]\n" + engine + "\n"},
      {"no section: added first, after the mark",
       "\xEF\xBB\xBF" "[engine d]\naddress = a\n",
       "\xEF\xBB\xBF" "[current]\n" + engine + "\n\n[engine d]\naddress = a\n"},
      {"every engine line of [current]", "[current]\nengine = a\nengine = b",
       "[current]\n" + engine + "\n" + engine},
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.what));
    // The whole text is compared, so a changed byte anywhere else fails, such as a line break
    // added at the end of the last case.
    CHECK(search::WithCurrentEngine(c.file, name) == c.expected);
  }
  SUBCASE("the first file with another engine reads back with it") {
    // The generated file goes through both directions: changed by one function and read by the
    // other, without a problem reported.
    const std::string file = search::WithCurrentEngine(search::DefaultEnginesFileText(), "360搜索");
    CHECK(ReadEngineProfiles(file).current == "360搜索");
    CHECK(ReadEngineProfiles(file).problems.empty());
  }
}

TEST_CASE("the keys of fallbacks, snippets, JSON answers, redirects and refusals are read into the profile") {
  const std::u8string head = u8"[engine 新]\naddress = http://new.cn/?q={keyword}\n";
  // A complete set of block, link and title, so that a case can add just the key it is about and
  // still give a usable profile.
  const std::u8string blockPart = u8"block = <li>\nlink = (a)\ntitle = (b)\n";
  struct Case {
    const char* what;
    std::u8string lines;
    // Looks only at the fields its case is about, so a failure names the key that was misread.
    std::function<bool(const EngineProfile&)> holds;
  };
  // A semicolon after a blank is a comment for keywords, numbers, switches and status lists, as in
  // "500 ; slower". One directly inside a pattern or marker belongs to it, as in "(a);(b)". The
  // JSON case with "x.(" shows that paths are not compiled as patterns, since this one would be
  // refused.
  const Case cases[] = {
      {"links and titles tried in order", u8"block = <li>\nlink = (a)\nLINK = (b) \ntitle = (c)\ntitle = (d)\n",
       [](const EngineProfile& p) {
         // "LINK" counts as the same key as "link" and adds to the list behind it. The blank after
         // "(b)" is trimmed and does not become part of the pattern.
         return p.link == std::vector<std::string>{"(a)", "(b)"} && p.title == std::vector<std::string>{"(c)", "(d)"};
       }},
      {"snippets", blockPart + u8"snippet = <p>(.*?)</p>\nsnippet = <span>(.*?)</span>\n",
       [](const EngineProfile& p) { return p.snippet == std::vector<std::string>{"<p>(.*?)</p>", "<span>(.*?)</span>"}; }},
      {"skipped blocks", blockPart + u8"skip = special-wrap|广告\n",
       [](const EngineProfile& p) { return p.skip == std::vector<std::string>{"special-wrap", "广告"}; }},
      {"a JSON answer",
       u8"format = JSON ; the engine's own API\nitems = feed.entry\nlink = url\ntitle = title\nsnippet = abs\n"
       u8"blocked_field = antiFlag=1\n",
       [](const EngineProfile& p) {
         return p.format == search::PageFormat::Json && p.items == "feed.entry" &&
                p.link == std::vector<std::string>{"url"} && p.snippet == std::vector<std::string>{"abs"} &&
                p.blockedField == "antiFlag=1";
       }},
      {"a JSON path that is no regular expression", u8"format = json\nitems = a.b\nlink = x.(\ntitle = t\n",
       [](const EngineProfile& p) { return p.link == std::vector<std::string>{"x.("}; }},
      {"redirects to resolve", blockPart + u8"resolve = /link?url= | https://e.cn/link?\nresolve_delay_ms = 500 ; slower\n",
       [](const EngineProfile& p) {
         // The blanks around the bar are trimmed, while "?" and "=" stay as they are: these are
         // pieces of addresses and not patterns.
         return p.resolve == std::vector<std::string>{"/link?url=", "https://e.cn/link?"} && p.resolveDelayMs == 500;
       }},
      {"the switches", blockPart + u8"same_host = 1\nuntil_empty = 1 ; no next link\nfollow_redirects = 0\n",
       [](const EngineProfile& p) { return p.sameHost && p.untilEmpty && !p.followRedirects; }},
      {"the switches' defaults", blockPart,
       [](const EngineProfile& p) {
         // Not all switches are off by default: redirects are followed unless the file says 0, and
         // the resolve pause is 300.
         return !p.sameHost && !p.untilEmpty && p.followRedirects && p.resolveDelayMs == 300 && p.blockedStatus.empty() &&
                p.format == search::PageFormat::Html;
       }},
      {"refusals", blockPart + u8"blocked_status = 403 | 429|503 ; refused\n",
       [](const EngineProfile& p) { return p.blockedStatus == std::vector<int>{403, 429, 503}; }},
      {"a ; of a pattern's own", u8"result = (a);(b)\nnext = 下一页;\n",
       [](const EngineProfile& p) { return p.result == "(a);(b)" && p.next == "下一页;"; }},
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.what));
    const std::u8string file = head + c.lines;
    const EngineChoice choice = ReadEngineProfiles(reinterpret_cast<const char*>(file.c_str()));
    for (const search::ProfileProblem& problem : choice.problems) CAPTURE(problem.reason);
    CHECK(choice.problems.empty());
    const EngineProfile* profile = search::FindEngineProfile(choice, "新");
    // Stops the case here if the section was refused, because the next line follows the pointer.
    REQUIRE(profile);
    CHECK(c.holds(*profile));
  }
}

TEST_CASE("the current engine's name ends before a comment after it") {
  // The comment may follow a blank or a tab, and may be empty. The name must come out the same
  // each time, without the white space before the semicolon.
  for (const char8_t* line : {u8"engine = 必应 ; chosen in the window", u8"engine = 必应\t; x", u8"engine = 必应 ;"}) {
    CAPTURE(reinterpret_cast<const char*>(line));
    const EngineChoice choice = ReadEngineProfiles(Utf8(u8"[current]\n") + Utf8(line) + "\n");
    CHECK(choice.problems.empty());
    CHECK(choice.current == "必应");
  }
  // Here no blank stands before the semicolon, so it is part of the name, in [current] as well as
  // in the section header. Cutting at each semicolon would look for "a" and fall back to the
  // classic engine.
  const EngineChoice named = ReadEngineProfiles(Utf8(u8"[current]\nengine = a;b\n[engine a;b]\naddress = http://x/\nresult = (a)(b)\n"));
  CHECK(named.current == "a;b");
}
