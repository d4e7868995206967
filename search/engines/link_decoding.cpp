#include <optional>

#include "search/engines/html_text.h"
#include "search/engines/result_page_reader.h"
#include "search/text_encoding.h"
#include "text/gbk_text.h"

namespace search {
namespace {

// The value of query parameter `name` in `address`, or nothing.
std::optional<std::string_view> QueryParameter(std::string_view address, std::string_view name) {
  const size_t query = address.find('?');
  if (query == std::string_view::npos) return std::nullopt;
  std::string_view rest = address.substr(query + 1);
  rest = rest.substr(0, rest.find('#'));
  while (!rest.empty()) {
    const size_t end = rest.find('&');
    const std::string_view pair = rest.substr(0, end);
    if (pair.size() > name.size() && pair.substr(0, name.size()) == name && pair[name.size()] == '=')
      return pair.substr(name.size() + 1);
    if (end == std::string_view::npos) break;
    rest = rest.substr(end + 1);
  }
  return std::nullopt;
}

int Base64Value(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
  if (ch >= '0' && ch <= '9') return ch - '0' + 52;
  if (ch == '-' || ch == '+') return 62;
  if (ch == '_' || ch == '/') return 63;
  return -1;
}

// Base64 in either alphabet, with or without its "=" padding; nothing when a
// character is foreign or the length cannot be one of base64.
std::optional<std::string> DecodeBase64(std::string_view encoded) {
  while (!encoded.empty() && encoded.back() == '=') encoded.remove_suffix(1);
  if (encoded.size() % 4 == 1) return std::nullopt;
  std::string bytes;
  unsigned buffer = 0;
  int bits = 0;
  for (const char ch : encoded) {
    const int value = Base64Value(ch);
    if (value < 0) return std::nullopt;
    buffer = (buffer << 6) | static_cast<unsigned>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return bytes;
}

bool IsWebAddress(std::string_view address) {
  const bool http = address.starts_with("http://") || address.starts_with("https://");
  if (!http) return false;
  for (const char ch : address) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

// The address in a Bing redirect ".../ck/a?...&u=a1<base64url of the UTF-8 address>&...".
std::optional<std::string> BingTarget(std::string_view link) {
  const std::optional<std::string_view> u = QueryParameter(link, "u");
  if (!u || !u->starts_with("a1")) return std::nullopt;
  // A padding "=" may come percent-encoded.
  const std::string encoded = text::ReplaceAll(text::ReplaceAll(u->substr(2), "%3D", "="), "%3d", "=");
  const std::optional<std::string> utf8 = DecodeBase64(encoded);
  if (!utf8 || !IsWebAddress(*utf8)) return std::nullopt;
  return Utf8ToGbk(*utf8);
}

}  // namespace

std::string DecodeLink(std::string_view linkGbk, LinkDecode decode) {
  switch (decode) {
    case LinkDecode::None:
      return std::string(linkGbk);
    case LinkDecode::Entities:
      return DecodeHtmlEntities(linkGbk);
    case LinkDecode::Bing: {
      // In the page the redirect's "&" are written "&amp;".
      std::string link = DecodeHtmlEntities(linkGbk);
      if (std::optional<std::string> target = BingTarget(link)) return *target;
      return link;
    }
  }
  return std::string(linkGbk);
}

}  // namespace search
