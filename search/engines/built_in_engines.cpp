#include "search/engines/engine_profiles.h"

#include <initializer_list>

namespace search {
namespace {

constexpr char kResultPatternBytes[] =
    "href=\"(.*?)\"\n\t\t\n\t\t            target=\"_blank\"\n        \t\t\n\t\t>(.*?)</a></h3><div";
static_assert(sizeof(kResultPatternBytes) - 1 == 78);

// Today's engines lock out a client that asks fast, and answer a client that does
// not look like a browser with a human check.
constexpr int kPacedParallel = 2;
constexpr int kPacedDelayMs = 1500;
constexpr char kBrowserUserAgent[] =
    "User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/131.0.0.0 Safari/537.36";
constexpr char kChineseFirst[] = "Accept-Language: zh-CN,zh;q=0.9";

// A tag's attributes, quoted values holding ">" included. No part reaches past a
// "<", so a try from a tag that never closes ends at the next tag: the patterns
// below take time linear in the page.
constexpr char kTagAttributes[] = R"((?:[^<>"']|"[^"<]*"|'[^'<]*')*)";

// An opening `tag` whose class attribute holds one of `classes` as a word (in any
// place among others).
std::string OpeningTag(std::string_view tag, std::initializer_list<std::string_view> classes) {
  std::string names;
  for (const std::string_view name : classes) {
    if (!names.empty()) names += '|';
    names += name;
  }
  return "<" + std::string(tag) + R"(\b)" + kTagAttributes + R"(?\sclass\s*=\s*"(?=(?:[^"<]*\s)?(?:)" + names +
         R"()[\s"]))" + R"([^"<]*")" + kTagAttributes + ">";
}

// The opening of the first link in the heading `h`, up to where its attribute list
// goes on.
std::string HeadingLink(std::string_view h) {
  return "<" + std::string(h) + R"(\b[^<>]*>\s*<a\b)" + kTagAttributes;
}

// The value of `attribute` on the heading's first link, as group 1.
std::string HeadingLinkAttribute(std::string_view h, std::string_view attribute) {
  return HeadingLink(h) + R"(?\s)" + std::string(attribute) + R"re(\s*=\s*["']([^"'<>]+))re";
}

// The text of the first link in the heading `h`, as group 1; it does not reach past
// another heading of that kind.
std::string HeadingLinkText(std::string_view h) {
  const std::string name(h);
  return HeadingLink(h) + ">((?:[^<]|<(?!/a>|/?" + name + R"(\b))*)</a>)";
}

// The value of `attribute` anywhere in the block, as group 1.
std::string AnyAttribute(std::string_view attribute) {
  return R"(\s)" + std::string(attribute) + R"re(\s*=\s*["']([^"'<>]+))re";
}

// The text of the first `tag` whose class holds `className`, as group 1; it does
// not reach past another such tag.
std::string ClassText(std::string_view tag, std::string_view className) {
  const std::string name(tag);
  return OpeningTag(tag, {className}) + "((?:[^<]|<(?!/?" + name + R"(\b))*)</)" + name + ">";
}

EngineProfile MakeClassic() {
  EngineProfile classic;
  classic.name = kClassicEngineName;
  classic.address = "http://www.baidu.com/s?wd=site%3A{site}%20{keyword}&pn={offset}&rn=50&ie=utf-8&rsv_page=1";
  classic.first = 0;
  classic.step = 50;
  classic.charset = PageCharset::Utf8;
  classic.result = std::string(kResultPattern);
  classic.linkGroup = 1;
  classic.titleGroup = 2;
  classic.titleClean = TitleClean::Em;
  classic.linkDecode = LinkDecode::None;
  classic.next = std::string(kNextPageMarker);
  classic.maxPages = 200;
  return classic;
}

EngineProfile Paced(EngineProfile profile) {
  profile.charset = PageCharset::Utf8;
  profile.titleClean = TitleClean::Text;
  profile.parallel = kPacedParallel;
  profile.delayMs = kPacedDelayMs;
  profile.headers.insert(profile.headers.begin(), kBrowserUserAgent);
  return profile;
}

