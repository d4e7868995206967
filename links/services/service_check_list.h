#pragma once
// Each service's check and built-in rules (GBK text of its checks.ini section).
#include <string_view>

#include "links/check_fetcher.h"
#include "links/check_rules.h"
#include "links/check_verdict.h"
#include "links/share_link.h"

namespace links {

CheckVerdict CheckBaiduShare(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher);
CheckVerdict CheckQuarkShare(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher);
CheckVerdict CheckUcShare(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher);
CheckVerdict CheckAliyunShare(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher);
CheckVerdict CheckTianyiShare(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher);
CheckVerdict Check115Share(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher);
CheckVerdict Check123Share(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher);
CheckVerdict CheckLanzouShare(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher);

extern const std::string_view kBaiduCheckRules;
extern const std::string_view kQuarkCheckRules;
extern const std::string_view kUcCheckRules;
extern const std::string_view kAliyunCheckRules;
extern const std::string_view kTianyiCheckRules;
extern const std::string_view k115CheckRules;
extern const std::string_view k123CheckRules;
extern const std::string_view kLanzouCheckRules;

}  // namespace links
