#pragma once
// The services the program can check, each with its check routine and its built-in
// rules. Each service's check lives in links/services/<service>_check.cpp; the
// table in links/service_checks.cpp lists them.
#include <string>
#include <string_view>
#include <vector>

#include "links/check_fetcher.h"
#include "links/check_rules.h"
#include "links/check_verdict.h"
#include "links/share_link.h"

namespace links {

// Checks one share with the service's rules. Runs on a check thread; every request
// goes through `fetcher`. Never throws; an answer it does not understand is 未知.
using ServiceCheck = CheckVerdict (*)(const ShareLink& share, const CheckRules& rules, CheckFetcher& fetcher);

struct ServiceCheckEntry {
  Service service = Service::None;
  ServiceCheck check = nullptr;
  std::string_view builtInRules;  // the service's section of checks.ini, GBK
};

// Every service with a check, in the order their rules are written.
const std::vector<ServiceCheckEntry>& ServiceChecks();

// The check of `service`, or null for a service without one.
const ServiceCheck* FindServiceCheck(Service service);

}  // namespace links
