// 夸克网盘: to be written.
#include "links/services/service_check_list.h"

namespace links {

const std::string_view kQuarkCheckRules =
    "[夸克网盘]\n"
    "spacing_ms = 250\n";

CheckVerdict CheckQuarkShare(const ShareLink&, const CheckRules&, CheckFetcher&) {
  return UnknownVerdict(UnknownReason::Unrecognised);
}

}  // namespace links
