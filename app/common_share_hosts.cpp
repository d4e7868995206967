#include "app/common_share_hosts.h"

#include <algorithm>
#include <vector>

#include "text/gbk_text.h"

namespace app {
namespace {

constexpr std::string_view kCommonShareHosts[] = {
    "pan.quark.cn", "alipan.com",     "aliyundrive.com", "cloud.189.cn",   "123pan.com",
    "123684.com",   "pan.xunlei.com", "drive.uc.cn",     "caiyun.139.com", "yun.139.com",
    "115cdn.com",   "lanzoui.com",    "lanzoux.com",     "mypikpak.com",
};

std::string_view WithoutSurroundingBlanks(std::string_view host) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = host.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return host.substr(first, host.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::span<const std::string_view> CommonShareHosts() { return kCommonShareHosts; }

std::string WithCommonShareHosts(std::string_view hosts) {
  const std::vector<std::string> pieces = text::SplitText(hosts, ";");
  const auto held = [&pieces](std::string_view host) {
    return std::any_of(pieces.begin(), pieces.end(),
                       [host](const std::string& piece) { return WithoutSurroundingBlanks(piece) == host; });
  };
  std::string result(hosts);
  for (const std::string_view host : kCommonShareHosts) {
    if (held(host)) continue;
    if (!result.empty() && result.back() != ';') result += ';';
    result += host;
  }
  return result;
}

}  // namespace app
