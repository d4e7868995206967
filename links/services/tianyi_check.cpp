// 天翼云盘: to be written.
#include "links/services/service_check_list.h"

namespace links {

const std::string_view kTianyiCheckRules =
    "[天翼云盘]\n"
    "spacing_ms = 250\n";

CheckVerdict CheckTianyiShare(const ShareLink&, const CheckRules&, CheckFetcher&) {
  return UnknownVerdict(UnknownReason::Unrecognised);
}

}  // namespace links
