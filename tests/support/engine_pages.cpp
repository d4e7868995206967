#include "tests/support/engine_pages.h"

#include <array>

namespace testsupport {
namespace {

// The pages hold "{site}" and "{page}" where a row's title or link carries them, and
// "[[u:ADDRESS]]" ("[[u=:ADDRESS]]") where 必应 writes an address as "a1" and its
// base64url without (with) padding.

constexpr char8_t kBaiduResultsPage[] = u8R"page(<!DOCTYPE html>
<html class=""><head><meta http-equiv="Content-Type" content="text/html;charset=utf-8"><meta http-equiv="X-UA-Compatible" content="IE=edge,chrome=1"><meta content="always" name="referrer"><title>site:{site} 电影_百度搜索</title>
<style data-for="result" type="text/css" id="css_newi_result">body{color:#333;background:#fff;padding:6px 0 0;margin:0;position:relative}.c-container{width:538px;font-size:13px;line-height:1.54;word-wrap:break-word}</style>
<script>var bds={se:{},su:{urdata:[],urSendClick:function(){}},util:{},use:{},comm:{domain:"http://www.baidu.com",ubsurl:"https://sp1.baidu.com/5b11fzupBgM18t7jm9iCKT-xh_/v.gif",tn:"baidu",queryEnc:"site%3A{site}%20%E7%94%B5%E5%BD%B1",queryId:"b7a1e4c20008f3d2",inter:"",templateName:"baidu",sugHost:"https://sp1.baidu.com/5a1Fazu8AA54nxGko9WTAnF6hhy/su",qid:"b7a1e4c20008f3d2",sid:"39664_39781_39818",serverTime:"1735811123",loginUrl:"https://wappass.baidu.com/passport/?login&tpl=mn&u=https%3A%2F%2Fwww.baidu.com"}};</script>
</head><body class="">
<div id="wrapper" class="wrapper_new"><div id="head"><div class="head_wrapper"><form id="form" name="f" action="/s" class="fm"><input type="hidden" name="ie" value="utf-8"><span class="bg s_ipt_wr"><input id="kw" name="wd" class="s_ipt" value="site:{site} 电影" maxlength="255" autocomplete="off"></span></form></div></div>
<div id="container" class="container_l sam_newgrid"><div id="content_left">
<div class="result c-container xpath-log new-pmd" srcid="1599" id="1" tpl="se_com_default" mu="https://{site}/s/1aB{page}Xq8Lm?pwd=8k2m&amp;from=share" data-op="{'y':'FD7BFBF7'}" data-click="{'p1':1,'rsv_bdr':'0','fm':'as','rsv_stl':'0'}"><div class="c-container" data-click="{}"><h3 class="c-title t t tts-title"><a data-click="{'F':'778317EA','F1':'9D73F1E4','F2':'4CA6DD6B','T':'1735811123','y':'FDFEFFFB'}" href="http://www.baidu.com/link?url=Zk3xQ{page}aaA-b_cT9ePpQ" target="_blank"><em>电影</em>合集 2024 高清 &amp; 中字 第{page}页</a></h3><div class="c-row c-gap-top-small"><span class="content-right_8Zs40">分享者：小<em>电影</em>迷 · 文件 32 个 · 12.4GB</span></div><div class="c-row source_1Vdff"><a target="_blank" href="http://www.baidu.com/link?url=Zk3xQ{page}aaA-b_cT9ePpQ" class="siteLink_9TPP3"><span class="c-color-gray">{site}/s/1aB{page}Xq8Lm</span></a></div></div></div>
<div class="c-container" data-tuiguang="42" id="3001"><h3 class="t"><a data-is-main-url="true" href="http://www.baidu.com/baidu.php?url=a00000KKLLmmnn" target="_blank">推广：<em>电影</em>会员 首月 6 元</a></h3><div class="c-abstract">官方正版，海量<em>电影</em>随心看</div><span class="ec-tuiguang">广告</span></div>
<div class="result-op c-container xpath-log new-pmd" srcid="28608" id="2" tpl="yl_music_song" mu="https://baike.baidu.com/item/%E7%94%B5%E5%BD%B1/31689" data-op="{'y':'7FFF5F5A'}"><h3 class="c-title t"><a href="http://www.baidu.com/link?url=bk9" target="_blank"><em>电影</em>_百度百科</a></h3></div>
<script>(function(){var e=document.getElementById("2");if(e){e.setAttribute("data-log","1")}})();</script>
<div mu="https://{site}/s/1cD{page}Yr2Tw" id="3" class="result c-container new-pmd" tpl="se_com_default" data-click="{'p1':3}"><h3 class="t"><a href="http://www.baidu.com/link?url=Cd7{page}yy" target="_blank"><span class="tts-b-hl">[<em>电影</em>] 纪录片 &quot;地球脉动&quot; 4K</span>
      全集</a></h3><div class="c-abstract">来自 {site} 的分享，含 &lt;中英双字&gt; 版本</div></div>
<div class="c-container result" id="4" tpl="se_st_default" mu="https://{site}/share/link?shareid=5{page}01&amp;uk=90210" data-click="{'p1':4}"><h3 class="c-title t"><a href="http://www.baidu.com/link?url=Ef2{page}zz" data-click="{'F':'7A3'}" target="_blank">蓝光 &#x4E2D;&#25991;字幕 版&nbsp;({page}-4)</a></h3><div class="c-abstract c-color-text">共享时间：2024-11-03</div></div>
</div>
<div id="page"><div class="page-inner_2jZi2"><a href="/s?wd=site%3A{site}%20%E7%94%B5%E5%BD%B1&amp;pn=0&amp;ie=utf-8"><span class="pc">1</span></a><strong><span class="pc">2</span></strong><a href="/s?wd=site%3A{site}%20%E7%94%B5%E5%BD%B1&amp;pn=20&amp;ie=utf-8"><span class="pc">3</span></a><a class="n" href="/s?wd=site%3A{site}%20%E7%94%B5%E5%BD%B1&amp;pn=20&amp;ie=utf-8">下一页 &gt;</a></div></div>
<div id="foot"><span class="foot-inner">帮助 举报 用户反馈 企业推广</span></div>
</div></div></body></html>
)page";

constexpr char8_t kBaiduLastPagePage[] = u8R"page(<!DOCTYPE html>
<html><head><meta http-equiv="Content-Type" content="text/html;charset=utf-8"><title>site:{site} 电影_百度搜索</title>
<script>var bds={comm:{domain:"http://www.baidu.com",qid:"c81f0a7700013e9b",loginUrl:"https://wappass.baidu.com/passport/?login&tpl=mn"}};</script>
</head><body>
<div id="container" class="container_l"><div id="content_left">
<div class="result c-container new-pmd"
     id="{page}1" srcid="1599"
     tpl="se_com_default"
     mu="https://{site}/s/1Zz{page}Last01"
     data-click="{'p1':1}">
  <h3 class="c-title t t tts-title">
    <a href="http://www.baidu.com/link?url=Lp{page}a" target="_blank">
      老<em>电影</em> &#20462;复版 &amp; 1080P
    </a>
  </h3>
  <div class="c-abstract">最后一页的结果</div>
</div>
<div class="c-container" data-tuiguang="7"><h3 class="t"><a href="http://www.baidu.com/baidu.php?url=ad2">推广：网盘会员</a></h3></div>
<div class="result c-container new-pmd" id="{page}2" tpl="se_com_default" mu='https://{site}/s/1Zz{page}Last02'><h3 class="t"><a href="http://www.baidu.com/link?url=Lp{page}b" target="_blank">动画<em>电影</em>（国语）</a></h3></div>
</div>
<div id="page"><div class="page-inner_2jZi2"><a class="n" href="/s?wd=site%3A{site}%20%E7%94%B5%E5%BD%B1&amp;pn=0&amp;ie=utf-8">&lt; 上一页</a><a href="/s?wd=site%3A{site}%20%E7%94%B5%E5%BD%B1&amp;pn=0&amp;ie=utf-8"><span class="pc">1</span></a><strong><span class="pc">2</span></strong></div></div>
</div></body></html>
)page";

constexpr char8_t kBaiduNoResultsPage[] = u8R"page(<!DOCTYPE html>
<html><head><meta http-equiv="Content-Type" content="text/html;charset=utf-8"><title>site:{site} 电影_百度搜索</title>
<script>var bds={comm:{domain:"http://www.baidu.com",qid:"d0e5",loginUrl:"https://wappass.baidu.com/passport/?login&tpl=mn"}};</script>
</head><body>
<div id="container" class="container_l"><div id="content_left">
<div class="content_none"><div class="nors"><p>抱歉没有找到与<span style="font-family:宋体">“</span><em>site:{site} 电影</em><span style="font-family:宋体">”</span>相关的网页。</p><br><div class="tip_head">温馨提示：</div><ul><li>请检查您的输入是否正确</li><li>如网页未收录或者新站未收录，请<a href="http://www.baidu.com/search/url_submit.html">提交网址</a>给我们</li></ul></div></div>
</div></div>
<div id="rs"><div class="tt">相关搜索</div><table><tr><th><a href="/s?wd=%E7%94%B5%E5%BD%B1">电影</a></th></tr></table></div>
</body></html>
)page";

