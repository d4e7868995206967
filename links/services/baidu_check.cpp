// 百度网盘: to be written.
#include "links/services/service_check_list.h"

namespace links {

const std::string_view kBaiduCheckRules =
    "[百度网盘]\n"
    "spacing_ms = 1500\n";

CheckVerdict CheckBaiduShare(const ShareLink&, const CheckRules&, CheckFetcher&) {
  return UnknownVerdict(UnknownReason::Unrecognised);
}

}  // namespace links
