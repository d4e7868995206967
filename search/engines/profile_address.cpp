#include "search/engines/profile_address.h"

#include "search/query_address.h"
#include "search/text_encoding.h"
#include "text/gbk_text.h"

namespace search {
namespace {

// `address` with "http://" + `engineHost` in place of its scheme and host.
std::string OnHost(std::string_view address, std::string_view engineHost) {
  if (engineHost.empty()) return std::string(address);
  const size_t scheme = address.find("://");
  const size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
  const size_t hostEnd = address.find_first_of("/?#", hostStart);
  std::string moved = "http://";
  moved += engineHost;
  if (hostEnd != std::string_view::npos) moved += address.substr(hostEnd);
  return moved;
}

struct Placeholders {
  std::string site;
  std::string keyword;
  std::string offset;
  std::string page;
};

// The position of the first "{" at or after `from` that begins a character: a GBK
// character's second byte may be "{" or "}" too.
size_t FindBrace(std::string_view address, char brace, size_t from) {
  for (size_t at = from; at < address.size(); ++at) {
    if (address[at] == brace) return at;
    if (text::IsGbkLeadByte(static_cast<unsigned char>(address[at]))) ++at;
  }
  return std::string_view::npos;
}

// Every known placeholder replaced; anything else between braces stays as written
// (the profile reader refuses such profiles).
std::string Filled(std::string_view address, const Placeholders& values) {
  std::string out;
  out.reserve(address.size() + values.site.size() + values.keyword.size());
  for (size_t at = 0; at < address.size();) {
    const size_t open = FindBrace(address, '{', at);
    const size_t close = open == std::string_view::npos ? open : FindBrace(address, '}', open);
    if (close == std::string_view::npos) {
      out.append(address.substr(at));
      break;
    }
    out.append(address.substr(at, open - at));
    const std::string_view name = address.substr(open + 1, close - open - 1);
    if (name == "site") {
      out += values.site;
    } else if (name == "keyword") {
      out += values.keyword;
    } else if (name == "offset") {
      out += values.offset;
    } else if (name == "page") {
      out += values.page;
    } else {
      out.append(address.substr(open, close - open + 1));
    }
    at = close + 1;
  }
  return out;
}

}  // namespace

std::string ProfilePageAddress(const EngineProfile& profile, std::string_view site,
                               std::string_view keywordGbk, int page, std::string_view engineHost) {
  return ProfilePageAddressUtf8(profile, site, GbkToUtf8(keywordGbk), page, engineHost);
}

std::string ProfilePageAddressUtf8(const EngineProfile& profile, std::string_view site,
                                   std::string_view keywordUtf8, int page, std::string_view engineHost) {
  const Placeholders values{SiteForAddress(site), EncodeQuery(keywordUtf8, true, false),
                            std::to_string(profile.first + (page - 1) * profile.step),
                            std::to_string(page)};
  // The host is replaced before the placeholders are filled: a site may hold "/".
  return Filled(OnHost(profile.address, engineHost), values);
}

std::string ProfilePrimeAddress(const EngineProfile& profile, std::string_view engineHost) {
  if (profile.prime.empty()) return {};
  return OnHost(profile.prime, engineHost);
}

}  // namespace search
