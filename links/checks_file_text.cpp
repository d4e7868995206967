// The text of checks.ini that a first start leaves: what every key means, and the
// built-in rules commented out.
#include "links/check_rules.h"
#include "text/code_pages.h"

namespace links {
namespace {

constexpr char kFileHeader[] =
    "; Tarnwick 检查分享链接的规则。以 ; 开头的行是注释。\r\n"
    "; 每个节以网盘的名称命名，如 [百度网盘]；与内置规则同名的节整节取代内置的那个，删去本文件即恢复内置规则。\r\n"
    "; 键：\r\n"
    ";   spacing_ms        对这个网盘的两次请求至少相隔的毫秒数\r\n"
    ";   步骤.address      这一步请求的地址；{id}、{code}、{token} 等由程序填入\r\n"
    ";   步骤.method       GET 或 POST\r\n"
    ";   步骤.body         POST 的内容（也可含占位符）\r\n"
    ";   步骤.header       随请求发送的头“名称: 值”，可以写多行\r\n"
    ";   步骤.name         分享名称从哪里读：json:路径 或 between=左边...右边，多个用 | 分开\r\n"
    ";   步骤.message      网盘自己的说明从哪里读，写法同 name\r\n"
    ";   步骤.结果         回答符合哪些条件时是这个结果；结果依次试：ratelimited（请求过快）、\r\n"
    ";                     captcha（要求验证）、cancelled（已取消）、expired（已过期）、violating（违规）、\r\n"
    ";                     notfound（不存在）、empty（为空）、code（需提取码）、alive（有效）、\r\n"
    ";                     next（转到下一步）；都不符合时是“未知·无法识别”\r\n"
    "; 条件用 | 分开，符合其一即可；一个条件内用 & 连接的各项须都符合；项前加 ! 表示不符合：\r\n"
    ";   status=404        回答的状态码\r\n"
    ";   text=文字         回答的内容含有这段文字\r\n"
    ";   json:路径=值      JSON 回答中这个路径（如 data.list.0.name）的值\r\n"
    ";   json:路径         这个路径存在，且不是 null、\"\"、[] 或 {}\r\n"
    ";   location=文字     转向的地址含有这段文字\r\n"
    ";   header=文字       回答的头含有这段文字\r\n"
    ";   cookie=名称       回答设了这个 Cookie\r\n"
    ";   empty             回答的内容是空的\r\n"
    "; 超时、连不上或 429 总是“未知”。某个网盘改了回答时，照它现在的回答改这里的条件。\r\n";

constexpr char kBuiltInsHeader[] =
    "; 下面是内置的规则，都已注释掉，不起作用。要改其中一个，把它整节复制到这里以上，\r\n"
    "; 去掉行首的“; ”再改。\r\n";

}  // namespace

std::string DefaultChecksFileText() {
  std::string text = text::GbkToUtf8(kFileHeader);
  text += "\r\n";
  text += text::GbkToUtf8(kBuiltInsHeader);
  const std::string builtIns = BuiltInCheckRulesText();
  size_t at = 0;
  while (at < builtIns.size()) {
    const size_t end = builtIns.find('\n', at);
    std::string_view line = std::string_view(builtIns).substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with('[')) text += "\r\n";
    if (!line.empty()) {
      text += "; ";
      text += line;
      text += "\r\n";
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return text;
}

}  // namespace links
