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

// A tag's attributes, quoted values holding ">" included.
constexpr char kTagAttributes[] = R"((?:[^>"']|"[^"]*"|'[^']*')*)";

// An opening `tag` whose class attribute holds every one of `classes`, in any order
// and among others.
std::string OpeningTag(std::string_view tag, std::initializer_list<std::string_view> classes) {
  std::string pattern = "<";
  pattern += tag;
  pattern += R"(\b)";
  pattern += kTagAttributes;
  pattern += R"(?\sclass=")";
  for (const std::string_view name : classes) {
    pattern += R"((?=(?:[^"]*\s)?)";
    pattern += name;
    pattern += R"([\s"]))";
  }
  pattern += R"([^"]*")";
  pattern += kTagAttributes;
  pattern += ">";
  return pattern;
}

// The text of the first link in the heading `h`, as group 1.
std::string HeadingLinkText(std::string_view h) {
  return "<" + std::string(h) + R"(\b[^>]*>\s*<a\b)" + kTagAttributes + R"(>([\s\S]*?)</a>)";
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

// Results are "div.result.c-container" blocks; the real address is the block's "mu"
// attribute (the heading's own link goes through a redirect); 10 results a page.
EngineProfile MakeBaidu() {
  EngineProfile baidu;
  baidu.name = "百度";
  baidu.address = "https://www.baidu.com/s?wd=site%3A{site}%20{keyword}&pn={offset}&ie=utf-8";
  baidu.first = 0;
  baidu.step = 10;
  baidu.block = OpeningTag("div", {"result", "c-container"}) + R"([\s\S]*?</h3>)";
  baidu.link = R"re(\smu=["']([^"']+))re";
  baidu.title = HeadingLinkText("h3");
  baidu.linkDecode = LinkDecode::Entities;
  baidu.next = ">下一页";
  baidu.noResults = {"未找到相关结果", "抱歉没有找到"};
  baidu.blocked = {"wappass.baidu.com", "百度安全验证", "请输入验证码"};
  baidu.headers = {kChineseFirst};
  return Paced(baidu);
}

// Results are "li.res-list" items, the real address in the heading link's
// "data-mdurl"; the engine wants the cookie of a plain first visit, and answers a
// client it distrusts with an empty page or a check page.
EngineProfile Make360() {
  EngineProfile so;
  so.name = "360搜索";
  so.address = "https://www.so.com/s?q=site%3A{site}%20{keyword}&pn={page}";
  so.first = 1;
  so.step = 1;
  so.block = OpeningTag("li", {"res-list"}) + R"([\s\S]*?</h3>)";
  so.link = R"re(\sdata-mdurl=["']([^"']+))re";
  so.title = HeadingLinkText("h3");
  so.linkDecode = LinkDecode::Entities;
  so.next = ">下一页";
  so.noResults = {"抱歉，未找到", "class=\"no-result\""};
  so.blocked = {"<title>360搜索-安全验证", "<title>安全验证", "/antispider/"};
  so.blockedWhenEmpty = true;
  so.headers = {kChineseFirst};
  so.prime = "https://www.so.com/";
  return Paced(so);
}

// Results are "li.b_algo" items; the heading's link is a redirect holding the real
// address as "u=a1<base64url>". The engine often ignores paging or "site:", which
// the paging guard's repeat check ends.
EngineProfile MakeBing() {
  EngineProfile bing;
  bing.name = "必应";
  bing.address = "https://cn.bing.com/search?q=site%3A{site}%20{keyword}&first={offset}";
  bing.first = 1;
  bing.step = 10;
  bing.block = OpeningTag("li", {"b_algo"}) + R"([\s\S]*?</h2>)";
  bing.link = R"(<h2\b[^>]*>\s*<a\b)" + std::string(kTagAttributes) + R"re(?\shref="([^"]+)")re";
  bing.title = HeadingLinkText("h2");
  bing.linkDecode = LinkDecode::Bing;
  bing.next = "sb_pagN";
  bing.noResults = {"class=\"b_no\"", "没有与此相关的结果"};
  bing.blocked = {"b_captcha"};
  bing.headers = {"Accept-Language: zh-CN"};
  return Paced(bing);
}

// Results are "div.vrwrap" blocks, the real address in a "data-url" further down the
// block, so a block runs to the next one.
EngineProfile MakeSogou() {
  EngineProfile sogou;
  sogou.name = "搜狗";
  sogou.address = "https://www.sogou.com/web?query=site%3A{site}%20{keyword}&page={page}&ie=utf8";
  sogou.first = 1;
  sogou.step = 1;
  sogou.block = OpeningTag("div", {"vrwrap"}) + R"((?:(?!<div\b[^>]*\sclass="(?:[^"]*\s)?vrwrap[\s"])[\s\S])*)";
  sogou.link = R"re(\sdata-url=["']([^"']+))re";
  sogou.title = HeadingLinkText("h3");
  sogou.linkDecode = LinkDecode::Entities;
  sogou.next = ">下一页";
  sogou.noResults = {"抱歉，没有找到与", "class=\"no-result\""};
  sogou.blocked = {"/antispider", "请输入验证码"};
  sogou.headers = {kChineseFirst, "Referer: https://www.sogou.com/"};
  return Paced(sogou);
}

}  // namespace

const std::string_view kResultPattern{kResultPatternBytes, sizeof(kResultPatternBytes) - 1};
const std::string_view kNextPageMarker = "class=\"n\">下一页";

const EngineProfile& ClassicEngineProfile() { return BuiltInEngineProfiles().front(); }

const std::vector<EngineProfile>& BuiltInEngineProfiles() {
  static const std::vector<EngineProfile> profiles{MakeClassic(), MakeBaidu(), Make360(), MakeBing(),
                                                   MakeSogou()};
  return profiles;
}

}  // namespace search
