// 天翼云盘: one call by share code, the access code written after it the way the share
// page passes it ("CODE（访问码：PWD）"). Errors come as JSON or as XML; a share under
// review is neither alive nor dead, so no rule names it.
#include "links/services/service_check_list.h"
#include "links/services/share_check_steps.h"
#include "text/code_pages.h"

namespace links {

const std::string_view kTianyiCheckRules = R"([天翼云盘]
spacing_ms = 250
info.address = https://cloud.189.cn/api/open/share/getShareInfoByCodeV2.action?noCache={random}&shareCode={sharecode}
info.header = Accept: application/json;charset=UTF-8
info.header = Sign-Type: 1
info.header = Referer: https://cloud.189.cn/web/share?code={id}
info.ratelimited = status=429
info.captcha = text=acw_sc__v2|text=<title>安全验证</title>|text=id="nc_1_wrapper"
info.expired = json:res_code=ShareExpiredError|json:error_code=ShareExpiredError|text=<code>ShareExpiredError</code>
info.violating = json:res_code=ShareAuditNotPass|json:error_code=ShareAuditNotPass|text=<code>ShareAuditNotPass</code>
info.notfound = json:res_code=ShareInfoNotFound|json:res_code=ShareNotFound|json:res_code=FileNotFound|json:res_code=FolderNotFound|json:error_code=ShareInfoNotFound|json:error_code=ShareNotFound|json:error_code=FileNotFound|json:error_code=FolderNotFound|text=<code>ShareInfoNotFound</code>|text=<code>ShareNotFound</code>|text=<code>FileNotFound</code>|text=<code>FolderNotFound</code>
info.code = json:res_code=0&json:needAccessCode=1
info.alive = json:res_code=0&json:shareId&!json:shareId=0&json:fileName
info.name = json:fileName
info.message = json:res_message|between=<message>...</message>
)";

CheckVerdict CheckTianyiShare(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher) {
  Vars vars = ShareVars(share);
  const std::string id = text::GbkToUtf8(share.shareId);
  vars["sharecode"] =
      AddressEncoded(share.code.empty() ? id : id + text::GbkToUtf8("（访问码：" + share.code + "）"));
  std::string cookies;
  return RunStep(rules, "info", vars, fetcher, &cookies).verdict;
}

}  // namespace links
