// One step of a check: the request its rules describe, and the outcome the answer
// meets.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "links/check_rules.h"
#include "text/code_pages.h"
#include "text/gbk_text.h"

namespace links {
namespace {

// Outcomes in the order they are tried: what stops a check comes before what
// decides it, and a dead kind before "alive", so that a page carrying both words is
// never read as alive.
constexpr Outcome kOutcomeOrder[] = {Outcome::RateLimited, Outcome::Captcha,   Outcome::Cancelled,
                                     Outcome::Expired,     Outcome::Violating, Outcome::NotFound,
                                     Outcome::Empty,       Outcome::NeedsCode, Outcome::Alive,
                                     Outcome::Next};

// The longest share name or message kept; services' texts are a line or two.
constexpr size_t kLongestText = 200;

// The answer with its body parsed as JSON once, when a matcher first asks.
class AnswerView {
 public:
  explicit AnswerView(const CheckAnswer& answer) : answer_(answer) {}
  const CheckAnswer& Answer() const { return answer_; }
  const nlohmann::json* Json() {
    if (!parsed_) {
      parsed_ = true;
      nlohmann::json value = nlohmann::json::parse(answer_.body, nullptr, false);
      if (!value.is_discarded()) json_ = std::move(value);
    }
    return json_ ? &*json_ : nullptr;
  }

 private:
  const CheckAnswer& answer_;
  bool parsed_ = false;
  std::optional<nlohmann::json> json_;
};

const nlohmann::json* JsonAt(const nlohmann::json& root, std::string_view path) {
  const nlohmann::json* at = &root;
  while (!path.empty()) {
    const size_t dot = path.find('.');
    const std::string_view part = path.substr(0, dot);
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    if (at->is_object()) {
      const auto found = at->find(std::string(part));
      if (found == at->end()) return nullptr;
      at = &*found;
    } else if (at->is_array()) {
      if (part.empty() || part.size() > 6 || part.find_first_not_of("0123456789") != std::string_view::npos)
        return nullptr;
      const size_t index = std::stoul(std::string(part));
      if (index >= at->size()) return nullptr;
      at = &(*at)[index];
    } else {
      return nullptr;
    }
  }
  return at;
}

std::string JsonText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  // Invalid UTF-8 in a string inside an object must not throw while it is written.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool JsonPresent(const nlohmann::json* value) {
  if (!value || value->is_null()) return false;
  if (value->is_string()) return !value->get_ref<const std::string&>().empty();
  if (value->is_array() || value->is_object()) return !value->empty();
  return true;
}

bool IsBlankBody(std::string_view body) { return body.find_first_not_of(" \t\r\n") == std::string_view::npos; }

bool Holds(const Matcher& matcher, AnswerView& view) {
  const CheckAnswer& answer = view.Answer();
  bool holds = false;
  switch (matcher.kind) {
    case Matcher::Kind::Status:
      holds = answer.status == matcher.status;
      break;
    case Matcher::Kind::Text:
      holds = answer.body.find(matcher.what) != std::string::npos;
      break;
    case Matcher::Kind::Location:
      holds = !answer.location.empty() && answer.location.find(matcher.what) != std::string::npos;
      break;
    case Matcher::Kind::Header:
      holds = answer.rawHeaders.find(matcher.what) != std::string::npos;
      break;
    case Matcher::Kind::Cookie:
      holds = web::HasCookieName(text::SplitText(text::ReplaceAll(answer.cookies, " ", ""), ";"), matcher.what);
      break;
    case Matcher::Kind::Empty:
      holds = IsBlankBody(answer.body);
      break;
    case Matcher::Kind::JsonPresent:
    case Matcher::Kind::JsonValue: {
      const nlohmann::json* root = view.Json();
      const nlohmann::json* value = root ? JsonAt(*root, matcher.what) : nullptr;
      holds = matcher.kind == Matcher::Kind::JsonPresent ? JsonPresent(value)
                                                         : value && JsonText(*value) == matcher.value;
      break;
    }
  }
  return holds != matcher.negated;
}

bool Means(const StepRules& step, Outcome outcome, AnswerView& view) {
  const auto found = step.outcomes.find(outcome);
  if (found == step.outcomes.end()) return false;
  for (const MatcherAlternative& alternative : found->second) {
    if (alternative.empty()) continue;
    bool all = true;
    for (const Matcher& matcher : alternative) all = all && Holds(matcher, view);
    if (all) return true;
  }
  return false;
}

// A service's text made fit for a row: GBK, one line, bounded.
std::string RowText(std::string_view utf8) {
  std::string line;
  for (const char ch : utf8.substr(0, kLongestText * 2)) {
    const auto byte = static_cast<unsigned char>(ch);
    line += byte < 0x20 || byte == 0x7F ? ' ' : ch;
  }
  std::string gbk = text::TrimSpaces(text::Utf8ToGbk(line));
  if (gbk.size() > kLongestText) {
    size_t cut = 0;
    while (cut < gbk.size()) {
      const size_t next = cut + (text::IsGbkLeadByte(static_cast<unsigned char>(gbk[cut])) ? 2 : 1);
      if (next > kLongestText) break;
      cut = next;
    }
    gbk.resize(cut);
  }
  return gbk;
}

std::string ReadSource(std::string_view source, AnswerView& view) {
  if (source.starts_with("json:")) {
    const nlohmann::json* root = view.Json();
    const nlohmann::json* value = root ? JsonAt(*root, source.substr(5)) : nullptr;
    return JsonPresent(value) && !value->is_object() && !value->is_array() ? JsonText(*value) : std::string();
  }
  if (source.starts_with("between=")) {
    const std::string_view marks = source.substr(8);
    const size_t dots = marks.find("...");
    if (dots == std::string_view::npos) return {};
    const std::string_view left = marks.substr(0, dots);
    const std::string_view right = marks.substr(dots + 3);
    const std::string& body = view.Answer().body;
    const size_t start = body.find(left);
    if (start == std::string::npos) return {};
    const size_t from = start + left.size();
    const size_t end = right.empty() ? std::string::npos : body.find(right, from);
    if (end == std::string::npos) return {};
    return body.substr(from, std::min(end - from, kLongestText * 4));
  }
  return {};
}

std::string FirstRead(const std::vector<std::string>& sources, AnswerView& view) {
  for (const std::string& source : sources) {
    std::string read = RowText(ReadSource(source, view));
    if (!read.empty()) return read;
  }
  return {};
}

CheckVerdict VerdictOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::RateLimited: return UnknownVerdict(UnknownReason::RateLimited);
    case Outcome::Captcha: return UnknownVerdict(UnknownReason::Captcha);
    case Outcome::Cancelled: return DeadVerdict(DeadKind::Cancelled);
    case Outcome::Expired: return DeadVerdict(DeadKind::Expired);
    case Outcome::Violating: return DeadVerdict(DeadKind::Violating);
    case Outcome::NotFound: return DeadVerdict(DeadKind::NotFound);
    case Outcome::Empty: return DeadVerdict(DeadKind::Empty);
    case Outcome::NeedsCode: return NeedsCodeVerdict();
    case Outcome::Alive:
    case Outcome::Next: return AliveVerdict();
    case Outcome::None: break;
  }
  return UnknownVerdict(UnknownReason::Unrecognised);
}

}  // namespace

