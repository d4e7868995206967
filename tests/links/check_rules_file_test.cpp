/*
 * Feeds texts of checks.ini to the rules reader and compares the CheckRulesSet that comes out.
 * ReadCheckRulesOnly reads a text by itself, while ReadCheckRules lays it over the built-in
 * sections, so each case picks the one whose result it needs to see. A faulty line shows in two
 * places: set.problems holds its line number and reason, and set.services lacks the section it
 * stands in. The last case takes the default file's text apart line by line and reads it back.
 */
#include <string>
#include <vector>

#include "doctest.h"
#include "links/check_rules.h"
#include "links/service_checks.h"

using links::CheckRules;
using links::CheckRulesSet;
using links::Matcher;
using links::Outcome;

namespace {

// In C++20 a u8 literal is made of char8_t, which std::string does not accept. The cast leaves the
// bytes as they are, and the text has to end in a zero, since the string is built up to it.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The order of the problems is kept, so a comparison with {2, 3} also checks that they are
// reported from top to bottom.
std::vector<int> ProblemLines(const CheckRulesSet& set) {
  std::vector<int> lines;
  for (const links::RulesProblem& problem : set.problems) lines.push_back(problem.line);
  return lines;
}

}  // namespace

TEST_CASE("a section of rules reads into steps, requests and outcome matchers") {
  // The text starts with a byte order mark, ends its lines in CRLF and has comments both on a line
  // of their own and behind a value. The exact comparisons below fail if any of this stays in a
  // value: spacing_ms gives 400 only once the comment behind it is cut off.
  const CheckRulesSet set = links::ReadCheckRulesOnly(Utf8(
      u8"\xEF\xBB\xBF; 注释\r\n"
      u8"[夸克网盘]\r\n"
      u8"spacing_ms = 400 ; 慢一点\r\n"
      u8"token.address = https://drive-h.quark.cn/token?t={time}\r\n"
      u8"token.method = POST\r\n"
      u8"token.body = {\"pwd_id\":\"{id}\",\"passcode\":\"{code}\"}\r\n"
      u8"token.header = Content-Type: application/json\r\n"
      u8"token.header = Referer: https://pan.quark.cn/\r\n"
      u8"token.code = json:code=41008 | text=需要提取码\r\n"
      u8"token.notfound = status=404|json:code=41006\r\n"
      u8"token.next = json:data.stoken & !json:data.banned=true\r\n"
      u8"token.message = json:message\r\n"
      u8"detail.address = https://drive-pc.quark.cn/detail?pwd_id={id}&stoken={stoken}\r\n"
      u8"detail.alive = json:data.list&json:data.share.status=1\r\n"
      u8"detail.empty = !json:data.list\r\n"
      u8"detail.name = json:data.share.title|between=<title>...</title>\r\n"
      u8"detail.captcha = location=passport | header=X-Verify | cookie=verify | empty\r\n"));
  CHECK(set.problems.empty());
  REQUIRE(set.services.size() == 1);
  const CheckRules& rules = set.services[0];
  CHECK(rules.serviceName == "夸克网盘");
  CHECK(rules.spacingMs == 400);
  // Comparing addresses shows that Find points into set.services and makes no copy, so the pointer
  // is good only while the set lives. The section is found through its name, 夸克网盘, which stands
  // for Service::Quark.
  CHECK(set.Find(links::Service::Quark) == &rules);
  CHECK(set.Find(links::Service::Baidu) == nullptr);

  const links::StepRules* token = rules.Step("token");
  // Step gives null for a step that the section lacks, as the check on "list" at the end shows, so
  // the pointer is required before it is used.
  REQUIRE(token);
  CHECK(token->address == "https://drive-h.quark.cn/token?t={time}");
  CHECK(token->post);
  CHECK(token->body == "{\"pwd_id\":\"{id}\",\"passcode\":\"{code}\"}");
  // Repeated header lines add up in the order written. A repeated address is a problem instead, as
  // a row of the next case shows.
  CHECK(token->headers == std::vector<std::string>{"Content-Type: application/json", "Referer: https://pan.quark.cn/"});
  CHECK(token->messageSources == std::vector<std::string>{"json:message"});
  // An outcome is a list of alternatives, each a list of matchers that must hold together. The
  // first index counts the parts between | signs, the second those between & signs, so code[1][0]
  // is the first matcher of the second alternative.
  const auto& code = token->outcomes.at(Outcome::NeedsCode);
  REQUIRE(code.size() == 2);
  CHECK(code[0][0].kind == Matcher::Kind::JsonValue);
  CHECK(code[0][0].what == "code");
  CHECK(code[0][0].value == "41008");
  CHECK(code[1][0].kind == Matcher::Kind::Text);
  CHECK(code[1][0].what == Utf8(u8"需要提取码"));
  const auto& next = token->outcomes.at(Outcome::Next);
  REQUIRE(next.size() == 1);
  REQUIRE(next[0].size() == 2);
  // A json matcher without = asks only whether the path has a value, hence JsonPresent for
  // data.stoken. The ! before the second matcher is kept as its negated flag.
  CHECK(next[0][0].kind == Matcher::Kind::JsonPresent);
  CHECK_FALSE(next[0][0].negated);
  CHECK(next[0][1].negated);
  CHECK(token->outcomes.at(Outcome::NotFound)[0][0].status == 404);

  const links::StepRules* detail = rules.Step("detail");
  REQUIRE(detail);
  // The section has no method line for detail, and a step without one is not a POST.
  CHECK_FALSE(detail->post);
  // Sources of a name stay as text in the order written, while outcomes are parsed into matchers.
  CHECK(detail->nameSources == std::vector<std::string>{"json:data.share.title", "between=<title>...</title>"});
  const auto& captcha = detail->outcomes.at(Outcome::Captcha);
  REQUIRE(captcha.size() == 4);
  CHECK(captcha[0][0].kind == Matcher::Kind::Location);
  CHECK(captcha[1][0].kind == Matcher::Kind::Header);
  CHECK(captcha[2][0].kind == Matcher::Kind::Cookie);
  // The word `empty` has two uses in this section: behind detail.captcha it is a matcher, while in
  // detail.empty it names an outcome.
  CHECK(captcha[3][0].kind == Matcher::Kind::Empty);
  CHECK(rules.Step("list") == nullptr);
}

