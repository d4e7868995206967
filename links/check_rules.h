#pragma once
// What each check asks and how it reads the answers, as data a user can fix in
// checks.ini (beside engines.ini) when a service changes its answers.
//
// checks.ini is UTF-8, one "key = value" a line under a section named by the
// service ("[夸克网盘]"); a line whose first non-blank character is ";" is a comment.
// A section of a built-in service's name replaces that service's built-in rules
// whole. Keys:
//   spacing_ms            least time between two requests to the service
//   <step>.address        the request's address; placeholders such as {id}, {code},
//                         {stoken}, {time} are filled by the service's check
//   <step>.method         GET (default) or POST
//   <step>.body           a POST's body (placeholders too)
//   <step>.header         "Name: value", one a line, repeatable
//   <step>.<outcome>      matchers: the answer means that outcome when one of the
//                         "|"-separated alternatives holds; an alternative holds
//                         when all of its "&"-joined matchers do
//   <step>.name, <step>.message
//                         where the share's name and the service's message are
//                         read: "|"-separated json:PATH or between=LEFT...RIGHT
// Outcomes, in the order they are tried: ratelimited, captcha, cancelled, expired,
// violating, notfound, empty, code, alive, next ("go on to the following step").
// Matchers ("!" before one negates it):
//   status=404            the HTTP status
//   text=SUBSTRING        in the body
//   json:PATH=VALUE       the JSON value at PATH (a.b.0.c) reads VALUE (numbers,
//                         true/false and strings compare by their text)
//   json:PATH             present and neither null nor "" nor [] nor {}
//   location=SUBSTRING    in a redirect's target
//   header=SUBSTRING      in the raw response headers
//   cookie=NAME           the answer's cookies hold NAME
//   empty                 the body holds nothing but blanks
// Matcher texts and bodies are compared as UTF-8.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "links/check_fetcher.h"
#include "links/check_verdict.h"
#include "links/share_link.h"

namespace links {

inline constexpr char kChecksFileName[] = "checks.ini";

enum class Outcome {
  None,  // no matcher held: the answer is not understood
  RateLimited,
  Captcha,
  Cancelled,
  Expired,
  Violating,
  NotFound,
  Empty,
  NeedsCode,
  Alive,
  Next,
};

struct Matcher {
  enum class Kind { Status, Text, JsonValue, JsonPresent, Location, Header, Cookie, Empty };
  Kind kind = Kind::Text;
  bool negated = false;
  std::string what;   // the substring, JSON path or cookie name (UTF-8)
  std::string value;  // JsonValue's value (UTF-8)
  int status = 0;
};

// Matchers that must all hold.
using MatcherAlternative = std::vector<Matcher>;

struct StepRules {
  std::string address;  // UTF-8, as written
  bool post = false;
  std::string body;
  std::vector<std::string> headers;
  std::map<Outcome, std::vector<MatcherAlternative>> outcomes;
  std::vector<std::string> nameSources;     // json:PATH or between=LEFT...RIGHT
  std::vector<std::string> messageSources;
};

// One service's rules.
struct CheckRules {
  std::string serviceName;  // GBK
  int spacingMs = 250;
  std::map<std::string, StepRules> steps;  // by step name
  const StepRules* Step(std::string_view name) const;
};

struct RulesProblem {
  int line = 0;        // 1-based line of checks.ini
  std::string reason;  // GBK, for the user
};

struct CheckRulesSet {
  // The built-ins, each replaced by a section of the same name; then the file's
  // sections naming other services.
  std::vector<CheckRules> services;
  std::vector<RulesProblem> problems;  // every broken line once; a broken section is left out
  const CheckRules* Find(Service service) const;
};

// Reads checks.ini text (UTF-8) over the built-in rules.
CheckRulesSet ReadCheckRules(std::string_view fileTextUtf8);
// Reads rules text alone, nothing built in (the built-ins' own text, tests).
CheckRulesSet ReadCheckRulesOnly(std::string_view fileTextUtf8);
// The built-in rules, as a file would hold them (UTF-8).
std::string BuiltInCheckRulesText();
// The text written when checks.ini is missing: a comment saying every key, and the
// built-in rules as comment lines (UTF-8).
std::string DefaultChecksFileText();

// Names a check fills in for the placeholders: "id" for "{id}". Values go in as
// they are: a check percent-encodes what needs it.
using Vars = std::map<std::string, std::string>;

struct StepResult {
  CheckAnswer answer;
  Outcome outcome = Outcome::None;
  // The verdict the outcome means (Next and Alive both read alive), with the
  // service's message and the share's name read by the step's rules (GBK).
  CheckVerdict verdict;
};

// `text` with every "{name}" in `vars` replaced; unknown names become empty.
std::string FillPlaceholders(std::string_view text, const Vars& vars);

// Builds the step's request from the rules, asks `fetcher` and reads the answer: a
// failed request is 未知·网络错误, a 429 未知·请求过快, else the first outcome whose
// matchers hold, none being 未知·无法识别. A step the rules lack reads 无法识别
// without a request. `cookies` are sent and updated with the answer's.
StepResult RunStep(const CheckRules& rules, std::string_view step, const Vars& vars, CheckFetcher& fetcher,
                   std::string* cookies = nullptr);

// Whether `answer` meets the matchers of `outcome` in `step`.
bool AnswerMeans(const StepRules& step, Outcome outcome, const CheckAnswer& answer);

// The JSON text at PATH of a JSON body (strings without quotes; numbers and
// booleans as written), empty when the body is not JSON or the path is missing.
// The result is UTF-8.
std::string JsonValueAt(std::string_view body, std::string_view path);

}  // namespace links