constexpr char8_t kBaiduBlockedPage[] = u8R"page(<!DOCTYPE html>
<html lang="zh-CN">
<head>
    <meta charset="utf-8">
    <title>百度安全验证</title>
    <meta http-equiv="Content-Type" content="text/html; charset=utf-8">
    <meta name="apple-mobile-web-app-capable" content="yes">
    <meta name="viewport" content="width=device-width, initial-scale=1, user-scalable=no, shrink-to-fit=no">
    <link rel="stylesheet" href="https://ppui-static-wap.cdn.bcebos.com/static/touch/css/api/mkdjump_aac6df1.css" />
</head>
<body>
    <div class="timeout hide-callback">
        <div class="timeout-img"></div>
        <div class="timeout-title">网络不给力，请稍后重试</div>
        <button type="button" class="timeout-button">返回首页</button>
    </div>
    <div class="timeout-feedback hide-callback">
        <div class="timeout-feedback-icon"></div>
        <p class="timeout-feedback-title">问题反馈</p>
    </div>
<script src="https://ppui-static-wap.cdn.bcebos.com/static/touch/js/mkdjump_v2_21d1ae1.js"></script>
</body>
</html>
)page";

// 百度's JSON answer: feed.entry[] (the list may end with an empty item), titles
// and abstracts with entities.
constexpr char8_t kBaiduJsonResultsPage[] = u8R"page({"feed":{"entry":[{"title":"电影合集 2024 高清 &amp; 中字 第{page}页","url":"https://{site}/s/1aB{page}Xq8Lm?pwd=8k2m&from=share","abs":"分享者：小电影迷 &middot; 文件 32 个","time":"1735811123","imgs":[]},{"title":"[电影] 纪录片 &quot;地球脉动&quot; 4K  全集","url":"https://{site}/s/1cD{page}Yr2Tw","abs":"来自 {site} 的分享，含 &lt;中英双字&gt; 版本","time":"1735811000"},{"title":"蓝光 中文字幕 版 ({page}-4)","url":"https://{site}/share/link?shareid=5{page}01&uk=90210","abs":"","time":""},{}],"resultnum":"约 43 个"},"antiFlag":0,"queryid":"b7a1e4c2"})page";

