#pragma once
// What a result's link says about its share: the service it belongs to (by host
// family), the share's id and its extraction code. Texts are GBK.
#include <string>
#include <string_view>

namespace links {

enum class Service { None, Baidu, Quark, Uc, Aliyun, Tianyi, Pan115, Pan123, Lanzou, Xunlei, PikPak, Cmcc };

struct ShareLink {
  Service service = Service::None;
  std::string shareId;  // as the link carries it (百度: the surl with its leading "1")
  std::string code;     // the extraction code, empty when none was found
  std::string link;     // the link as listed
};

// Reads `link`; a code the link does not carry is looked for in the title, then in
// the snippet ("提取码: abcd", "密码：abcd", "访问码 abcd", "pwd=abcd"), and only a code of
// the service's length and alphabet is taken. A code in the link wins. A link of no
// known service gives Service::None (with the link kept).
ShareLink ReadShareLink(std::string_view link, std::string_view title = {}, std::string_view snippet = {});

// The service's name as the user knows it (百度网盘, 夸克网盘, …); empty for None.
std::string ServiceName(Service service);
// The service named `name` (GBK), or None.
Service ServiceNamed(std::string_view name);

// The link as a user can paste and open it with its code: the code put in the
// address where the service reads it there (?pwd=), else the link followed by
// " 提取码: CODE". Without a code, the link.
std::string LinkWithCode(const ShareLink& share);

}  // namespace links
