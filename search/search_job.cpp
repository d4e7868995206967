/*
 * Packs a site number and, for extra hosts, the host name into one text for a search thread, and
 * unpacks it again into the host to query.
 */
#include "search/search_job.h"

#include <cstdlib>

#include "search/site_catalogue.h"
#include "text/gbk_text.h"

namespace search {

std::string BuiltInJobText(int siteIndex) {
  return std::to_string(siteIndex) + kJobSeparator;
}

std::string ExtraHostJobText(int hostPosition, std::string_view host) {
  // Positions count from 1: the first gives 24 - 1 + 1 = 24.
  std::string job = std::to_string(kFirstExtraHostJob - 1 + hostPosition) + kJobSeparator;
  job.append(host);
  return job;
}

bool ParseJobText(std::string_view jobText, ParsedJob& job) {
  const std::vector<std::string> pieces = text::SplitText(jobText, kJobSeparator);
  if (pieces.empty()) return false;
  // Read as a number and truncated, the way a loose numeric conversion would.
  const double number = std::strtod(pieces[0].c_str(), nullptr);
  // Clamped before the cast, because converting a double beyond int's range is undefined; "3.9"
  // becomes 3, and "abc" reads as 0, which gets no host.
  job.siteIndex = number >= 2147483647.0 ? 2147483647 : number <= -2147483647.0 ? -2147483647
                                                                                 : static_cast<int>(number);
  if (job.siteIndex >= 1 && job.siteIndex <= kSiteCount) {
    job.host = std::string(SiteHost(job.siteIndex));
  } else if (job.siteIndex > kSiteCount) {
    job.host = pieces.size() > 1 ? pieces[1] : std::string();
  } else {
    job.host.clear();
  }
  return true;
}

}  // namespace search
