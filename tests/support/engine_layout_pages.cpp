#include "tests/support/engine_layout_pages.h"

#include "tests/support/engine_pages.h"

namespace testsupport {
namespace {

using search::PageVerdict;

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// 2018-2019: no "mu", the heading's link an engine redirect written with spaces
// around "="; blocks of class "result c-container " and the engine's own cards
// "result-op".
LayoutPage BaiduWithoutMu() {
  return {"百度（网页）", "百度 2019, no mu",
          Utf8(u8R"(<html><head><title>site:pan.baidu.com 电影_百度搜索</title></head><body><div id="content_left">
<div class="result c-container " id="1" srcid="1599" tpl="se_com_default" data-click="{'rsv_bdr':'0','p5':1}"><h3 class="t"><a data-click="{'F':'778317EA','F1':'9D73F1E4'}" href = "http://www.baidu.com/link?url=2019aaBBcc_dd" target="_blank"><em>电影</em>资源 百度网盘</a></h3><div class="c-abstract"><span class=" newTimeFactor_before_abs m">2019年3月2日&nbsp;-&nbsp;</span>分享的<em>电影</em></div><div class="f13"><a target="_blank" href="http://www.baidu.com/link?url=2019aaBBcc_dd" class="c-showurl">pan.baidu.com/s/1...&nbsp;</a></div></div>
<div class="result-op c-container xpath-log" srcid="51" id="2" tpl="sp_realtime" mu="https://news.example.com/"><h3 class="t"><a href="http://www.baidu.com/link?url=op1" target="_blank">最新<em>电影</em>资讯</a></h3></div>
<div class="result c-container " id="3" srcid="1599" tpl="se_com_default"><h3 class="t">
<a
   href = "http://www.baidu.com/link?url=2019eeFF" target="_blank">纪录片 &amp; 动画</a></h3><div class="c-abstract">第二个 <em>结果</em></div></div>
</div><div id="page"><strong><span class="pc">1</span></strong><a href="/s?wd=x&amp;pn=10"><span class="pc">2</span></a><a href="/s?wd=x&amp;pn=10" class="n">下一页&gt;</a></div></body></html>)"),
          "https://www.baidu.com/s?wd=x",
          {{"电影资源 百度网盘", "http://www.baidu.com/link?url=2019aaBBcc_dd", "2019年3月2日 - 分享的电影"},
           {"纪录片 & 动画", "http://www.baidu.com/link?url=2019eeFF", "第二个 结果"}},
          true};
}

// 2022: half the headings carry "data-mdurl", the rest only the engine's redirect.
LayoutPage So2022() {
  std::string body = Utf8(u8R"(<html><head><title>site:pan.baidu.com 电影 - 360搜索</title><style>.res-list{margin:0}</style></head><body><ul class="result">)");
  std::vector<LayoutRow> rows;
  for (int i = 1; i <= 10; ++i) {
    const std::string n = std::to_string(i);
    const bool md = i % 2 == 1;
    body += Utf8(i % 3 == 0 ? u8"<li class=\"res-list referer-news-flow\" data-i=\"" : u8"<li class=\"res-list\" data-i=\"") + n +
            "\"><h3 class=\"res-title \"><a href=\"https://www.so.com/link?m=b" + n + "AbC\" rel=\"noopener\"" +
            (md ? " data-mdurl=\"https://pan.baidu.com/s/1md" + n + "\"" : std::string()) +
            " target=\"_blank\">" + Utf8(u8"网盘<em>电影</em> ") + n + "</a></h3><p class=\"res-desc\">" +
            Utf8(u8"第 ") + n + Utf8(u8" 个摘要</p></li>\n");
    rows.push_back({"网盘电影 " + n, md ? "https://pan.baidu.com/s/1md" + n : "https://www.so.com/link?m=b" + n + "AbC",
                    "第 " + n + " 个摘要"});
  }
  body += Utf8(u8R"(</ul><div id="page"><a id="snext" href="/s?q=x&amp;pn=2">下一页&gt;</a></div></body></html>)");
  return {"360搜索", "360搜索 2022, data-mdurl on half", body, "https://www.so.com/s?q=x", rows, true};
}

// 2019: "data-url" instead of "data-mdurl", the snippet in span.res-list-summary.
LayoutPage So2019() {
  return {"360搜索", "360搜索 2019, data-url",
          Utf8(u8R"(<html><body><ul class="result"><li class="res-list" >
<h3 class="res-title"><a href="https://www.so.com/link?url=x1" data-url="https://pan.baidu.com/s/2019a" target="_blank">老<em>电影</em>合集</a></h3><div class="res-comm-con"><span class="res-list-summary">2019 年的 <em>摘要</em></span></div></li>
<li class="res-list" ><h3 class="res-title"><a href="https://www.so.com/link?url=x2" data-url='https://pan.baidu.com/s/2019b' target="_blank">第二部</a></h3></li>
</ul><div id="page"><a href="/s?q=x&amp;pn=2">2</a></div></body></html>)"),
          "https://www.so.com/s?q=x",
          {{"老电影合集", "https://pan.baidu.com/s/2019a", "2019 年的 摘要"}, {"第二部", "https://pan.baidu.com/s/2019b", ""}},
          false};
}

LayoutPage SoNothing() {
  return {"360搜索", "360搜索, nothing found",
          Utf8(u8R"(<html><body><div id="main"><p class="nums">找到相关结果约0个</p><div class="mohe-tips">换个搜索词试试</div></div></body></html>)"),
          "https://www.so.com/s?q=x", {}, false, PageVerdict::NoResults};
}

// 2026 on www.bing.com: "<h2 class="">" after another link, the redirect on www.
LayoutPage BingWww() {
  return {"必应", "必应 2026 on www",
          WithBingAddresses(Utf8(u8R"(<html><head><style>.sb_pagN{float:left}.sb_pagP{float:left}</style></head><body><ol id="b_results">
<li class="b_algo" data-id=""><div class="b_tpcn"><a class="tilk" href="https://www.bing.com/ck/a?!&amp;&amp;p=aa&amp;u=[[u:https://pan.baidu.com/s/1www]]&amp;ntb=1"><div class="tptt">pan.baidu.com</div></a></div><h2 class=""><a href="https://www.bing.com/ck/a?!&amp;&amp;p=aa&amp;u=[[u:https://pan.baidu.com/s/1www]]&amp;ntb=1" h="ID=SERP,5023.1">百度<strong>网盘</strong> 电影</a></h2><div class="b_caption"><p class="b_lineclamp2">网盘 <strong>摘要</strong></p></div></li>
<li class="b_pag"><nav><ul class="sb_pagF"><li><a class="sb_pagS" href="/search?q=x&amp;first=1">1</a></li></ul></nav></li>
</ol></body></html>)")),
          "https://www.bing.com/search?q=x",
          {{"百度网盘 电影", "https://pan.baidu.com/s/1www", "网盘 摘要"}},
          false};
}

// The style sheet names sb_pagN on every page, this one too: no next element.
LayoutPage BingNothing() {
  return {"必应", "必应, nothing found, sb_pagN only in the style sheet",
          Utf8(u8R"(<html><head><style>.sb_pagN,.sb_pagP{display:inline-block}.sb_pagN:hover{color:#fff}</style></head><body><ol id="b_results"><li class="b_no"><h1>没有与此相关的结果: <strong>site:pan.baidu.com 电影</strong></h1></li></ol></body></html>)"),
          "https://cn.bing.com/search?q=x", {}, false, PageVerdict::NoResults};
}

// 2020-2022: no data-url at all, the title in "h3.pt a" or "h3.vr-title a", the link a
// relative redirect; the engine's special cards are no results.
LayoutPage Sogou2022() {
  return {"搜狗", "搜狗 2022, no data-url",
          Utf8(u8R"(<html><body><div class="results">
<div class="rb"><h3 class="pt"><a name="dttl" target="_blank" href="/link?url=DSOYnZeCC_p2022a" id="uigs_0">百度网盘-<em><!--red_beg-->电影<!--red_end--></em>分享</a></h3><div class="ft" id="cacheresult_summary_0">网盘里的<em>电影</em></div></div>
<div class="vrwrap"><div class="special-wrap"><h3 class="vr-title"><a href="/link?url=special1">相关的<em>电影</em>百科</a></h3></div></div>
<div class="vrwrap"><h3 class="vr-title  "><a target="_blank" href="/link?url=DSOYnZeCC_p2022b">第二个<em>电影</em></a></h3><p class="str_info">来自 pan.baidu.com</p></div>
</div><div id="pagebar_container"><a id="sogou_next" href="?query=x&amp;page=2">下一页</a></div></body></html>)"),
          "https://www.sogou.com/web?query=x",
          {{"百度网盘-电影分享", "/link?url=DSOYnZeCC_p2022a", ""},
           {"第二个电影", "/link?url=DSOYnZeCC_p2022b", "来自 pan.baidu.com"}},
          true};
}

// 2026: no next link (the page scrolls on), the real address in a hidden div, and on
// a site: search a first card about the site without a result link.
LayoutPage Sogou2026() {
  return {"搜狗", "搜狗 2026, hidden data-url, no next link, a site card",
          Utf8(u8R"(<html><body><div class="results">
<div class="vrwrap" id="sogou_vr_site"><div class="site-card"><div class="site-name">百度网盘</div><p class="site-desc">pan.baidu.com 的站点信息</p></div></div>
<div class="vrwrap" id="sogou_vr_30000000_1"><h3 class="vr-title"><a href="/link?url=hidden2026a" target="_blank">2026 <em>电影</em></a></h3><div class="fz-mid">摘要一</div><div style="display:none" data-url="https://pan.baidu.com/s/1hid2026a"></div></div>
<div class="vrwrap" id="sogou_vr_30000000_2"><h3 class="vr-title"><a href="/link?url=hidden2026b" target="_blank">没有藏着的地址</a></h3></div>
</div></body></html>)"),
          "https://www.sogou.com/web?query=x&page=1",
          {{"2026 电影", "https://pan.baidu.com/s/1hid2026a", "摘要一"}, {"没有藏着的地址", "/link?url=hidden2026b", ""}},
          true};
}

// Human checks as each engine gives them.
std::vector<LayoutPage> Checks() {
  return {
      {"百度", "百度, a redirect to its captcha", "", "https://wappass.baidu.com/static/captcha/tuxing.html?ak=1&backurl=x",
       {}, false, PageVerdict::Blocked},
      {"百度", "百度, antiFlag in the answer", R"({"antiFlag":1,"message":"","feed":{"entry":[]}})",
       "https://www.baidu.com/s?tn=json", {}, false, PageVerdict::Blocked},
      {"百度", "百度, an answer without its list", R"({"feed":{},"antiFlag":0})", "https://www.baidu.com/s?tn=json", {},
       false, PageVerdict::NoResults},
      {"百度", "百度, an answer that is no JSON", "<html><body>x</body></html>", "https://www.baidu.com/s?tn=json", {}, false,
       PageVerdict::Mismatch},
      {"搜狗", "搜狗, a redirect to its antispider page", "<html><body>x</body></html>",
       "http://www.sogou.com/antispider/?from=%2Fweb%3Fquery%3Dx", {}, false, PageVerdict::Blocked},
      {"360搜索", "360搜索, its check page", EnginePageText("360搜索", EnginePageState::Blocked), "https://www.so.com/s?q=x",
       {}, false, PageVerdict::Blocked},
      {"必应", "必应, its check page", EnginePageText("必应", EnginePageState::Blocked), "https://cn.bing.com/search?q=x", {},
       false, PageVerdict::Blocked},
      {"百度（网页）", "百度（网页）, its check page", EnginePageText("百度（网页）", EnginePageState::Blocked),
       "https://www.baidu.com/s?wd=x", {}, false, PageVerdict::Blocked},
  };
}

}  // namespace

std::vector<LayoutPage> EngineLayoutPages() {
  std::vector<LayoutPage> pages{BaiduWithoutMu(), So2022(), So2019(), SoNothing(), BingWww(), BingNothing(),
                                Sogou2022(), Sogou2026()};
  for (LayoutPage& check : Checks()) pages.push_back(std::move(check));
  return pages;
}

}  // namespace testsupport