const StepRules* CheckRules::Step(std::string_view name) const {
  const auto found = steps.find(std::string(name));
  return found == steps.end() ? nullptr : &found->second;
}

std::string FillPlaceholders(std::string_view source, const Vars& vars) {
  std::string out;
  out.reserve(source.size());
  for (size_t at = 0; at < source.size();) {
    const size_t open = source.find('{', at);
    if (open == std::string_view::npos) {
      out += source.substr(at);
      break;
    }
    out += source.substr(at, open - at);
    const size_t close = source.find('}', open);
    if (close == std::string_view::npos) {
      out += source.substr(open);
      break;
    }
    const std::string name(source.substr(open + 1, close - open - 1));
    bool plainName = !name.empty();
    for (const char ch : name) plainName = plainName && ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_');
    if (!plainName) {
      // A brace of a JSON body, not a placeholder.
      out += '{';
      at = open + 1;
      continue;
    }
    const auto found = vars.find(name);
    if (found != vars.end()) out += found->second;
    at = close + 1;
  }
  return out;
}

bool AnswerMeans(const StepRules& step, Outcome outcome, const CheckAnswer& answer) {
  AnswerView view(answer);
  return Means(step, outcome, view);
}

std::string JsonValueAt(std::string_view body, std::string_view path) {
  const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
  if (root.is_discarded()) return {};
  const nlohmann::json* value = JsonAt(root, path);
  return value && !value->is_null() ? JsonText(*value) : std::string();
}

StepResult RunStep(const CheckRules& rules, std::string_view stepName, const Vars& vars, CheckFetcher& fetcher,
                   std::string* cookies) {
  StepResult result;
  const StepRules* step = rules.Step(stepName);
  if (!step || step->address.empty()) {
    result.verdict = UnknownVerdict(UnknownReason::Unrecognised, "checks.ini 中没有 " + std::string(stepName));
    return result;
  }
  CheckRequest request;
  request.address = FillPlaceholders(step->address, vars);
  request.post = step->post;
  request.body = FillPlaceholders(step->body, vars);
  for (const std::string& header : step->headers) request.headers.push_back(FillPlaceholders(header, vars));
  if (cookies) request.cookies = *cookies;

  result.answer = fetcher.Fetch(request);
  if (cookies && !result.answer.failed) *cookies = result.answer.cookies;
  if (result.answer.failed) {
    result.verdict = UnknownVerdict(UnknownReason::Network);
    return result;
  }
  AnswerView view(result.answer);
  if (result.answer.status == 429) {
    result.outcome = Outcome::RateLimited;
  } else {
    for (const Outcome outcome : kOutcomeOrder) {
      if (!Means(*step, outcome, view)) continue;
      result.outcome = outcome;
      break;
    }
  }
  result.verdict = VerdictOf(result.outcome);
  result.verdict.message = FirstRead(step->messageSources, view);
  if (result.verdict.message.empty() && result.outcome == Outcome::None)
    result.verdict.message = "HTTP " + std::to_string(result.answer.status);
  result.verdict.shareName = FirstRead(step->nameSources, view);
  return result;
}

}  // namespace links
