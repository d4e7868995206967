#include "links/check_rules.h"

namespace links {

const StepRules* CheckRules::Step(std::string_view name) const {
  const auto found = steps.find(std::string(name));
  return found == steps.end() ? nullptr : &found->second;
}

const CheckRules* CheckRulesSet::Find(Service) const { return nullptr; }

CheckRulesSet ReadCheckRules(std::string_view) { return {}; }
CheckRulesSet ReadCheckRulesOnly(std::string_view) { return {}; }
std::string BuiltInCheckRulesText() { return {}; }
std::string DefaultChecksFileText() { return {}; }
std::string FillPlaceholders(std::string_view text, const Vars&) { return std::string(text); }

StepResult RunStep(const CheckRules&, std::string_view, const Vars&, CheckFetcher&, std::string*) {
  StepResult result;
  result.verdict = UnknownVerdict(UnknownReason::Unrecognised);
  return result;
}

bool AnswerMeans(const StepRules&, Outcome, const CheckAnswer&) { return false; }
std::string JsonValueAt(std::string_view, std::string_view) { return {}; }

web::RequestLimits CheckRequestLimits() { return {}; }
WebCheckFetcher::WebCheckFetcher(HostReplacements replacements, web::RequestLimits limits,
                                 const std::atomic<bool>* stop)
    : replacements_(std::move(replacements)), limits_(std::move(limits)), stop_(stop) {}
CheckAnswer WebCheckFetcher::Fetch(const CheckRequest&) {
  CheckAnswer answer;
  answer.failed = true;
  return answer;
}
std::string ReplacedAddress(std::string_view address, const HostReplacements&) { return std::string(address); }

}  // namespace links
