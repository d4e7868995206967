/*
 * Cuts addresses and header lines apart by searching for markers, with no state kept between
 * calls. HostOf runs on TextBetween, and PortOf and PathOf both start from HostOf's result;
 * AbsoluteAddress builds on SchemeAndHostOf instead. text::FindText gives 1-based positions and -1
 * for no match, while substr and find count from 0, so the two kinds must not be mixed.
 */
#include "web/url_helpers.h"

#include <climits>

#include "text/gbk_text.h"

namespace web {
namespace {

std::string ExpandQuoteMarker(std::string_view marker) {
  return text::ReplaceAll(marker, "#引号", "\"");
}

bool StartsWith(std::string_view source, std::string_view prefix) {
  return source.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string TextBetween(std::string_view source, std::string_view left, std::string_view right,
                        int start, bool caseSensitive) {
  const std::string leftMarker = ExpandQuoteMarker(left);
  const std::string rightMarker = ExpandQuoteMarker(right);
  const text::Case compare = caseSensitive ? text::Case::Exact : text::Case::IgnoreAscii;
  int from = text::FindText(source, leftMarker, start, compare);
  if (from == -1) return {};
  from += static_cast<int>(leftMarker.size());
  const int to = text::FindText(source, rightMarker, from, compare);
  if (to == -1) return {};
  // Both positions are 1-based: "[" and "]" in "a=[xy]" give from 4 and to 6, so substr(3, 2) is
  // "xy".
  return std::string(source.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from)));
}

std::string ValueAfterColon(std::string_view source) {
  const int colon = text::FindText(source, ":");
  if (colon == -1) return {};
  // The colon's 1-based position is the 0-based index of the character after it.
  return text::TrimSpaces(source.substr(static_cast<size_t>(colon)));
}

std::string HostOf(std::string_view address, bool mainDomainOnly, bool keepPort) {
  std::string lowered = text::LowerAscii(address);
  // The closing slash gives TextBetween its right marker even for a bare host.
  if (lowered.empty() || lowered.back() != '/') lowered.push_back('/');
  std::string_view scheme = "https://";
  if (!StartsWith(lowered, scheme)) {
    scheme = "http://";
    if (text::FindText(lowered, scheme) == -1) lowered.insert(0, scheme);
  }
  std::string host = TextBetween(lowered, scheme, "/");
  if (mainDomainOnly) {
    const auto labels = text::SplitText(host, ".");
    if (labels.size() >= 2) host = labels[labels.size() - 2] + "." + labels.back();
  }
  if (!keepPort) {
    const int colon = text::FindText(host, ":");
    if (colon != -1) host.resize(static_cast<size_t>(colon - 1));
  }
  return host;
}

int PortOf(std::string_view address) {
  const std::string host = HostOf(address, false, true);
  const size_t colon = host.rfind(':');
  if (colon == std::string::npos)
    return StartsWith(text::LowerAscii(address.substr(0, 5)), "https") ? 443 : 80;
  // Leading decimal digits; a huge number saturates instead of overflowing.
  long long port = 0;
  // Stops at the first non-digit; a colon with no digits after it gives port 0.
  for (size_t at = colon + 1; at < host.size() && host[at] >= '0' && host[at] <= '9'; ++at) {
    port = port * 10 + (host[at] - '0');
    if (port > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(port);
}

std::string PathOf(std::string_view address) {
  const std::string host = HostOf(address, false, false);
  // Look for the host after the scheme, so a host such as "h" or "tp" is not found
  // inside "http://" itself.
  int searchFrom = 1;
  const std::string schemeArea = text::LowerAscii(address.substr(0, 8));
  if (StartsWith(schemeArea, "https://")) {
    searchFrom = 9;
  } else if (StartsWith(schemeArea, "http://")) {
    searchFrom = 8;
  }
  const int hostAt = text::FindText(address, host, searchFrom, text::Case::IgnoreAscii);
  const int slash = text::FindText(address, "/", hostAt == -1 ? searchFrom : hostAt);
  if (slash == -1) return "/";
  return std::string(address.substr(static_cast<size_t>(slash - 1)));
}

std::string SchemeAndHostOf(std::string_view address) {
  const size_t scheme = address.find("://");
  if (scheme == std::string_view::npos) return {};
  // Starts past the scheme's own slashes; with no delimiter, npos makes substr take the whole
  // address.
  const size_t hostEnd = address.find_first_of("/?#", scheme + 3);
  return text::LowerAscii(address.substr(0, hostEnd));
}

std::string AbsoluteAddress(std::string_view reference, std::string_view base) {
  const std::string lowered = text::LowerAscii(reference.substr(0, 8));
  if (StartsWith(lowered, "http://") || StartsWith(lowered, "https://")) return std::string(reference);
  const std::string origin = SchemeAndHostOf(base);
  if (origin.empty()) return std::string(reference);
  // Tested before "/", which would match too. The cut keeps the scheme with its colon, "https:".
  if (StartsWith(reference, "//")) return origin.substr(0, origin.find("://") + 1) + std::string(reference);
  if (StartsWith(reference, "/")) return origin + std::string(reference);
  // Relies on the origin being a prefix of the base, changed only in case.
  std::string_view path = base.substr(origin.size());
  if (StartsWith(reference, "?")) {
    path = path.substr(0, path.find_first_of("?#"));
    return origin + std::string(path.empty() ? "/" : path) + std::string(reference);
  }
  // The query goes first, so a slash inside it is not taken for a directory: "/d/p?u=/z" gives
  // "/d/".
  path = path.substr(0, path.find_first_of("?#"));
  const size_t lastSlash = path.rfind('/');
  const std::string_view directory = lastSlash == std::string_view::npos ? "/" : path.substr(0, lastSlash + 1);
  return origin + std::string(directory) + std::string(reference);
}

}  // namespace web