TEST_CASE("each broken line of checks.ini is named once, and its section is left out") {
  struct Case {
    const char8_t* text;
    // Line numbers expected in set.problems, counted from 1.
    std::vector<int> lines;
    // How many sections should still be read, 0 when the only one is broken.
    size_t sections;
  };
  const Case cases[] = {
      {u8"[百度网盘]\nspacing_ms = fast\n", {2}, 0},
      {u8"[百度网盘]\nspacing_ms = 9999999\n", {2}, 0},
      {u8"[百度网盘]\nlist.address = ftp://x\n", {2}, 0},
      {u8"[百度网盘]\nlist.address = https://x/{Id}\n", {2}, 0},
      {u8"[百度网盘]\nlist.address = https://x/{id\n", {2}, 0},
      {u8"[百度网盘]\nlist.method = PUT\nlist.address = https://x/\n", {2}, 0},
      {u8"[百度网盘]\nlist.alive = size>3\nlist.address = https://x/\n", {2}, 0},
      {u8"[百度网盘]\nlist.alive = status=abc\nlist.address = https://x/\n", {2}, 0},
      {u8"[百度网盘]\nlist.alive = text=\nlist.address = https://x/\n", {2}, 0},
      {u8"[百度网盘]\nlist.alive = |\nlist.address = https://x/\n", {2}, 0},
      {u8"[百度网盘]\nlist.name = data.title\nlist.address = https://x/\n", {2}, 0},
      {u8"[百度网盘]\nlist.header = no colon\nlist.address = https://x/\n", {2}, 0},
      {u8"[百度网盘]\nlist.colour = red\nlist.address = https://x/\n", {2}, 0},
      {u8"[百度网盘]\nlist.address = https://x/\nlist.address = https://y/\n", {3}, 0},
      {u8"[百度网盘]\nList-1.address = https://x/\n", {2}, 0},
      {u8"[百度网盘]\nspeed = 1\n", {2}, 0},
      {u8"[百度网盘]\nthis line has no equals sign\n", {2}, 0},
      // A step with outcomes and no address: the section's line is named.
      {u8"\n[百度网盘]\nlist.alive = status=200\n", {2}, 0},
      {u8"spacing_ms = 1\n[百度网盘]\nspacing_ms = 1\n", {1}, 1},
      {u8"[网盘甲]\nspacing_ms = 1\n[百度网盘]\nspacing_ms = 1\n", {1}, 1},
      {u8"[百度网盘\nspacing_ms = 1\n", {1}, 0},
      {u8"[百度网盘]\nspacing_ms = 1\n[百度网盘]\nspacing_ms = 2\n", {3}, 1},
      // Two broken lines in one section are both named; the next section still reads.
      {u8"[百度网盘]\nspacing_ms = x\nlist.method = PUT\n[夸克网盘]\nspacing_ms = 1\n", {2, 3}, 1},
      {u8"[百度网盘]\nlist.header = A: 1\nlist.header = B: 2\nlist.address = https://x/\n", {}, 1},
  };
  for (const Case& item : cases) {
    const std::string text = Utf8(item.text);
    CAPTURE(text);
    const CheckRulesSet set = links::ReadCheckRulesOnly(text);
    CHECK(ProblemLines(set) == item.lines);
    CHECK(set.services.size() == item.sections);
    // The wording of a reason is left open; it only has to be there.
    for (const links::RulesProblem& problem : set.problems) CHECK_FALSE(problem.reason.empty());
  }
}

