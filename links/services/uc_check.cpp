// UC网盘: the detail call of the Quark family answers with the code tested and the
// files listed. Its error codes are the family's (the same numbers as Quark's).
#include "links/services/service_check_list.h"
#include "links/services/share_check_steps.h"

namespace links {

const std::string_view kUcCheckRules = R"([UC网盘]
spacing_ms = 250
detail.address = https://pc-api.uc.cn/1/clouddrive/share/sharepage/v2/detail?pr=UCBrowser&fr=pc
detail.method = POST
detail.body = {"pwd_id":"{id}","passcode":"{code}","force":0,"page":1,"size":50,"fetch_banner":1,"fetch_share":1,"fetch_total":1,"sort":"file_type:asc,file_name:asc","banner_platform":"other","web_platform":"windows","fetch_error_background":1}
detail.header = Content-Type: application/json;charset=UTF-8
detail.header = Origin: https://drive.uc.cn
detail.header = Referer: https://drive.uc.cn/
detail.ratelimited = status=429
detail.captcha = text=acw_sc__v2|text=<title>安全验证</title>|text=id="nc_1_wrapper"
detail.cancelled = json:code=41012
detail.expired = json:code=41019
detail.violating = json:code=41005|json:code=41010
detail.notfound = json:code=41004|json:code=41006|json:code=41009|json:code=41011
detail.code = json:code=41007|json:code=41008|json:code=41021
detail.empty = json:code=0&json:data.detail_info.share&json:data.detail_info.list=[]
detail.alive = json:status=200&json:code=0&json:data.detail_info.share
detail.name = json:data.detail_info.share.title
detail.message = json:message
)";

CheckVerdict CheckUcShare(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher) {
  std::string cookies;
  return RunStep(rules, "detail", ShareVars(share), fetcher, &cookies).verdict;
}

}  // namespace links
