// A link's service by its host family, its share id by the link's form, and its
// extraction code from the link or, failing that, from the row's texts.
#include "links/share_link.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "text/gbk_text.h"

namespace links {
namespace {

// The families whose hosts are numbered or renamed often, by their second-level
// label (the host's last two labels are "<label>.com").
constexpr std::string_view kLanzouLabels[] = {
    "lanzoul", "lanzouh", "lanosso", "lanpv",   "bakstotre", "lanzouo", "lanzov",      "lanpw",   "ulanzou",
    "lanzouf", "lanzn",   "lanzouj", "lanzouk", "lanzouq",   "lanzouv", "lanzoue",     "lanzouw", "lanzoub",
    "lanzouu", "lanwp",   "lanzouy", "lanzoup", "woozooo",   "lanzv",   "dmpdmp",      "lanrar",  "webgetstore",
    "lanzb",   "lanzoux", "lanzout", "lanzouc", "lanzoui",   "lanzoug", "lanzoum",     "lanzous", "lanzoua",
    "lanzoun", "lanzour", "lanzoud", "lanzouz",
};
// Labels are matched whole, so "123pan" does not cover "123panpay" and each new name needs its own
// entry.
constexpr std::string_view k123Labels[] = {
    "123pan",  "123684", "123685", "123865", "123912", "123592", "123652", "123254", "123957",
    "123295",  "123860", "123245", "123278", "123842", "123294", "123773", "123624", "123641",
    "123259",  "123952", "123635", "123242", "123795", "123panpay",
};

// Inclusive bounds for a code found in free text. A code carried by the link is not held to them.
struct CodeShape {
  size_t shortest = 4;
  size_t longest = 4;
};

struct ServiceFacts {
  Service service;
  std::string_view name;
  CodeShape code;
  // Where the code goes in an address the service opens with it filled in; empty:
  // the service reads no code from its address.
  std::string_view addressKey;
};

// Each Service except None needs a row here, because ReadShareLink uses FactsOf's result directly
// once a host is recognised. ServiceNamed searches the names, so they must stay distinct.
constexpr ServiceFacts kServices[] = {
    {Service::Baidu, "百度网盘", {4, 4}, "pwd"},   {Service::Quark, "夸克网盘", {4, 4}, "pwd"},
    {Service::Uc, "UC网盘", {4, 4}, ""},           {Service::Aliyun, "阿里云盘", {4, 4}, ""},
    {Service::Tianyi, "天翼云盘", {4, 4}, ""},     {Service::Pan115, "115网盘", {4, 4}, "password"},
    {Service::Pan123, "123网盘", {4, 4}, "pwd"},   {Service::Lanzou, "蓝奏云", {3, 6}, ""},
    {Service::Xunlei, "迅雷云盘", {4, 4}, "pwd"},  {Service::PikPak, "PikPak", {4, 4}, ""},
    {Service::Cmcc, "移动云盘", {4, 4}, ""},
};

const ServiceFacts* FactsOf(Service service) {
  for (const ServiceFacts& facts : kServices)
    if (facts.service == service) return &facts;
  return nullptr;
}

// Plain ranges don't depend on the locale and accept the high bytes of GBK text, which isalnum
// must not be given as negative chars.
bool IsAlnum(char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool IsIdChar(char ch) { return IsAlnum(ch) || ch == '_' || ch == '-'; }

// The parts of a link that decide its service and id.
struct LinkParts {
  std::string host;      // lower case, without port or user
  std::string path;      // from the first "/" to "?" or "#"
  std::string query;     // after "?", before "#"
  std::string fragment;  // after "#"
};

LinkParts PartsOf(std::string_view link) {
  LinkParts parts;
  std::string trimmed = text::TrimSpaces(link);
  // A view into `trimmed`, which must stay alive until the parts have been copied out below.
  std::string_view rest = trimmed;
  const size_t scheme = rest.find("://");
  // A scheme has to end near the start ("https" puts "://" at 5), so a whole address nested
  // further along in a query is not mistaken for one.
  if (scheme != std::string_view::npos && scheme < 10) rest.remove_prefix(scheme + 3);
  else if (rest.starts_with("//")) rest.remove_prefix(2);
  const size_t hostEnd = std::min(rest.find_first_of("/?#"), rest.size());
  std::string_view host = rest.substr(0, hostEnd);
  // The user part goes before the port: in "user:pw@host:80" cutting at the first colon would
  // leave "user" as the host.
  if (const size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  if (const size_t colon = host.find(':'); colon != std::string_view::npos) host = host.substr(0, colon);
  while (host.ends_with('.')) host.remove_suffix(1);
  // Only the host is lowered, to suit the lower-case tables. Path, query and fragment keep their
  // case, since ids and codes are copied from them as written.
  parts.host = text::LowerAscii(host);
  rest.remove_prefix(hostEnd);
  // The fragment is split off before the query is looked for, so in "/#/list/share?pwd=abcd" the
  // "?" stays in the fragment and the query is empty.
  const size_t hash = rest.find('#');
  if (hash != std::string_view::npos) {
    parts.fragment = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  const size_t question = rest.find('?');
  if (question != std::string_view::npos) {
    parts.query = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }
  parts.path = std::string(rest);
  return parts;
}

// Whether `host` is `domain` or one of its subdomains.
bool InDomain(std::string_view host, std::string_view domain) {
  if (host == domain) return true;
  // The dot test keeps the match on a label boundary: "caiyun.139.com" ends with "yun.139.com" but
  // has an "i" before it, which is why ServiceOfHost lists both.
  return host.size() > domain.size() && host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

// The host's second-level label when its last label is `top` ("lanzoux" of
// "wwi.lanzoux.com").
std::string_view LabelUnder(std::string_view host, std::string_view top) {
  // The size test comes first so that the index of the dot cannot wrap below zero. It also refuses
  // a host with nothing before the dot.
  if (host.size() <= top.size() + 1 || !host.ends_with(top) || host[host.size() - top.size() - 1] != '.') return {};
  // For "wwi.lanzoux.com" this leaves "wwi.lanzoux", and the part after its last dot is the label.
  // A host with no further dot is itself the label.
  host.remove_suffix(top.size() + 1);
  const size_t dot = host.rfind('.');
  return dot == std::string_view::npos ? host : host.substr(dot + 1);
}

template <size_t N>
bool LabelIn(std::string_view label, const std::string_view (&labels)[N]) {
  for (const std::string_view known : labels)
    if (label == known) return true;
  return false;
}

// Expects the host as PartsOf leaves it, in lower case and without a port, since the comparisons
// below are exact.
Service ServiceOfHost(std::string_view host) {
  if (InDomain(host, "pan.baidu.com") || InDomain(host, "yun.baidu.com")) return Service::Baidu;
  if (InDomain(host, "quark.cn") || InDomain(host, "qoark.cn")) return Service::Quark;
  if (InDomain(host, "uc.cn")) return Service::Uc;
  if (InDomain(host, "aliyundrive.com") || InDomain(host, "alipan.com")) return Service::Aliyun;
  if (InDomain(host, "cloud.189.cn")) return Service::Tianyi;
  if (InDomain(host, "115.com") || InDomain(host, "115cdn.com") || InDomain(host, "anxia.com")) return Service::Pan115;
  if (LabelIn(LabelUnder(host, "com"), k123Labels) || InDomain(host, "123pan.cn")) return Service::Pan123;
  if (LabelIn(LabelUnder(host, "com"), kLanzouLabels) || InDomain(host, "t-is.cn")) return Service::Lanzou;
  if (InDomain(host, "pan.xunlei.com") || InDomain(host, "lixian.vip.xunlei.com")) return Service::Xunlei;
  if (InDomain(host, "mypikpak.com")) return Service::PikPak;
  if (InDomain(host, "yun.139.com") || InDomain(host, "caiyun.139.com")) return Service::Cmcc;
  return Service::None;
}

// The run of id characters at the start of `text`, when its length fits.
std::string IdAt(std::string_view text, size_t shortest, size_t longest, bool (*allowed)(char) = &IsIdChar) {
  size_t length = 0;
  while (length < text.size() && allowed(text[length])) ++length;
  // A run that is too long is refused, not cut: with bounds 4 and 6, "abcdefg" gives an empty id.
  // A shortened id would name another share.
  if (length < shortest || length > longest) return {};
  return std::string(text.substr(0, length));
}

// The id after `prefix` at the start of `path`.
std::string IdAfter(std::string_view path, std::string_view prefix, size_t shortest, size_t longest,
                    bool (*allowed)(char) = &IsIdChar) {
  if (!path.starts_with(prefix)) return {};
  return IdAt(path.substr(prefix.size()), shortest, longest, allowed);
}

// The value of `key` among "a=1&b=2" pairs; also found after "/" or "?" inside a
// fragment ("#/list/share?pwd=abcd").
std::optional<std::string> ValueOf(std::string_view pairs, std::string_view key) {
  for (size_t at = 0; at < pairs.size();) {
    // `found` comes from the lowered copy but indexes the original, so lowering must not change
    // the length. `key` itself has to be lower case; the value keeps its case.
    const size_t found = text::LowerAscii(pairs).find(std::string(key) + "=", at);
    if (found == std::string::npos) break;
    // The key must begin a pair: looking for "pwd" in "xpwd=1&pwd=ab" passes over the first hit
    // and returns "ab".
    const bool starts = found == 0 || pairs[found - 1] == '&' || pairs[found - 1] == '?' || pairs[found - 1] == '/' ||
                        pairs[found - 1] == '#';
    if (starts) {
      const size_t from = found + key.size() + 1;
      const size_t end = std::min(pairs.find_first_of("&#/", from), pairs.size());
      // An empty value is returned as an empty string, not nullopt, so callers check its content
      // as well as its presence.
      return std::string(pairs.substr(from, end - from));
    }
    at = found + 1;
  }
  return std::nullopt;
}

std::string IdOfLink(Service service, const LinkParts& parts) {
  const std::string& path = parts.path;
  switch (service) {
    case Service::Baidu: {
      if (std::string id = IdAfter(path, "/s/", 6, 30); !id.empty()) return id;
      if (std::string id = IdAfter(path, "/e/", 6, 30); !id.empty()) return id;
      // Here the id stands in `surl` without its leading "1". Adding it gives the same id as the
      // "/s/1..." form, so both forms share one key. The bounds 5 to 29 are those of "/s/" less
      // that one character.
      if (path == "/share/init" || path == "/wap/init") {
        const std::optional<std::string> surl = ValueOf(parts.query, "surl");
        if (surl && !IdAt(*surl, 5, 29).empty()) return "1" + IdAt(*surl, 5, 29);
      }
      return {};
    }
    case Service::Quark:
    case Service::Uc:
    case Service::Xunlei:
    case Service::PikPak:
      return IdAfter(path, "/s/", 6, 32);
    case Service::Aliyun:
      if (std::string id = IdAfter(path, "/s/", 8, 16, &IsAlnum); !id.empty()) return id;
      return IdAfter(path, "/t/", 8, 16, &IsAlnum);
    case Service::Tianyi: {
      if (std::string id = IdAfter(path, "/t/", 6, 16, &IsAlnum); !id.empty()) return id;
      if (path == "/web/share") {
        const std::optional<std::string> code = ValueOf(parts.query, "code");
        // Once `code` is present its result is final, even when empty; the fragment is tried only
        // without it.
        if (code) return IdAt(*code, 6, 16, &IsAlnum);
      }
      return IdAfter(parts.fragment, "/t/", 6, 16, &IsAlnum);
    }
    case Service::Pan115:
      return IdAfter(path, "/s/", 6, 30, &IsAlnum);
    case Service::Pan123:
      return IdAfter(path, "/s/", 4, 24);
    case Service::Lanzou: {
      // Files /i..., folders /b... and /s/..., and other forms; a VIP name may be anything.
      std::string_view rest = path;
      // Skips the folder part up to the second slash: in "/tp/iAbCd" that slash is at 3, so 4
      // characters go and "iAbCd" remains, the same id as from "/iAbCd".
      if (rest.starts_with("/s/") || rest.starts_with("/u/") || rest.starts_with("/tp/"))
        rest.remove_prefix(rest.find('/', 1) + 1);
      else if (rest.starts_with("/"))
        rest.remove_prefix(1);
      const size_t end = std::min(rest.find('/'), rest.size());
      // Any characters are accepted up to the next slash; only a name shorter than four bytes
      // gives no id.
      return end >= 4 ? std::string(rest.substr(0, end)) : std::string();
    }
    case Service::Cmcc: {
      for (const std::string_view prefix : {"/w/i/", "/link/w/i/"})
        if (path.starts_with(prefix)) return IdAt(std::string_view(path).substr(prefix.size()), 6, 20, &IsAlnum);
      if (std::string id = IdAfter(parts.fragment, "/w/i/", 6, 20, &IsAlnum); !id.empty()) return id;
      // In this form the whole query is the id, with no key before it.
      if (path == "/m/i") return IdAt(parts.query, 6, 20, &IsAlnum);
      return {};
    }
    case Service::None:
      break;
  }
  return {};
}

// A code carried by the link itself.
std::string CodeOfLink(Service service, const LinkParts& parts) {
  std::vector<std::string_view> keys = {"pwd", "password", "passcode"};
  if (service == Service::Lanzou) keys.push_back("p");
  // The query is searched with all the keys before the fragment, so a code in the query wins.
  for (const std::string& pairs : {parts.query, parts.fragment}) {
    for (const std::string_view key : keys) {
      const std::optional<std::string> value = ValueOf(pairs, key);
      if (!value) continue;
      // An empty or unfit value does not end the search; the next key, then the fragment, may
      // still supply a code.
      std::string code = IdAt(*value, 1, 16, &IsAlnum);
      if (!code.empty()) return code;
    }
  }
  return {};
}

// Blanks between a word and its code: ASCII ones and the full-width space.
size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size()) {
    if (text[at] == ' ' || text[at] == '\t') {
      ++at;
    } else if (text.substr(at, 2) == "　") {
      // The full-width space takes two bytes in GBK.
      at += 2;
    } else {
      break;
    }
  }
  return at;
}

// The code standing after one of the words that introduce codes.
std::string CodeInText(std::string_view source, const CodeShape& shape) {
  // The short word "提取" also hits inside "提取码", but there the next character is "码", so no code is
  // read and the search moves on.
  static constexpr std::string_view kWords[] = {"提取码", "密码", "访问码", "pwd", "提取"};
  static constexpr std::string_view kSeparators[] = {"：", ":", "=", "为", "【", "[", "（", "("};
  // Holds the earliest hit over all words, not the first word's: "访问码 1111 提取码 2222" first stores
  // 2222, then replaces it with 1111.
  std::optional<std::pair<int, std::string>> first;  // position and code
  for (const std::string_view word : kWords) {
    for (int found = text::FindText(source, word, 1, text::Case::IgnoreAscii); found != -1;
         found = text::FindText(source, word, found + 1, text::Case::IgnoreAscii)) {
      if (first && found > first->first) break;
      // FindText counts positions from 1, hence the step back before the word's length is added.
      size_t at = SkipBlanks(source, static_cast<size_t>(found - 1) + word.size());
      // Up to two separators may follow one another, as in "提取码为：abcd" or "密码：【abcd】". None is
      // needed either, so "访问码 abcd" works.
      for (int separators = 0; separators < 2; ++separators) {
        bool took = false;
        for (const std::string_view separator : kSeparators) {
          if (source.substr(at).starts_with(separator)) {
            at = SkipBlanks(source, at + separator.size());
            took = true;
            break;
          }
        }
        if (!took) break;
      }
      size_t length = 0;
      while (at + length < source.size() && IsAlnum(source[at + length])) ++length;
      // The whole run has to fit: with a shape of 4 to 4, "提取码: abcdef" is passed over and the
      // word's next occurrence is tried.
      if (length < shape.shortest || length > shape.longest) continue;
      // "pwd" inside a word ("passwd", "pwdx") is no code's word.
      if (word == "pwd" && found > 1 && IsAlnum(source[static_cast<size_t>(found - 2)])) continue;
      first = std::make_pair(found, std::string(source.substr(at, length)));
      break;
    }
  }
  return first ? first->second : std::string();
}

}  // namespace

ShareLink ReadShareLink(std::string_view link, std::string_view title, std::string_view snippet) {
  ShareLink share;
  // The link is kept exactly as given, even when no service or id is found.
  share.link = std::string(link);
  const LinkParts parts = PartsOf(link);
  const Service service = ServiceOfHost(parts.host);
  if (service == Service::None) return share;
  std::string id = IdOfLink(service, parts);
  // The service is set only after an id is found, so a service other than None always comes with a
  // non-empty shareId. ShareKey and the verdict store build on that pair.
  if (id.empty()) return share;
  share.service = service;
  share.shareId = std::move(id);
  share.code = CodeOfLink(service, parts);
  if (share.code.empty()) {
    const CodeShape shape = FactsOf(service)->code;
    // The title goes before the snippet, and the snippet is read only if the title has no fitting
    // code.
    share.code = CodeInText(title, shape);
    if (share.code.empty()) share.code = CodeInText(snippet, shape);
  }
  return share;
}

std::string ServiceName(Service service) {
  const ServiceFacts* facts = FactsOf(service);
  return facts ? std::string(facts->name) : std::string();
}

// Compares the full name byte for byte in GBK; an empty or unknown name gives None.
Service ServiceNamed(std::string_view name) {
  for (const ServiceFacts& facts : kServices)
    if (facts.name == name) return facts.service;
  return Service::None;
}

std::string LinkWithCode(const ShareLink& share) {
  if (share.code.empty()) return share.link;
  const LinkParts parts = PartsOf(share.link);
  // A link that already carries this code is returned unchanged, so the code is not added twice.
  if (CodeOfLink(share.service, parts) == share.code) return share.link;
  const ServiceFacts* facts = FactsOf(share.service);
  if (!facts || facts->addressKey.empty()) return share.link + " 提取码: " + share.code;
  std::string link = text::TrimSpaces(share.link);
  // The fragment is taken off and put back at the end, because a parameter written after "#" would
  // not be part of the query. With code k3m9, "/s/1abcdef?x=1#top" becomes
  // "/s/1abcdef?x=1&pwd=k3m9#top".
  const size_t hash = link.find('#');
  const std::string fragment = hash == std::string::npos ? std::string() : link.substr(hash);
  if (hash != std::string::npos) link.resize(hash);
  // Starts a query or extends the existing one; a link already ending in "?" or "&" needs no
  // further joiner.
  if (link.find('?') == std::string::npos) {
    link += '?';
  } else if (!link.ends_with('?') && !link.ends_with('&')) {
    link += '&';
  }
  link += std::string(facts->addressKey) + "=" + share.code;
  return link + fragment;
}

}  // namespace links
