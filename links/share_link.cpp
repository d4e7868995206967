#include "links/share_link.h"

namespace links {

ShareLink ReadShareLink(std::string_view link, std::string_view, std::string_view) {
  ShareLink share;
  share.link = std::string(link);
  return share;
}

std::string ServiceName(Service) { return {}; }

Service ServiceNamed(std::string_view) { return Service::None; }

std::string LinkWithCode(const ShareLink& share) { return share.link; }

}  // namespace links