constexpr char kBaiduNoResults0[] = "未找到相关结果";
constexpr char kBaiduNoResults1[] = "抱歉没有找到";

// The engine's JSON answer ("tn=json"): feed.entry[] with title, the real address and
// the abstract, 10 a page. A human check is a redirect to wappass.baidu.com (not
// followed) or antiFlag 1; an empty list ends the pages.
EngineProfile MakeBaidu() {
  EngineProfile baidu;
  baidu.name = "百度";
  baidu.address = "https://www.baidu.com/s?wd=site%3A{site}%20{keyword}&rn=10&pn={offset}&tn=json";
  baidu.first = 0;
  baidu.step = 10;
  baidu.format = PageFormat::Json;
  baidu.items = "feed.entry";
  baidu.link = {"url"};
  baidu.title = {"title"};
  baidu.snippet = {"abs"};
  baidu.blockedField = "antiFlag=1";
  baidu.linkDecode = LinkDecode::Entities;
  baidu.noResults = {kBaiduNoResults0, kBaiduNoResults1};
  baidu.blocked = {"wappass.baidu.com/static/captcha", "百度安全验证"};
  baidu.untilEmpty = true;
  baidu.followRedirects = false;
  baidu.blockedStatus = {403, 429};
  baidu.headers = {kChineseFirst};
  return Paced(baidu);
}

// The result page: "div.result.c-container" blocks (the engine's own cards are
// "result-op"). Since 2023 the real address is the block's "mu"; before, only the
// heading's link, a redirect of the engine's, which is resolved.
EngineProfile MakeBaiduPage() {
  EngineProfile baidu;
  baidu.name = "百度（网页）";
  baidu.address = "https://www.baidu.com/s?wd=site%3A{site}%20{keyword}&pn={offset}&ie=utf-8";
  baidu.first = 0;
  baidu.step = 10;
  baidu.block = OpeningTag("div", {"result"});
  baidu.link = {R"re(<div\b(?=[^<>]*\sclass\s*=\s*["'](?:[^"'<]*\s)?result[\s"'])[^<>]*?\smu\s*=\s*["']([^"'<>]+))re",
                HeadingLinkAttribute("h3", "href")};
  baidu.title = {HeadingLinkText("h3")};
  baidu.snippet = {ClassText("div", "c-abstract"), ClassText("span", "content-right_8Zs40")};
  baidu.linkDecode = LinkDecode::Entities;
  baidu.next = ">下一页";
  baidu.noResults = {kBaiduNoResults0, kBaiduNoResults1};
  baidu.blocked = {"wappass.baidu.com", "百度安全验证", "请输入验证码"};
  baidu.resolve = {"http://www.baidu.com/link?url=", "https://www.baidu.com/link?url="};
  baidu.blockedStatus = {403, 429};
  baidu.headers = {kChineseFirst};
  return Paced(baidu);
}

// "li.res-list" items. The real address is the heading link's "data-mdurl" (2022 on,
// not on every result), "data-url" on pages of 2019, else only the link itself, a
// redirect of the engine's, which is resolved. The engine wants the cookie of a
// first visit to a search address; an empty body is its way of saying nothing.
EngineProfile Make360() {
  EngineProfile so;
  so.name = "360搜索";
  so.address = "https://www.so.com/s?q=site%3A{site}%20{keyword}&pn={page}";
  so.first = 1;
  so.step = 1;
  so.block = OpeningTag("li", {"res-list"});
  so.link = {HeadingLinkAttribute("h3", "data-mdurl"), HeadingLinkAttribute("h3", "data-url"),
             HeadingLinkAttribute("h3", "href")};
  so.title = {HeadingLinkText("h3")};
  so.snippet = {ClassText("p", "res-desc"), ClassText("span", "res-list-summary")};
  so.linkDecode = LinkDecode::Entities;
  so.next = ">下一页";
  so.noResults = {"找到相关结果约0个", "抱歉，未找到", "class=\"no-result\""};
  so.blocked = {"<title>360搜索-安全验证", "<title>安全验证", "/antispider/"};
  so.resolve = {"https://www.so.com/link?", "http://www.so.com/link?"};
  so.blockedStatus = {403, 429};
  so.headers = {kChineseFirst};
  so.prime = "https://www.so.com/s?ie=utf-8&q=%E7%BD%91%E7%9B%98";
  return Paced(so);
}

