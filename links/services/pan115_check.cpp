// 115网盘: the share's snapshot. Its share_state decides before its list does: an
// expired share still lists its files. Without the code a live protected share
// answers only that a code is wanted.
#include "links/services/service_check_list.h"
#include "links/services/share_check_steps.h"

namespace links {

const std::string_view k115CheckRules = R"([115网盘]
spacing_ms = 250
snap.address = https://115cdn.com/webapi/share/snap?share_code={id}&offset=0&limit=20&receive_code={code}&cid=
snap.header = Referer: https://115cdn.com/s/{id}?password={code}&
snap.header = X-Requested-With: XMLHttpRequest
snap.header = User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36
snap.ratelimited = status=429|json:state=false&json:errno=990009
snap.captcha = text=acw_sc__v2|text=<title>安全验证</title>|text=id="nc_1_wrapper"
snap.cancelled = json:state=false&text=分享已取消
snap.expired = json:state=true&json:data.shareinfo.share_state=7|json:state=true&json:data.share_state=7|json:state=false&json:errno=4100026|json:state=false&text=过期
snap.violating = json:state=true&json:data.shareinfo.share_state&!json:data.shareinfo.share_state=1&json:data.shareinfo.forbid_reason
snap.notfound = json:state=true&json:data.shareinfo.share_state&!json:data.shareinfo.share_state=1|json:state=false&text=链接&!text=访问码&!text=频繁&!text=稍后
snap.empty = json:state=true&json:data.shareinfo.share_state=1&json:data.list=[]
snap.code = json:state=false&json:errno=4100012|json:state=false&json:errno=4100008|json:state=false&text=访问码
snap.alive = json:state=true&json:data.shareinfo.share_state=1|json:state=true&json:data.share_state=1
snap.name = json:data.shareinfo.share_title
snap.message = json:data.shareinfo.forbid_reason|json:error
)";

CheckVerdict Check115Share(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher) {
  std::string cookies;
  return RunStep(rules, "snap", ShareVars(share), fetcher, &cookies).verdict;
}

}  // namespace links