constexpr char8_t kBaiduJsonLastPagePage[] = u8R"page({"feed":{"entry":[{"title":"老电影 修复版 &amp; 1080P","url":"https://{site}/s/1Zz{page}Last01","abs":"最后一页的结果"},{"title":"动画电影（国语）","url":"https://{site}/s/1Zz{page}Last02"}]},"antiFlag":0})page";

constexpr char8_t kBaiduJsonNoResultsPage[] = u8R"page({"feed":{"entry":[],"resultnum":"0"},"antiFlag":0,"queryid":"d0e5"})page";

constexpr char8_t kBaiduJsonBlockedPage[] = u8R"page({"antiFlag":1,"message":"百度安全验证","feed":{"entry":[]}})page";

constexpr char8_t kSoResultsPage[] = u8R"page(<!DOCTYPE html>
<html><head><meta charset="utf-8"><meta name="referrer" content="always"><title>site:{site} 电影 - 360搜索</title>
<script>window.__INITIAL_STATE__={"query":"site:{site} 电影","pn":{page},"abv":"cd5e2"};</script>
<style>.res-list{margin-bottom:22px}.res-title{font-size:18px}</style>
</head><body>
<div id="container"><div id="main">
<div id="e_idea_pp"><ul><li class="e_idea_list"><h3><a href="https://e.so.com/search/eclk?p=ad{page}" target="_blank">专业网盘 <em>电影</em> 下载 - 官方推荐</a></h3><span class="e_tip">广告</span></li></ul></div>
<ul class="result">
<li class="res-list" data-lazyload="1" data-pos="1">
  <h3 class="res-title "><a href="https://www.so.com/link?m=ewAb{page}Cq1" rel="noopener" data-mdurl="https://{site}/s/1Qh{page}aZ?from=so&amp;t=1" data-res='{"pos":1,"type":"title","ext":"a>b"}' target="_blank" data-md-b="title"><em>电影</em>原声大碟 &amp; 无损 第{page}页</a></h3>
  <div class="res-rich so-rich-sitelink clearfix"><p class="res-desc">分享的<em>电影</em>资源，共 8 个文件</p></div>
  <p class="res-linkinfo"><cite>{site}/s/1Qh{page}aZ</cite></p>
