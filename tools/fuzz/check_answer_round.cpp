// The services' answers to the link checks, mutated, through each service's check
// with its built-in rules. The answers are those of the stand-in services for every
// state, taken once over HTTP; the mutated ones are handed to the checks from
// memory, one after another as the check asks. No crash; every verdict is whole (a
// dead one with its kind, an unknown one with its reason) with bounded one-line
// texts; no request carries a byte that would break its request line or a header;
// a check asks a bounded number of times; no answer at all, or a 429, first is 未知
// with that reason; and bytes of no known shape are never read as alive or dead.
#include <algorithm>
#include <iterator>

#include "links/service_checks.h"
#include "tests/support/share_service_server.h"
#include "text/code_pages.h"
#include "tools/fuzz/fuzz_round.h"

namespace fuzz {
namespace {

using testsupport::ShareState;

// The most requests one check makes (百度: verify, list, page).
constexpr size_t kMostRequests = 3;
// The longest message or share name a verdict may carry (GBK bytes).
constexpr size_t kLongestText = 200;

// A check's run: the answers it was given, in order.
struct Exchange {
  links::Service service = links::Service::None;
  std::string code;  // the code the link brought
  std::vector<links::CheckAnswer> answers;
};

// Passes requests on and keeps what came back.
class RecordingFetcher : public links::CheckFetcher {
 public:
  explicit RecordingFetcher(links::CheckFetcher& inner) : inner_(inner) {}
  links::CheckAnswer Fetch(const links::CheckRequest& request) override {
    answers.push_back(inner_.Fetch(request));
    return answers.back();
  }
  std::vector<links::CheckAnswer> answers;

 private:
  links::CheckFetcher& inner_;
};

// Hands out prepared answers in order (a failed one when they run out), keeping the
// requests made.
class ReplayFetcher : public links::CheckFetcher {
 public:
  explicit ReplayFetcher(std::vector<links::CheckAnswer> answers) : answers_(std::move(answers)) {}
  links::CheckAnswer Fetch(const links::CheckRequest& request) override {
    requests.push_back(request);
    if (requests.size() > answers_.size()) {
      links::CheckAnswer none;
      none.failed = true;
      return none;
    }
    links::CheckAnswer answer = answers_[requests.size() - 1];
    if (answer.cookies.empty()) answer.cookies = request.cookies;
    return answer;
  }
  std::vector<links::CheckRequest> requests;

