#include "search/engines/redirect_resolver.h"

#include "web/url_helpers.h"

namespace search {
namespace {

// `address` with "http://" + `engineHost` in place of its scheme and host.
std::string MovedOnto(std::string_view address, std::string_view engineHost) {
  const std::string origin = web::SchemeAndHostOf(address);
  if (engineHost.empty() || origin.empty()) return std::string(address);
  return "http://" + std::string(engineHost) + std::string(address.substr(origin.size()));
}

}  // namespace

web::RequestLimits ResolveRequestLimits() {
  web::RequestLimits limits;
  limits.connectTimeoutMs = 5000;
  limits.sendTimeoutMs = 5000;
  limits.receiveTimeoutMs = 5000;
  limits.responseTimeoutMs = 8000;
  // A redirect's body is a line or two; the headers are read whatever the body does.
  limits.maxBodyBytes = 64 * 1024;
  return limits;
}

EnginePace ResolvePace(int delayMs) { return {.parallel = 2, .delayMs = delayMs}; }

bool IsEngineRedirect(std::string_view link, const std::vector<std::string>& prefixes,
                      std::string_view pageAddress, std::string_view engineHost) {
  if (link.empty()) return false;
  const std::string absolute = web::AbsoluteAddress(link, pageAddress);
  for (const std::string& prefix : prefixes) {
    if (prefix.empty()) continue;
    const std::string absolutePrefix = web::AbsoluteAddress(prefix, pageAddress);
    for (const std::string& form : {prefix, absolutePrefix, MovedOnto(absolutePrefix, engineHost)}) {
      if (link.starts_with(form) || std::string_view(absolute).starts_with(form)) return true;
    }
  }
  return false;
}

std::string RedirectRequestAddress(std::string_view link, std::string_view pageAddress,
                                   std::string_view engineHost) {
  return MovedOnto(web::AbsoluteAddress(link, pageAddress), engineHost);
}

void ResolveRedirects(std::vector<FoundRow>& rows, const std::vector<std::string>& prefixes,
                      std::string_view pageAddress, RedirectAsking& asking) {
  if (prefixes.empty()) return;
  for (FoundRow& row : rows) {
    if (!IsEngineRedirect(row.link, prefixes, pageAddress, asking.engineHost)) continue;
    if (asking.stopRequested && asking.stopRequested()) return;
    EnginePacer::Turn turn;
    if (asking.pacer) {
      turn = asking.pacer->WaitForTurn(asking.stopRequested);
      if (!turn) return;
    }
    const std::string address = RedirectRequestAddress(row.link, pageAddress, asking.engineHost);
    web::WebRequestOptions request = asking.request;
    request.noRedirect = true;
    web::WebRequest(address, request);
    const std::string location = web::RedirectLocation(request);
    if (!location.empty()) row.link = web::AbsoluteAddress(location, address);
  }
}

}  // namespace search