</li>
<li class="res-list" data-lazyload="1" data-pos="2"><div class="mh-video-box"><div class="mh-title"><a href="https://www.so.com/link?m=video{page}" target="_blank">相关<em>电影</em>视频</a></div><div class="mh-video-list">…</div></div></li>
<script type="text/javascript">(function(){var d=document;var l=d.querySelectorAll(".res-list");for(var i=0;i<l.length;i++){l[i].setAttribute("data-seen","1")}})();</script>
<li data-pos="3" class="clearfix res-list" data-lazyload="1">
  <h3 class="res-title">
    <a target="_blank" data-mdurl="https://{site}/s/1Rk{page}bY" href="https://www.so.com/link?m=fR{page}x">
      <span class="hl">经典</span> <em>电影</em> &lt;导演剪辑版&gt;
    </a>
  </h3>
  <p class="res-desc">{site} 上的文件</p>
</li>
</ul>
<div id="page"><a href="/s?q=site%3A{site}%20%E7%94%B5%E5%BD%B1&amp;pn=1">1</a><strong>{page}</strong><a href="/s?q=site%3A{site}%20%E7%94%B5%E5%BD%B1&amp;pn=3">3</a><a id="snext" href="/s?q=site%3A{site}%20%E7%94%B5%E5%BD%B1&amp;pn=3">下一页&gt;</a></div>
</div></div></body></html>
)page";

constexpr char8_t kSoLastPagePage[] = u8R"page(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>site:{site} 电影 - 360搜索</title></head><body>
<div id="container"><div id="main"><ul class="result">
<li class="res-list" data-lazyload="1"><h3 class="res-title "><a href="https://www.so.com/link?m=zz{page}" rel="noopener" data-mdurl="https://{site}/s/1Last{page}so" target="_blank">最后的<em>电影</em>清单</a></h3><p class="res-desc">最后一页</p></li>
</ul>
<div id="page"><a id="sprev" href="/s?q=site%3A{site}%20%E7%94%B5%E5%BD%B1&amp;pn=1">&lt;上一页</a><a href="/s?q=site%3A{site}%20%E7%94%B5%E5%BD%B1&amp;pn=1">1</a><strong>{page}</strong></div>
</div></div></body></html>
)page";

constexpr char8_t kSoNoResultsPage[] = u8R"page(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>site:{site} 电影 - 360搜索</title></head><body>
<div id="container"><div id="main">
<div id="no-result"><p class="tip">抱歉，未找到和“<em>site:{site} 电影</em>”相关的网页</p><p class="suggest">建议您：检查输入的文字是否有误；换用其他关键词。</p></div>
</div></div></body></html>
)page";

constexpr char8_t kSoBlockedPage[] = u8R"page(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>360搜索-安全验证</title>
<meta name="viewport" content="width=device-width,initial-scale=1">
<link rel="stylesheet" href="https://s.ssl.qhres2.com/static/verify/verify.css">
</head>
<body>
<div class="verify-wrap">
  <p class="verify-tip">系统检测到您的网络中存在异常访问请求，请完成下方验证后继续使用。</p>
  <div id="verify-slider" data-ticket="t{page}"></div>
</div>
<script src="https://s.ssl.qhres2.com/static/verify/slider.js"></script>
</body>
</html>
)page";

