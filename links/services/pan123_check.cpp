// 123网盘: the share's information (name, whether it has a code), then its file list,
// asked with the code: the list tests the code and tells an empty share.
#include "links/services/service_check_list.h"
#include "links/services/share_check_steps.h"

namespace links {

const std::string_view k123CheckRules = R"([123网盘]
spacing_ms = 250
info.address = https://www.123pan.com/api/share/info?shareKey={id}
info.header = Origin: https://www.123pan.com
info.header = Referer: https://www.123pan.com/s/{id}
info.header = User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36
info.ratelimited = status=429
info.captcha = text=acw_sc__v2|text=<title>安全验证</title>|text=id="nc_1_wrapper"
info.notfound = text=分享页面不存在
info.code = json:code=0&json:data.HasPwd=true
info.next = json:code=0&json:data
info.name = json:data.ShareName
info.message = json:message
list.address = https://api.123278.com/b/api/share/get?limit=100&next=1&orderBy=share_id&orderDirection=desc&shareKey={id}&SharePwd={code}&ParentFileId=0&Page=1
list.header = App-Version: 55
list.header = platform: android
list.header = LoginUuid: {random}
list.header = Origin: https://www.123pan.com
list.header = Referer: https://www.123pan.com/s/{id}
list.ratelimited = status=429
list.captcha = text=acw_sc__v2|text=<title>安全验证</title>|text=id="nc_1_wrapper"
list.notfound = text=分享页面不存在
list.empty = json:code=0&json:data.InfoList=[]
list.code = !json:code=0&text=提取码
list.alive = json:code=0&json:data.InfoList.0
list.message = json:message
)";

CheckVerdict Check123Share(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher) {
  const Vars vars = ShareVars(share);
  std::string cookies;
  const StepResult info = RunStep(rules, "info", vars, fetcher, &cookies);
  const bool codeToTest = info.outcome == Outcome::NeedsCode && !share.code.empty();
  if (info.outcome != Outcome::Next && !codeToTest) return info.verdict;
  const StepResult list = RunStep(rules, "list", vars, fetcher, &cookies);
  return WithShareName(list.verdict, info.verdict.shareName);
}

}  // namespace links