// "li.b_algo" items, title and link in the first "h2 a" (another link may stand
// before it); the link is a redirect holding the real address as "u=a1<base64url>".
// The text "sb_pagN" is in every page's style sheet: the next page is the element.
// The engine may ignore "site:", so rows on other hosts are left out.
EngineProfile MakeBing() {
  EngineProfile bing;
  bing.name = "必应";
  bing.address = "https://cn.bing.com/search?q=site%3A{site}%20{keyword}&first={offset}";
  bing.first = 1;
  bing.step = 10;
  bing.block = OpeningTag("li", {"b_algo"});
  bing.link = {HeadingLinkAttribute("h2", "href")};
  bing.title = {HeadingLinkText("h2")};
  bing.snippet = {R"(<p\b[^<>]*>((?:[^<]|<(?!/?p\b))*)</p>)"};
  bing.linkDecode = LinkDecode::Bing;
  bing.next = "class=\"sb_pagN";
  bing.noResults = {"class=\"b_no\"", "没有与此相关的结果"};
  bing.blocked = {"b_captcha"};
  bing.sameHost = true;
  bing.blockedStatus = {403, 429};
  bing.headers = {"Accept-Language: zh-CN"};
  return Paced(bing);
}

// "div.rb" and "div.vrwrap" blocks (not those holding the engine's "special-wrap"
// cards), the title in the first "h3 a". The real address, where the page has it, is
// the first "data-url" in the block; else the link, a relative redirect of the
// engine's, which is resolved. Pages of 2026 have no next link: pages are asked
// until one has no rows. The engine may ignore "site:".
EngineProfile MakeSogou() {
  EngineProfile sogou;
  sogou.name = "搜狗";
  sogou.address = "https://www.sogou.com/web?query=site%3A{site}%20{keyword}&page={page}&ie=utf8";
  sogou.first = 1;
  sogou.step = 1;
  sogou.block = OpeningTag("div", {"rb", "vrwrap"});
  sogou.skip = {"special-wrap"};
  sogou.link = {AnyAttribute("data-url"), HeadingLinkAttribute("h3", "href")};
  sogou.title = {HeadingLinkText("h3")};
  sogou.snippet = {ClassText("p", "str_info"), ClassText("div", "fz-mid"), ClassText("p", "star-wiki")};
  sogou.linkDecode = LinkDecode::Entities;
  sogou.next = ">下一页";
  sogou.noResults = {"抱歉，没有找到与", "class=\"no-result\""};
  sogou.blocked = {"/antispider", "请输入验证码"};
  sogou.resolve = {"/link?url=", "https://www.sogou.com/link?url=", "http://www.sogou.com/link?url="};
  sogou.sameHost = true;
  sogou.untilEmpty = true;
  sogou.blockedStatus = {403, 429};
  sogou.headers = {kChineseFirst, "Referer: https://www.sogou.com/"};
  return Paced(sogou);
}

}  // namespace

const std::string_view kResultPattern{kResultPatternBytes, sizeof(kResultPatternBytes) - 1};
const std::string_view kNextPageMarker = "class=\"n\">下一页";

const EngineProfile& ClassicEngineProfile() { return BuiltInEngineProfiles().front(); }

const std::vector<EngineProfile>& BuiltInEngineProfiles() {
  static const std::vector<EngineProfile> profiles{MakeClassic(), MakeBaidu(), MakeBaiduPage(), Make360(),
                                                   MakeBing(), MakeSogou()};
  return profiles;
}

}  // namespace search