constexpr char8_t kBingResultsPage[] = u8R"page(<!DOCTYPE html><html dir="ltr" lang="zh"><head><meta content="text/html; charset=utf-8" http-equiv="content-type"/><title>site:{site} 电影 - 搜索</title>
<script type="text/javascript">//<![CDATA[
_G={Region:"CN",Lang:"zh-CN",ST:(typeof si_ST!=='undefined'?si_ST:new Date),Mkt:"zh-CN",IG:"A1B2C3D4E5F6",EventID:"e{page}",V:"web",P:"SERP",DA:"HKGE01",SUIH:"x",adc:"b_ad"};//]]></script>
</head><body class="b_respl"><header id="b_header" role="banner"><form action="/search" id="sb_form" class=" hassbi"><input class="b_searchbox" id="sb_form_q" name="q" type="search" value="site:{site} 电影"/></form></header>
<main aria-label="搜索结果"><ol id="b_results" class="">
<li class="b_ad b_adTop"><ul><li><div class="sb_add sb_adTA"><h2 class=""><a href="https://cn.bing.com/aclick?ld=e8ad{page}&amp;u=aHR0cHM6Ly9hZHMuZXhhbXBsZS5jb20v" target="_blank">网盘<strong>电影</strong>会员 - 广告</a></h2></div></li></ul></li>
<li class="b_algo" data-tag="" data-partnertag="" data-id="" data-bm="6"><div class="b_tpcn"><a class="tilk" aria-label="{site}" href="https://cn.bing.com/ck/a?!&amp;&amp;p=8c1f0e2a{page}JmltdHM9&amp;ptn=3&amp;ver=2&amp;hsh=4&amp;fclid=1a2b3c4d&amp;u=[[u:https://{site}/s/1Bg{page}Xa?pwd=abcd]]&amp;ntb=1" h="ID=SERP,5097.1"><div class="tpic"><div class="wr_fav" data-priority="2"><img src="data:image/png;base64,iVBORw0KGgo=" height="16" width="16" alt="全球 Web 图标"/></div></div><div class="tptxt"><div class="tptt">{site}</div><div class="tpmeta"><div class="b_attribution" u="0|5060|4843|z{page}"><cite>https://{site}/s/1Bg{page}Xa</cite></div></div></div></a></div><h2 class=""><a target="_blank" href="https://cn.bing.com/ck/a?!&amp;&amp;p=8c1f0e2a{page}JmltdHM9&amp;ptn=3&amp;ver=2&amp;hsh=4&amp;fclid=1a2b3c4d&amp;u=[[u:https://{site}/s/1Bg{page}Xa?pwd=abcd]]&amp;ntb=1" h="ID=SERP,5112.1"><strong>电影</strong>合集 | 百度网盘 第{page}页</a></h2><div class="b_caption" role="contentinfo"><p class="b_lineclamp2"><span class="news_dt">2024-10-2</span>&ensp;&#0183; 分享的<strong>电影</strong>文件</p></div></li>
<li class="b_algo" data-bm="7"><div class="b_tpcn"><a class="tilk" href="https://cn.bing.com/ck/a?!&amp;&amp;p=77{page}&amp;u=[[u=:https://{site}/s/1Ch{page}Yb]]&amp;ntb=1" h="ID=SERP,5120.1"><div class="tptt">{site}</div></a></div><h2><a h="ID=SERP,5131.1" target="_blank" href="https://cn.bing.com/ck/a?!&amp;&amp;p=77{page}&amp;u=[[u=:https://{site}/s/1Ch{page}Yb]]&amp;ntb=1">
        <strong>电影</strong>&nbsp;-&nbsp;高清&amp;超清 (续)</a></h2><div class="b_caption"><p>共 3 个文件</p></div></li>
<li class="b_ans b_mop"><div class="b_rs"><h2>相关搜索</h2><ul class="b_vList"><li><a href="/search?q=%E7%94%B5%E5%BD%B1+%E4%B8%8B%E8%BD%BD">电影 下载</a></li></ul></div></li>
<li class="b_algo b_vtl_deeplinks" data-bm="8"><h2><a target="_blank" href="https://{site}/s/1Dd{page}Zc" h="ID=SERP,5140.1">直链的<strong>电影</strong>页面</a></h2></li>
<li class="b_pag"><nav role="navigation" aria-label="更多结果"><ul class="sb_pagF"><li><a class="sb_pagP sb_pagP_bp b_widePag sb_bp " title="上一页" href="/search?q=site%3a{site}+%e7%94%b5%e5%bd%b1&amp;first=1&amp;FORM=PERE"></a></li><li><a class="sb_pagS sb_pagS_bp b_widePag sb_bp" href="/search?q=site%3a{site}&amp;first=11" aria-label="第 2 页">2</a></li><li><a class="sb_pagN sb_pagN_bp b_widePag sb_bp " title="下一页" href="/search?q=site%3a{site}+%e7%94%b5%e5%bd%b1&amp;first=21&amp;FORM=PORE"><div class="sw_next">下一页</div></a></li></ul></nav></li>
</ol></main></body></html>
)page";

