// 蓝奏云: the share page itself, read without its HTML comments (the pages carry a
// commented-out password box). The password box is known by its element ids, not by
// "输入密码", which an uploader's description may hold. The anti-bot page a busy
// host serves computes its cookie in script: the check reads it as a human check.
#include "links/services/service_check_list.h"
#include "links/services/share_check_steps.h"

namespace links {

const std::string_view kLanzouCheckRules = R"([蓝奏云]
spacing_ms = 250
page.address = https://www.lanzout.com/{id}
page.header = Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8
page.header = Referer: https://www.lanzout.com/{id}
page.header = User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36
page.ratelimited = status=429
page.captcha = text=acw_sc__v2|text=var arg1=|text=<title>安全验证</title>
page.cancelled = text=文件取消分享了
page.expired = text=文件链接失效
page.notfound = text=文件不存在，或已删除|text=文件不存在，或者已被删除
page.code = text=id="pwdload"|text=id="passwddiv"
page.alive = text=class="fileinfo"|text=id="file"|text=id="infos"
page.name = between=<title>... - 蓝奏云</title>
page.message = between=<div class="off2">...</div>
)";

CheckVerdict CheckLanzouShare(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher) {
  CommentlessFetcher commentless(fetcher);
  std::string cookies;
  const StepResult page = RunStep(rules, "page", ShareVars(share), commentless, &cookies);
  return page.outcome == Outcome::NeedsCode ? ProtectedShare(page, share) : page.verdict;
}

}  // namespace links
