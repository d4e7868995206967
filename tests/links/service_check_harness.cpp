#include "tests/links/service_check_harness.h"

#include <utility>

#include "doctest.h"
#include "links/service_checks.h"
#include "text/code_pages.h"

namespace linktests {
namespace {

// Short enough that a silent stand-in costs a second, long enough for a loaded machine.
web::RequestLimits TestLimits() {
  web::RequestLimits limits = links::CheckRequestLimits();
  limits.connectTimeoutMs = 3000;
  limits.sendTimeoutMs = 3000;
  limits.receiveTimeoutMs = 1500;
  limits.responseTimeoutMs = 6000;
  return limits;
}

links::CheckRules BuiltInRules(links::Service service) {
  for (const links::ServiceCheckEntry& entry : links::ServiceChecks()) {
    if (entry.service != service) continue;
    const links::CheckRulesSet set = links::ReadCheckRulesOnly(text::GbkToUtf8(entry.builtInRules));
    REQUIRE(set.problems.empty());
    if (const links::CheckRules* rules = set.Find(service)) return *rules;
  }
  FAIL("the service has no built-in rules");
  return {};
}

}  // namespace

std::string Utf8(const char* gbk) { return text::GbkToUtf8(gbk); }

testsupport::ShareEntry As(ShareState state) {
  testsupport::ShareEntry entry;
  entry.state = state;
  return entry;
}

testsupport::ShareEntry RawAnswer(std::string raw, std::string step) {
  testsupport::ShareEntry entry;
  entry.raw = std::move(raw);
  entry.atStep = std::move(step);
  return entry;
}

std::string JsonAnswer(int status, const char* gbkBody) {
  return testsupport::LocalHttpServer::Response(status, Utf8(gbkBody), "", "application/json;charset=UTF-8");
}

std::vector<CheckCase> HostileCases(const std::string& step) {
  const auto at = [&step](ShareState state) {
    testsupport::ShareEntry entry;
    entry.state = state;
    entry.atStep = step;
    return entry;
  };
  return {
      {"an answer in a layout no rule knows", at(ShareState::UnknownLayout)},
      {"an empty 200", at(ShareState::EmptyAnswer)},
      {"garbage bytes", at(ShareState::Garbage)},
      {"the alive answer cut in half", at(ShareState::CutJson)},
      {"a body of 64 MB", at(ShareState::Huge), {}, LinkState::Unknown, {}, UnknownReason::Network},
      {"a redirect to itself", at(ShareState::RedirectLoop)},
      {"a JavaScript challenge page", at(ShareState::JsChallenge), {}, LinkState::Unknown, {}, UnknownReason::Captcha},
      {"a server that never answers", at(ShareState::Silent), {}, LinkState::Unknown, {}, UnknownReason::Network},
      {"a server error", at(ShareState::ServerError)},
      {"a connection closed mid-answer", at(ShareState::Dropped), {}, LinkState::Unknown, {}, UnknownReason::Network},
  };
}

CheckHarness::CheckHarness(links::Service service)
    : service_(service), rules_(BuiltInRules(service)), fetcher_({{"", server_.Host()}}, TestLimits()) {}

std::string CheckHarness::ShareId(int number) const {
  const std::string digits = std::to_string(number);
  switch (service_) {
    case links::Service::Baidu: return "1Case" + digits + "xYz_-AbC";
    case links::Service::Lanzou: return "iCase" + digits + "x";
    case links::Service::Pan115: return "swCase" + digits;
    case links::Service::Pan123: return "Case" + digits + "-AbCd";
    default: return "case" + digits + "abc";
  }
}

std::string CheckHarness::StandInName(const std::string& shareId) {
  return text::Utf8ToGbk(testsupport::ShareServiceServer::NameOf(shareId, {}));
}

links::CheckVerdict CheckHarness::Check(const std::string& shareId, const std::string& code) {
  links::ShareLink share;
  share.service = service_;
  share.shareId = shareId;
  share.code = code;
  share.link = "https://share.example/" + shareId;
  const links::ServiceCheck* check = links::FindServiceCheck(service_);
  REQUIRE(check != nullptr);
  return (*check)(share, rules_, fetcher_);
}

void CheckHarness::Run(const std::vector<CheckCase>& cases) {
  for (const CheckCase& row : cases) {
    const std::string id = ShareId(++next_);
    server_.Set(service_, id, row.share);
    const links::CheckVerdict verdict = Check(id, row.linkCode);
    INFO(std::string(row.what), " (", links::VerdictText(verdict), ", message \"", verdict.message, "\")");
    CHECK(verdict.state == row.state);
    if (row.dead != links::DeadKind::None) CHECK(verdict.dead == row.dead);
    if (row.unknown != UnknownReason::None) CHECK(verdict.unknown == row.unknown);
    if (row.named) CHECK(verdict.shareName == StandInName(id));
    if (!row.name.empty()) CHECK(verdict.shareName == row.name);
    if (!row.message.empty()) CHECK(verdict.message.find(row.message) != std::string::npos);
  }
}

}  // namespace linktests
