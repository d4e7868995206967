// 蓝奏云: to be written.
#include "links/services/service_check_list.h"

namespace links {

const std::string_view kLanzouCheckRules =
    "[蓝奏云]\n"
    "spacing_ms = 250\n";

CheckVerdict CheckLanzouShare(const ShareLink&, const CheckRules&, CheckFetcher&) {
  return UnknownVerdict(UnknownReason::Unrecognised);
}

}  // namespace links