constexpr char8_t kBingLastPagePage[] = u8R"page(<!DOCTYPE html><html dir="ltr" lang="zh"><head><meta content="text/html; charset=utf-8" http-equiv="content-type"/><title>site:{site} 电影 - 搜索</title></head><body class="b_respl">
<main aria-label="搜索结果"><ol id="b_results" class="">
<li class="b_algo" data-bm="6"><h2><a target="_blank" href="https://cn.bing.com/ck/a?!&amp;&amp;p=ee{page}&amp;ptn=3&amp;u=[[u:https://{site}/s/1Ee{page}末页]]&amp;ntb=1" h="ID=SERP,5097.1">末页<strong>电影</strong></a></h2><div class="b_caption"><p>最后一个结果</p></div></li>
<li class="b_pag"><nav role="navigation" aria-label="更多结果"><ul class="sb_pagF"><li><a class="sb_pagP sb_pagP_bp b_widePag sb_bp " title="上一页" href="/search?q=site%3a{site}&amp;first=1"></a></li><li><a class="sb_pagS sb_pagS_bp b_widePag sb_bp" href="/search?q=site%3a{site}&amp;first=11">2</a></li></ul></nav></li>
</ol></main></body></html>
)page";

constexpr char8_t kBingNoResultsPage[] = u8R"page(<!DOCTYPE html><html dir="ltr" lang="zh"><head><meta content="text/html; charset=utf-8" http-equiv="content-type"/><title>site:{site} 电影 - 搜索</title></head><body class="b_respl">
<main aria-label="搜索结果"><ol id="b_results" class="">
<li class="b_no"><h1>没有与此相关的结果: <strong>site:{site} 电影</strong></h1><ul><li><span>检查你的拼写或尝试不同的关键字</span></li></ul></li>
</ol></main></body></html>
)page";

constexpr char8_t kBingBlockedPage[] = u8R"page(<!DOCTYPE html><html dir="ltr" lang="zh"><head><meta content="text/html; charset=utf-8" http-equiv="content-type"/><title>site:{site} 电影 - 搜索</title></head><body>
<div id="b_content"><main aria-label="搜索结果"><ol id="b_results" class="">
<li class="b_ans"><div id="b_captcha" class="b_captcha"><div class="captcha_header"><h2>最后一步</h2><p>请解决以下难题，以继续操作</p></div><div id="turnstile-widget" data-sitekey="0x4AAAA{page}"></div></div></li>
</ol></main></div></body></html>
)page";

constexpr char8_t kSogouResultsPage[] = u8R"page(<!DOCTYPE html>
<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"><title>site:{site} 电影 - 搜狗搜索</title>
<script>var uigs_para={"uigs_productid":"webapp","type":"web","query":"site%3A{site}+%E7%94%B5%E5%BD%B1","page":{page}};</script>
</head><body>
<div id="wrapper" class="wrapper"><div id="main" class="main"><div class="results" id="results">
<div class="vrwrap" id="sogou_vr_30000000_0" data-vr="30000000">
  <div class="citeurl "><span>{site}</span><span class="cite-date">&nbsp;-&nbsp;2024-9-8</span></div>
  <h3 class="vr-title"><a target="_blank" id="sogou_vr_30000000_title_0" cacheStrategy="qcr:-1" href="/link?url=hedJjaC291OB0PrGj_c3jMc{page}a">高清<em><!--red_beg-->电影<!--red_end--></em>打包 第{page}页</a></h3>
  <div class="fz-mid space-txt"><p class="star-wiki">文件夹：<em><!--red_beg-->电影<!--red_end--></em> 2024</p></div>
  <div class="r-sech click-better-sugg" data-url="https://{site}/s/1Sg{page}aQ?pwd=x1y2&amp;_at_=1" data-sugg='{"t":1,"q":"a>b"}' data-query="电影"></div>
</div>
<div class="vrwrap" id="sogou_vr_11002501_1" data-vr="11002501"><div class="special-wrap"><h3 class="vr-title"><a href="/link?url=card{page}">更多<em>电影</em>资讯</a></h3><div class="vr-card-body">…</div></div></div>
<div class="biz_sponsor"><div class="vrwrap-ad" id="sponsor_1"><h3><a href="https://www.sogou.com/bill_cpc?v=1&amp;p=ad{page}">推广：<em>电影</em>会员</a></h3></div></div>
<div id="sogou_vr_30000000_2" class="rb vrwrap" data-vr="30000000">
  <h3 class="vr-title">
    <a target="_blank" href="/link?url=hedJjaC291Qq{page}b">
      <span>纪录</span><em><!--red_beg-->电影<!--red_end--></em>
      「自然」系列 &amp; 花絮
    </a>
  </h3>
  <div class="text-layout"><p class="str_info">来自 {site}</p></div>
  <div class="r-sech" data-url='https://{site}/s/1Th{page}bR'></div>
