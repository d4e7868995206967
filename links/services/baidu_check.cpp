// 百度网盘: with a code, verify it first (its randsk is the BDCLND cookie the list
// wants), then list the share; only when the list's errno says nothing known, the
// share page's own words tell how the share died. Redirects are read, not followed:
// one to passport.baidu.com is the human check. Baidu asks for a captcha after a
// few quick visits to one link, hence the long spacing.
#include "links/services/service_check_list.h"
#include "links/services/share_check_steps.h"

namespace links {

const std::string_view kBaiduCheckRules = R"([百度网盘]
spacing_ms = 1500
verify.address = https://pan.baidu.com/share/verify?surl={shorturl}&pwd={code}&t={time}&channel=chunlei&web=1&app_id=250528&clienttype=0
verify.method = POST
verify.body = pwd={code}&vcode=&vcode_str=
verify.header = Content-Type: application/x-www-form-urlencoded
verify.header = X-Requested-With: XMLHttpRequest
verify.header = Origin: https://pan.baidu.com
verify.header = Referer: https://pan.baidu.com/s/{id}?pwd={code}
verify.header = User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36
verify.ratelimited = json:errno=-62
verify.captcha = location=passport.baidu.com|location=wappass.baidu.com|text=<title>百度安全验证</title>|text=<title>安全验证</title>|text=acw_sc__v2
verify.code = json:errno=-9|json:errno=-12
verify.next = json:errno=0&json:randsk
verify.message = json:err_msg|json:errmsg
list.address = https://pan.baidu.com/share/list?web=5&app_id=250528&desc=1&showempty=0&page=1&num=20&order=time&shorturl={shorturl}&root=1&view_mode=1&channel=chunlei&web=1&clienttype=0
list.header = Accept: application/json, text/plain, */*
list.header = Referer: https://pan.baidu.com/s/{id}
list.header = User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36
list.ratelimited = json:errno=-62
list.captcha = location=passport.baidu.com|location=wappass.baidu.com|text=<title>百度安全验证</title>|text=<title>安全验证</title>|text=acw_sc__v2
list.expired = json:errno=-8
list.notfound = json:errno=105
list.code = json:errno=-12|json:errno=-9
list.alive = json:errno=0&json:title|json:errno=0&json:list.0
list.next = json:errno
list.name = json:title
list.message = json:errmsg|json:err_msg|json:show_msg
page.address = https://pan.baidu.com/s/{id}
page.header = Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8
page.header = Upgrade-Insecure-Requests: 1
page.header = User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36
page.captcha = location=passport.baidu.com|location=wappass.baidu.com|text=<title>百度安全验证</title>|text=<title>安全验证</title>|text=acw_sc__v2
page.cancelled = text=分享的文件已经被取消了
page.expired = text=该分享文件已过期
page.violating = text=涉及侵权、色情、反动、低俗
page.notfound = text=分享的文件已经被删除了|text=链接错误没找到文件|location=/error/404.html
page.code = text=输入提取
page.alive = text=过期时间：
page.message = between=id="share_nofound_des">...</div>
)";

namespace {

// A randsk goes into the Cookie header as it came: one with a byte a cookie value
// cannot hold (a line break, a ";") would add to the request, so it is not used.
bool CookieSafe(std::string_view value) {
  for (const char ch : value) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte <= 0x20 || byte >= 0x7F || ch == ';' || ch == ',' || ch == '"' || ch == '\\') return false;
  }
  return !value.empty();
}

}  // namespace

CheckVerdict CheckBaiduShare(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher) {
  Vars vars = ShareVars(share);
  // The API's short url is the link's surl without its leading "1".
  const std::string& id = vars["id"];
  vars["shorturl"] = id.starts_with('1') ? id.substr(1) : id;
  std::string cookies;
  if (!share.code.empty()) {
    const StepResult verify = RunStep(rules, "verify", vars, fetcher, &cookies);
    if (verify.outcome != Outcome::Next) return verify.verdict;
    const std::string randsk = JsonValueAt(verify.answer.body, "randsk");
    if (cookies.find("BDCLND=") == std::string::npos && CookieSafe(randsk))
      cookies += (cookies.empty() ? "BDCLND=" : "; BDCLND=") + randsk;
  }
  StepResult list = RunStep(rules, "list", vars, fetcher, &cookies);
  if (list.outcome != Outcome::Next) {
    // The list's title is the share's root path: "/name".
    if (list.verdict.shareName.starts_with('/')) list.verdict.shareName.erase(0, 1);
    return list.verdict;
  }
  return RunStep(rules, "page", vars, fetcher, &cookies).verdict;
}

}  // namespace links
