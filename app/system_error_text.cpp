#include "app/system_error_text.h"

#include "text/gbk_text.h"

namespace app {

std::string SystemErrorText(DWORD code) {
  char buffer[512] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, buffer, sizeof buffer, nullptr);
  std::string message = text::TrimSpaces(std::string_view(buffer, length));
  while (!message.empty() && (message.back() == '\r' || message.back() == '\n')) message.pop_back();
  if (message.empty()) message = "错误代码 " + std::to_string(code);
  return message;
}

}  // namespace app