</div>
<script>(function(){var n=document.getElementsByClassName("vrwrap");for(var i=0;i<n.length;i++){n[i].setAttribute("data-exp","1")}})();</script>
</div>
<div id="pagebar_container" class="p"><a href="?query=site%3A{site}+%E7%94%B5%E5%BD%B1&amp;page=1&amp;ie=utf8" id="sogou_page_1">1</a><span>{page}</span><a href="?query=site%3A{site}+%E7%94%B5%E5%BD%B1&amp;page=3&amp;ie=utf8" id="sogou_next" class="np">下一页</a></div>
</div></div></body></html>
)page";

constexpr char8_t kSogouLastPagePage[] = u8R"page(<!DOCTYPE html>
<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"><title>site:{site} 电影 - 搜狗搜索</title></head><body>
<div id="wrapper" class="wrapper"><div id="main" class="main"><div class="results" id="results">
<div class="vrwrap" id="sogou_vr_30000000_0"><h3 class="vr-title"><a target="_blank" href="/link?url=last{page}">末页的<em><!--red_beg-->电影<!--red_end--></em></a></h3><div class="r-sech" data-url="https://{site}/s/1Ls{page}sg"></div></div>
</div>
<div id="pagebar_container" class="p"><a href="?query=site%3A{site}&amp;page=1&amp;ie=utf8" id="sogou_prev" class="np">上一页</a><a href="?query=site%3A{site}&amp;page=1&amp;ie=utf8">1</a><span>{page}</span></div>
</div></div></body></html>
)page";

constexpr char8_t kSogouNoResultsPage[] = u8R"page(<!DOCTYPE html>
<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"><title>site:{site} 电影 - 搜狗搜索</title></head><body>
<div id="wrapper" class="wrapper"><div id="main" class="main">
<div class="no-result"><p>抱歉，没有找到与“<em>site:{site} 电影</em>”相关的网页。</p><p>建议您：</p><ul><li>检查输入是否正确</li><li>简化查询词或尝试其他相关词</li></ul></div>
</div></div></body></html>
)page";

constexpr char8_t kSogouBlockedPage[] = u8R"page(<!DOCTYPE html>
<html><head><meta http-equiv="Content-Type" content="text/html; charset=utf-8"><title>搜狗搜索</title></head><body>
<div class="content-box"><p class="p1">用户您好，我们的系统检测到您网络中存在异常访问请求。</p>
<p class="p2">此验证码用于确认这些请求是您的正常行为而不是自动程序发出的，需要您协助验证。</p>
<form name="authform" method="POST" id="seccodeForm" action="/"><p class="p3"><label for="seccodeInput">请输入验证码以便正常访问：</label></p><input type="text" name="c" value="" id="seccodeInput"><img id="seccodeImage" src="util/seccode.php?tc={page}" width="100" height="40" alt="请输入图中的验证码"></form></div>
</body></html>
)page";

struct EnginePages {
  const char* nameGbk;
  std::array<const char8_t*, 4> pages;  // by EnginePageState
  std::array<std::vector<EnginePageRow>, 2> rows;  // of Results and LastPage
};

