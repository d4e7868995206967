// 阿里云盘: one anonymous call tells a share's state and name; 429 or a flow-control
// answer is a burst, not a dead share. The call neither takes nor tests a code.
#include "links/services/service_check_list.h"
#include "links/services/share_check_steps.h"

namespace links {

const std::string_view kAliyunCheckRules = R"([阿里云盘]
spacing_ms = 250
share.address = https://api.aliyundrive.com/adrive/v3/share_link/get_share_by_anonymous?share_id={id}
share.method = POST
share.body = {"share_id":"{id}"}
share.header = Content-Type: application/json
share.header = Origin: https://www.alipan.com
share.header = Referer: https://www.alipan.com/
share.header = x-canary: client=web,app=share,version=v2.3.1
share.ratelimited = status=429|json:code=TooManyRequests|json:code=ParamFlowException
share.captcha = text=acw_sc__v2|text=<title>安全验证</title>|text=id="nc_1_wrapper"
share.cancelled = json:code=ShareLink.Cancelled
share.expired = json:code=ShareLink.Expired
share.violating = json:code=ShareLink.Forbidden
share.notfound = json:code=NotFound.ShareLink
share.empty = json:has_pwd=false&json:file_count=0|json:has_pwd=false&json:share_name&json:file_infos=[]
share.code = json:has_pwd=true
share.alive = json:share_name|json:share_title|json:display_name
share.name = json:share_name|json:share_title|json:display_name
share.message = json:message|json:code
)";

CheckVerdict CheckAliyunShare(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher) {
  std::string cookies;
  const StepResult step = RunStep(rules, "share", ShareVars(share), fetcher, &cookies);
  return step.outcome == Outcome::NeedsCode ? ProtectedShare(step, share) : step.verdict;
}

}  // namespace links
