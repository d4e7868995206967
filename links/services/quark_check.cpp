// 夸克网盘: a token for the share (which also tests its code), then the detail: the
// token alone calls some dead shares alive, and only the file list tells an empty or
// partly violating share.
#include "links/services/service_check_list.h"
#include "links/services/share_check_steps.h"

namespace links {

const std::string_view kQuarkCheckRules = R"([夸克网盘]
spacing_ms = 250
token.address = https://drive-h.quark.cn/1/clouddrive/share/sharepage/token?pr=ucpro&fr=pc
token.method = POST
token.body = {"pwd_id":"{id}","passcode":"{code}","support_visit_limit_private_share":true}
token.header = Content-Type: application/json
token.header = Origin: https://pan.quark.cn
token.header = Referer: https://pan.quark.cn/
token.ratelimited = status=429
token.captcha = text=acw_sc__v2|text=<title>安全验证</title>|text=id="nc_1_wrapper"
token.cancelled = json:code=41012
token.expired = json:code=41019
token.violating = json:code=41005|json:code=41010
token.notfound = json:code=41004|json:code=41006|json:code=41009|json:code=41011|json:code=41024|json:code=41025|json:code=41029|json:code=41030|json:code=41031
token.code = json:code=41007|json:code=41008|json:code=41021
token.next = json:code=0&json:data.stoken
token.name = json:data.title
token.message = json:message
detail.address = https://drive-pc.quark.cn/1/clouddrive/share/sharepage/detail?pwd_id={id}&stoken={stoken}&ver=2&pr=ucpro&fr=pc&_page=1&_size=50
detail.header = Origin: https://pan.quark.cn
detail.header = Referer: https://pan.quark.cn/
detail.ratelimited = status=429
detail.captcha = text=acw_sc__v2|text=<title>安全验证</title>|text=id="nc_1_wrapper"
detail.expired = json:code=0&json:data.is_expire=true
detail.violating = json:code=0&json:data.share.status=3&json:data.share.partial_violation=true
detail.empty = json:code=0&json:data.share.status=1&json:data.list=[]
detail.alive = json:code=0&json:data.share.status=1&json:data.list.0|json:code=0&json:data.share.status=3&json:data.share.partial_violation=false&json:data.list.0
detail.name = json:data.share.title
detail.message = json:message
)";

CheckVerdict CheckQuarkShare(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher) {
  Vars vars = ShareVars(share);
  std::string cookies;
  const StepResult token = RunStep(rules, "token", vars, fetcher, &cookies);
  if (token.outcome != Outcome::Next) return token.verdict;
  vars["stoken"] = AddressEncoded(JsonValueAt(token.answer.body, "data.stoken"));
  const StepResult detail = RunStep(rules, "detail", vars, fetcher, &cookies);
  return WithShareName(detail.verdict, token.verdict.shareName);
}

}  // namespace links
