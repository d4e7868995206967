/*
 * Asks Windows for the message of an error code, converts it to GBK and strips the trailing blanks
 * and line break.
 */
#include "app/system_error_text.h"

#include "text/gbk_text.h"
#include "text/wide_text.h"

namespace app {

std::string SystemErrorText(DWORD code) {
  wchar_t buffer[512] = {};
  // Without IGNORE_INSERTS, a message containing %1 would need arguments, and none are passed. A
  // failure returns length 0, which leads to the numeric text below.
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, buffer, 512, nullptr);
  std::string message = text::TrimSpaces(text::GbkFromWide(std::wstring_view(buffer, length)));
  while (!message.empty() && (message.back() == '\r' || message.back() == '\n')) message.pop_back();
  if (message.empty()) message = "错误代码 " + std::to_string(code);
  return message;
}

}  // namespace app
