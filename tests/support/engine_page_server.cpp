#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/engine_pages.h"
#include "tests/support/fixture_search_engine.h"

namespace testsupport {
namespace {

// Where a redirected human check is answered: a path on this server that holds the
// address 百度 sends such a client to.
constexpr std::string_view kCheckPath = "/wappass.baidu.com/static/captcha/tuxing.html";

// The "name=value" pairs of the query of `address` (after its "?"), each split at
// its first "="; pairs without one are left out.
std::vector<std::pair<std::string_view, std::string_view>> QueryPairs(std::string_view address) {
  std::vector<std::pair<std::string_view, std::string_view>> pairs;
  const size_t query = address.find('?');
  if (query == std::string_view::npos) return pairs;
  std::string_view rest = address.substr(query + 1);
  while (true) {
    const size_t end = rest.find('&');
    const std::string_view pair = rest.substr(0, end);
    const size_t equals = pair.find('=');
    if (equals != std::string_view::npos) pairs.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    if (end == std::string_view::npos) return pairs;
    rest.remove_prefix(end + 1);
  }
}

// The value of `name` in the query of `target`; nothing when it is absent.
std::optional<std::string> QueryValueOf(std::string_view target, std::string_view name) {
  for (const auto& [pairName, value] : QueryPairs(target)) {
    if (pairName == name) return std::string(value);
  }
  return std::nullopt;
}

// The query parameter of the profile's address whose value holds `placeholder`:
// name and value template.
std::optional<std::pair<std::string, std::string>> ParameterHolding(const search::EngineProfile& profile,
                                                                      std::string_view placeholder) {
  for (const auto& [name, value] : QueryPairs(profile.address)) {
    if (value.find(placeholder) != std::string_view::npos) return std::pair{std::string(name), std::string(value)};
  }
  return std::nullopt;
}

HttpReply Page(const std::string& body) { return {LocalHttpServer::Response(200, body)}; }

}  // namespace

int EngineRequestPage(const search::EngineProfile& profile, std::string_view target) {
  for (const std::string_view placeholder : {"{page}", "{offset}"}) {
    const auto parameter = ParameterHolding(profile, placeholder);
    if (!parameter || parameter->second != placeholder) continue;
    const std::optional<std::string> value = QueryValueOf(target, parameter->first);
    if (!value) return 0;
    const int number = std::atoi(value->c_str());
    if (placeholder == "{page}") return number;
    return profile.step > 0 ? (number - profile.first) / profile.step + 1 : 1;
  }
  return 0;
}

std::string EngineRequestSite(const search::EngineProfile& profile, std::string_view target) {
  const auto parameter = ParameterHolding(profile, "{site}");
  if (!parameter) return {};
  const std::optional<std::string> value = QueryValueOf(target, parameter->first);
  if (!value) return {};
  const std::string& form = parameter->second;
  const size_t at = form.find("{site}");
  const std::string before = PercentDecode(form.substr(0, at));
  const std::string after = PercentDecode(form.substr(at + 6));
  const std::string decoded = PercentDecode(*value);
  if (decoded.compare(0, before.size(), before) != 0) return {};
  const size_t end = after.empty() ? std::string::npos : decoded.find(after.front(), before.size());
  return decoded.substr(before.size(), end == std::string::npos ? std::string::npos : end - before.size());
}

HttpReply AnswerEngineRequest(const search::EngineProfile& profile, const HttpRequestRecord& request,
                              const EngineScript& script) {
  const std::string_view target = request.target;
  if (target.starts_with(kCheckPath)) return Page(EnginePageText(profile.name, EnginePageState::Blocked));
  const int page = EngineRequestPage(profile, target);
  if (page <= 0) {
    return {LocalHttpServer::Response(200, "<!DOCTYPE html><html><head><title>home</title></head><body></body></html>",
                                      std::string("Set-Cookie: ") + kEnginePrimeCookie + "; path=/")};
  }
  const std::string site = EngineRequestSite(profile, target);
  if (script.blockedFromPage > 0 && page >= script.blockedFromPage) {
    switch (script.blockedAs) {
      case EngineScript::BlockedAs::Redirect:
        return {LocalHttpServer::Response(
            302, "", "Location: http://" + request.Header("Host") + std::string(kCheckPath) + "?ak=fixture&backurl=x")};
      case EngineScript::BlockedAs::EmptyBody:
        return Page("");
      case EngineScript::BlockedAs::Page:
        break;
    }
    return Page(EnginePageText(profile.name, EnginePageState::Blocked, site, page));
  }
  if (script.noResults || page > script.pages)
    return Page(EnginePageText(profile.name, EnginePageState::NoResults, site, page));
  const EnginePageState state = page < script.pages ? EnginePageState::Results : EnginePageState::LastPage;
  return Page(EnginePageText(profile.name, state, site, page));
}

}  // namespace testsupport