 private:
  std::vector<links::CheckAnswer> answers_;
};

links::CheckRules BuiltInRules(const links::ServiceCheckEntry& entry) {
  const links::CheckRulesSet set = links::ReadCheckRulesOnly(text::GbkToUtf8(entry.builtInRules));
  const links::CheckRules* rules = set.Find(entry.service);
  return rules ? *rules : links::CheckRules{};
}

// Every state of every service, with and without the right code, as the stand-ins
// answer them.
std::vector<Exchange> StandInExchanges() {
  testsupport::ShareServiceServer server;
  web::RequestLimits limits = links::CheckRequestLimits();
  limits.receiveTimeoutMs = 2000;
  links::WebCheckFetcher web({{"", server.Host()}}, limits);
  std::vector<Exchange> exchanges;
  int number = 0;
  for (const links::ServiceCheckEntry& entry : links::ServiceChecks()) {
    const links::CheckRules rules = BuiltInRules(entry);
    for (const ShareState state : testsupport::ShareServiceServer::StatesOf(entry.service)) {
      for (const char* code : {"", "ab12"}) {
        const std::string id = "1fuzz" + std::to_string(++number) + "Ab";
        server.Set(entry.service, id, state);
        links::ShareLink share{entry.service, id, code, "https://share.example/" + id};
        RecordingFetcher recording(web);
        entry.check(share, rules, recording);
        exchanges.push_back({entry.service, code, std::move(recording.answers)});
      }
    }
  }
  return exchanges;
}

MutationVocabulary AnswerVocabulary() {
  return {{"{", "}", "[", "]", "\"", ":", ",", "\\", "\\u", "\\ud800", "null", "true", "false", "0", "-1", "1e999",
           "\"code\":0", "\"code\":41008", "\"errno\":0", "\"errno\":-62", "\"status\":200", "\"state\":true",
           "\"data\":", "\"data\":{\"list\":[]}", "\"list\":[]", "\"list\":[{}]", "\"stoken\":\"", "\"randsk\":\"",
           "\"share_state\":\"1\"", "\"share_state\":7", "\"has_pwd\":true", "\"file_count\":0", "\"needAccessCode\":1",
           "\"res_code\":0", "\"shareId\":", "\"HasPwd\":true", "\"InfoList\":[]", "[[[[[[[[[[[[[[[[", "{\"a\":{\"a\":",
           "\r\n", "\n", "<!--", "-->", "<title>", "</title>", "id=\"passwddiv\"", "class=\"fileinfo\"", "acw_sc__v2",
           "<code>ShareNotFound</code>", "<message>", "\xE6\x8F\x90\xE5\x8F\x96\xE7\xA0\x81",
           "\xE5\x88\x86\xE4\xBA\xAB\xE5\xB7\xB2\xE5\x8F\x96\xE6\xB6\x88", "\xE8\xBF\x87\xE6\x9C\x9F"}};
}

// A JSON string value of `body` begun with escaped line breaks and a header of its
// own: a value the check puts into a request (a token, a cookie) must not carry them.
std::string PoisonJsonString(std::string body, Generator& random) {
  static constexpr std::string_view kPoisons[] = {"\\r\\nX-Injected: 1\\r\\n", "\\u000d\\u000aCookie: a=1",
                                                  "; path=/; a=", " \\t\\u0000", "\\\"\\\\"};
  std::vector<size_t> starts;
  for (size_t at = body.find("\":\""); at != std::string::npos; at = body.find("\":\"", at + 1)) starts.push_back(at + 3);
  if (!starts.empty()) body.insert(starts[random.Below(starts.size())], kPoisons[random.Below(std::size(kPoisons))]);
  return body;
}

// Answers the check will take in turn: the recorded ones, some mutated, some given a
// status or a redirect of another answer, some not answered at all.
std::vector<links::CheckAnswer> MutatedAnswers(const Exchange& exchange, Generator& random,
                                               const MutationVocabulary& vocabulary) {
  static constexpr int kStatuses[] = {200, 200, 302, 400, 403, 404, 429, 500, 0};
  std::vector<links::CheckAnswer> answers = exchange.answers;
  for (links::CheckAnswer& answer : answers) {
    if (random.OneIn(4))
      answer.body = PoisonJsonString(std::move(answer.body), random);
    else if (!random.OneIn(3))
      answer.body = Mutate(answer.body, random, vocabulary);
    if (random.OneIn(8)) answer.status = kStatuses[random.Below(std::size(kStatuses))];
    if (random.OneIn(12)) answer.location = Mutate("https://passport.baidu.com/verify", random, vocabulary);
    if (random.OneIn(3)) answer.cookies.clear();  // the cookies the request went with
    if (random.OneIn(20)) answer.failed = true;
    if (answer.failed) answer.body.clear();
  }
  return answers;
}

// Bytes that hold no mark of any answer: a body of no known shape.
std::string ShapelessBytes(Generator& random) {
  std::string bytes(1 + random.Below(4096), '\0');
  for (char& byte : bytes) byte = static_cast<char>(random.Below(256));
  return bytes;
}

bool HoldsLineBreaker(std::string_view text) {
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

void CheckVerdict(Round& round, const links::CheckVerdict& verdict) {
  using links::LinkState;
  switch (verdict.state) {
    case LinkState::Alive:
    case LinkState::NeedsCode:
      if (verdict.dead != links::DeadKind::None || verdict.unknown != links::UnknownReason::None)
        round.Fail("a live verdict with a dead kind or an unknown reason");
      break;
    case LinkState::Dead:
      if (verdict.dead == links::DeadKind::None) round.Fail("a dead verdict without its kind");
      break;
    case LinkState::Unknown:
      if (verdict.unknown == links::UnknownReason::None) round.Fail("an unknown verdict without its reason");
      break;
    case LinkState::Unchecked: round.Fail("a check that gave no verdict"); break;
  }
  for (const std::string* text : {&verdict.message, &verdict.shareName}) {
    if (text->size() > kLongestText) round.Fail("a verdict's text over its bound");
    if (HoldsLineBreaker(*text)) round.Fail("a verdict's text holds a control byte");
  }
}

void CheckRequests(Round& round, const std::vector<links::CheckRequest>& requests) {
  if (requests.size() > kMostRequests) round.Fail("a check asked more often than it ever needs");
  for (const links::CheckRequest& request : requests) {
    if (!request.address.starts_with("https://") || HoldsLineBreaker(request.address) ||
        request.address.find(' ') != std::string::npos)
      round.Fail("a request address that would break its request line");
    if (HoldsLineBreaker(request.cookies)) round.Fail("cookies that would break the header");
    for (const std::string& header : request.headers)
      if (HoldsLineBreaker(header)) round.Fail("a header that would break into another");
  }
}

}  // namespace

Round RunCheckAnswerRound(const RoundSettings& settings) {
  Round round("check-answers");
  Generator random(settings.seed ^ 0x4348454B00000000ull);
  const std::vector<Exchange> exchanges = StandInExchanges();
  const MutationVocabulary vocabulary = AnswerVocabulary();
  std::vector<std::pair<const links::ServiceCheckEntry*, links::CheckRules>> checks;
  for (const links::ServiceCheckEntry& entry : links::ServiceChecks()) checks.emplace_back(&entry, BuiltInRules(entry));
  for (const auto& [entry, rules] : checks) {
    if (rules.steps.empty()) round.Fail("a service's built-in rules do not read");
  }
  if (exchanges.empty()) round.Fail("no stand-in answers to start from");
  for (size_t number = 0; number < settings.inputs && !exchanges.empty(); ++number) {
    const Exchange& exchange = exchanges[random.Below(exchanges.size())];
    std::vector<links::CheckAnswer> answers = MutatedAnswers(exchange, random, vocabulary);
    const bool shapeless = random.OneIn(10) && !answers.empty();
    if (shapeless) {
      answers[0] = {};
      answers[0].status = 200;
      answers[0].body = ShapelessBytes(random);
    }
    const auto check = std::find_if(checks.begin(), checks.end(),
                                    [&exchange](const auto& item) { return item.first->service == exchange.service; });
    if (check == checks.end()) continue;
    std::string input;
    for (const links::CheckAnswer& answer : answers) input += std::to_string(answer.status) + "\n" + answer.body + "\n\n";
    links::ShareLink share{exchange.service, "1fuzzAb12", exchange.code, "https://share.example/1fuzzAb12"};
    ReplayFetcher replay(answers);
    round.Begin(number, input);
    const links::CheckVerdict verdict = check->first->check(share, check->second, replay);
    if (round.End() > kSlowInputMs) round.Fail("a check took over a second on answers in memory");
    CheckVerdict(round, verdict);
    CheckRequests(round, replay.requests);
    if (!answers.empty() && !replay.requests.empty()) {
      const links::CheckAnswer& first = answers[0];
      if (first.failed && (verdict.state != links::LinkState::Unknown || verdict.unknown != links::UnknownReason::Network))
        round.Fail("no answer read as something else than 未知·网络错误");
      if (!first.failed && first.status == 429 &&
          (verdict.state != links::LinkState::Unknown || verdict.unknown != links::UnknownReason::RateLimited))
        round.Fail("a 429 read as something else than 未知·请求过快");
      if (shapeless && verdict.state != links::LinkState::Unknown)
        round.Fail("bytes of no known shape read as something else than 未知");
    }
  }
  return round;
}

}  // namespace fuzz
