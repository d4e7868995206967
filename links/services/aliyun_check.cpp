// 阿里云盘: to be written.
#include "links/services/service_check_list.h"

namespace links {

const std::string_view kAliyunCheckRules =
    "[阿里云盘]\n"
    "spacing_ms = 250\n";

CheckVerdict CheckAliyunShare(const ShareLink&, const CheckRules&, CheckFetcher&) {
  return UnknownVerdict(UnknownReason::Unrecognised);
}

}  // namespace links
