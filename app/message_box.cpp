/*
 * Copies both views into strings, since the skin's function takes null-terminated text and a view
 * need not end in a null.
 */
#include "app/message_box.h"

#include <string>

#include "skin/window/message_box_hook.h"

namespace app {

int ShowSkinnedMessageBox(HWND owner, std::string_view text, std::string_view title, UINT style) {
  const std::string body(text);
  const std::string caption(title);
  return skin::ShowSkinnedMessageBox(owner, body.c_str(), style, caption.c_str());
}

}  // namespace app