// The rows as a reader of the engine's built-in profile takes them: titles without
// their tags, entities decoded and white space folded; links the real addresses.
const std::vector<EnginePages>& AllEnginePages() {
  static const std::vector<EnginePages> all{
      {"百度",
       {kBaiduJsonResultsPage, kBaiduJsonLastPagePage, kBaiduJsonNoResultsPage, kBaiduJsonBlockedPage},
       {{{{"电影合集 2024 高清 & 中字 第{page}页", "https://{site}/s/1aB{page}Xq8Lm?pwd=8k2m&from=share"},
          {"[电影] 纪录片 \"地球脉动\" 4K 全集", "https://{site}/s/1cD{page}Yr2Tw"},
          {"蓝光 中文字幕 版 ({page}-4)", "https://{site}/share/link?shareid=5{page}01&uk=90210"}},
         {{"老电影 修复版 & 1080P", "https://{site}/s/1Zz{page}Last01"},
          {"动画电影（国语）", "https://{site}/s/1Zz{page}Last02"}}}}},
      {"百度（网页）",
       {kBaiduResultsPage, kBaiduLastPagePage, kBaiduNoResultsPage, kBaiduBlockedPage},
       {{{{"电影合集 2024 高清 & 中字 第{page}页", "https://{site}/s/1aB{page}Xq8Lm?pwd=8k2m&from=share"},
          {"[电影] 纪录片 \"地球脉动\" 4K 全集", "https://{site}/s/1cD{page}Yr2Tw"},
          {"蓝光 中文字幕 版 ({page}-4)", "https://{site}/share/link?shareid=5{page}01&uk=90210"}},
         {{"老电影 修复版 & 1080P", "https://{site}/s/1Zz{page}Last01"},
          {"动画电影（国语）", "https://{site}/s/1Zz{page}Last02"}}}}},
      {"360搜索",
       {kSoResultsPage, kSoLastPagePage, kSoNoResultsPage, kSoBlockedPage},
       {{{{"电影原声大碟 & 无损 第{page}页", "https://{site}/s/1Qh{page}aZ?from=so&t=1"},
          {"经典 电影 <导演剪辑版>", "https://{site}/s/1Rk{page}bY"}},
         {{"最后的电影清单", "https://{site}/s/1Last{page}so"}}}}},
      {"必应",
       {kBingResultsPage, kBingLastPagePage, kBingNoResultsPage, kBingBlockedPage},
       {{{{"电影合集 | 百度网盘 第{page}页", "https://{site}/s/1Bg{page}Xa?pwd=abcd"},
          {"电影 - 高清&超清 (续)", "https://{site}/s/1Ch{page}Yb"},
          {"直链的电影页面", "https://{site}/s/1Dd{page}Zc"}},
         {{"末页电影", "https://{site}/s/1Ee{page}末页"}}}}},
      {"搜狗",
       {kSogouResultsPage, kSogouLastPagePage, kSogouNoResultsPage, kSogouBlockedPage},
       {{{{"高清电影打包 第{page}页", "https://{site}/s/1Sg{page}aQ?pwd=x1y2&_at_=1"},
          {"纪录电影 「自然」系列 & 花絮", "https://{site}/s/1Th{page}bR"}},
         {{"末页的电影", "https://{site}/s/1Ls{page}sg"}}}}},
  };
  return all;
}

const EnginePages* PagesOf(std::string_view engineNameGbk) {
  for (const EnginePages& pages : AllEnginePages()) {
    if (engineNameGbk == pages.nameGbk) return &pages;
  }
  return nullptr;
}

std::string ReplaceEvery(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string Base64Url(std::string_view bytes, bool padded) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (const char ch : bytes) {
    buffer = (buffer << 8) | static_cast<unsigned char>(ch);
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kDigits[(buffer >> bits) & 0x3F];
    }
  }
  if (bits > 0) out += kDigits[(buffer << (6 - bits)) & 0x3F];
  while (padded && out.size() % 4 != 0) out += '=';
  return out;
}

}  // namespace

// Every "[[u:...]]" and "[[u=:...]]" replaced by its encoding.
std::string WithBingAddresses(std::string text) {
  for (size_t at = text.find("[[u"); at != std::string::npos; at = text.find("[[u", at)) {
    const bool padded = text.compare(at, 5, "[[u=:") == 0;
    const size_t start = at + (padded ? 5 : 4);
    const size_t end = text.find("]]", start);
    if (end == std::string::npos) break;
    const std::string encoded = "a1" + Base64Url(std::string_view(text).substr(start, end - start), padded);
    text.replace(at, end + 2 - at, encoded);
    at += encoded.size();
  }
  return text;
}

namespace {

std::string Filled(std::string text, std::string_view site, int page) {
  return ReplaceEvery(ReplaceEvery(std::move(text), "{site}", site), "{page}", std::to_string(page));
}

}  // namespace

std::vector<std::string> EnginePageNames() {
  std::vector<std::string> names;
  for (const EnginePages& pages : AllEnginePages()) names.emplace_back(pages.nameGbk);
  return names;
}

std::string EnginePageText(std::string_view engineNameGbk, EnginePageState state, std::string_view site, int page) {
  const EnginePages* pages = PagesOf(engineNameGbk);
  if (!pages) return {};
  const std::string text = reinterpret_cast<const char*>(pages->pages[static_cast<size_t>(state)]);
  return WithBingAddresses(Filled(text, site, page));
}

std::vector<EnginePageRow> EnginePageRows(std::string_view engineNameGbk, EnginePageState state,
                                          std::string_view site, int page) {
  const EnginePages* pages = PagesOf(engineNameGbk);
  if (!pages || (state != EnginePageState::Results && state != EnginePageState::LastPage)) return {};
  std::vector<EnginePageRow> rows = pages->rows[state == EnginePageState::Results ? 0 : 1];
  for (EnginePageRow& row : rows) {
    row.title = Filled(row.title, site, page);
    row.link = Filled(row.link, site, page);
  }
  return rows;
}

}  // namespace testsupport