TEST_CASE("checks.ini over the built-ins: a section of a built-in's name replaces it whole, in its place") {
  const CheckRulesSet builtIns = links::ReadCheckRules("");
  CHECK(builtIns.problems.empty());
  REQUIRE(builtIns.services.size() == links::ServiceChecks().size());
  // The built-ins stand in the order of ServiceChecks(), one for one.
  for (size_t at = 0; at < builtIns.services.size(); ++at)
    CHECK(builtIns.services[at].serviceName == links::ServiceName(links::ServiceChecks()[at].service));

  const CheckRulesSet set = links::ReadCheckRules(Utf8(
      u8"[夸克网盘]\nspacing_ms = 900\none.address = https://q/\n[迅雷云盘]\nspacing_ms = 700\n"));
  CHECK(set.problems.empty());
  // One more than the built-ins: 夸克网盘 takes the place of an existing section, while 迅雷云盘 matches
  // none and is added.
  REQUIRE(set.services.size() == builtIns.services.size() + 1);
  const CheckRules* quark = set.Find(links::Service::Quark);
  REQUIRE(quark);
  // The section from the text sits at index 1, the place of the built-in it replaces.
  CHECK(quark == &set.services[1]);
  CHECK(quark->spacingMs == 900);
  // A single step shows that nothing of the built-in's steps is carried over beside `one`.
  CHECK(quark->steps.size() == 1);
  CHECK(set.Find(links::Service::Xunlei)->spacingMs == 700);
  CHECK(set.Find(links::Service::Baidu)->spacingMs == builtIns.Find(links::Service::Baidu)->spacingMs);

  // A broken section leaves the built-in in force.
  const CheckRulesSet broken = links::ReadCheckRules(Utf8(u8"[夸克网盘]\nspacing_ms = slow\n"));
  CHECK(ProblemLines(broken) == std::vector<int>{2});
  CHECK(broken.Find(links::Service::Quark)->spacingMs == builtIns.Find(links::Service::Quark)->spacingMs);
}

TEST_CASE("the file a first start writes reads as the built-ins, all of it commented out") {
  const std::string text = links::DefaultChecksFileText();
  CHECK(text.find(Utf8(u8"; [百度网盘]")) != std::string::npos);
  CHECK(text.find(Utf8(u8"; [蓝奏云]")) != std::string::npos);
  const CheckRulesSet onlyFile = links::ReadCheckRulesOnly(text);
  CHECK(onlyFile.problems.empty());
  CHECK(onlyFile.services.empty());
  // Each commented section, uncommented, is a section that reads.
  std::string uncommented;
  size_t at = 0;
  // The prose before the first heading has to stay commented, since without its marks it would not
  // read as rules. The flag turns on at the first line starting with "; [" and stays on.
  bool inBuiltIns = false;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    // substr takes a length, so end - at leaves the newline out. A last line without a newline is
    // taken up to the end of the text.
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.starts_with("; [")) inBuiltIns = true;
    // Exactly one mark is removed, so a line such as "; ; note" becomes "; note" and is still a
    // comment when it is read.
    if (inBuiltIns && line.starts_with("; ")) line = line.substr(2);
    uncommented += line + "\n";
    if (end == std::string::npos) break;
    at = end + 1;
  }
  const CheckRulesSet read = links::ReadCheckRulesOnly(uncommented);
  CHECK(read.problems.empty());
  CHECK(read.services.size() == links::ServiceChecks().size());
}
