#include "links/service_checks.h"

#include "links/services/service_check_list.h"

namespace links {

const std::vector<ServiceCheckEntry>& ServiceChecks() {
  static const std::vector<ServiceCheckEntry> kChecks = {
      {Service::Baidu, &CheckBaiduShare, kBaiduCheckRules},
      {Service::Quark, &CheckQuarkShare, kQuarkCheckRules},
      {Service::Uc, &CheckUcShare, kUcCheckRules},
      {Service::Aliyun, &CheckAliyunShare, kAliyunCheckRules},
      {Service::Tianyi, &CheckTianyiShare, kTianyiCheckRules},
      {Service::Pan115, &Check115Share, k115CheckRules},
      {Service::Pan123, &Check123Share, k123CheckRules},
      {Service::Lanzou, &CheckLanzouShare, kLanzouCheckRules},
  };
  return kChecks;
}

const ServiceCheck* FindServiceCheck(Service service) {
  for (const ServiceCheckEntry& entry : ServiceChecks())
    if (entry.service == service) return &entry.check;
  return nullptr;
}

}  // namespace links
