#include "app/link_opener.h"

#include <windows.h>
#include <shellapi.h>

#include "text/gbk_text.h"
#include "text/percent_encoding.h"
#include "text/wide_text.h"

namespace app {
namespace {

bool IsWebAddress(std::string_view link) {
  const std::string scheme = text::LowerAscii(link.substr(0, 8));
  return scheme.starts_with("http://") || scheme.starts_with("https://");
}

bool NeedsEncoding(unsigned char byte) {
  return byte <= 0x20 || byte == 0x7F || byte == '"' || byte == '<' || byte == '>';
}

}  // namespace

std::string BrowserAddress(std::string_view link) {
  if (!IsWebAddress(link)) return {};
  // None of these bytes is ever the second byte of a GBK character.
  return text::PercentEncode(link, NeedsEncoding);
}

void OpenInBrowser(const std::string& address) {
  ShellExecuteW(nullptr, L"open", text::WideFromGbk(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace app
