#include "app/message_box.h"

#include <string>

namespace app {

int ShowSkinnedMessageBox(HWND owner, std::string_view text, std::string_view title, UINT style) {
  const std::string body(text);
  const std::string caption(title);
  return MessageBoxA(owner, body.c_str(), caption.c_str(), style);
}

}  // namespace app
