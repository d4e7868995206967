// 115网盘: to be written.
#include "links/services/service_check_list.h"

namespace links {

const std::string_view k115CheckRules =
    "[115网盘]\n"
    "spacing_ms = 250\n";

CheckVerdict Check115Share(const ShareLink&, const CheckRules&, CheckFetcher&) {
  return UnknownVerdict(UnknownReason::Unrecognised);
}

}  // namespace links
