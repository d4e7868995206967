#include <string>

#include "doctest.h"
#include "ui/control_state.h"

namespace {

std::string Repeat(const std::string& piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

}  // namespace

TEST_CASE("a control's text reads back whole, whatever its length and wherever a double-byte character ends") {
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 200, 24, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  REQUIRE(edit);
  const std::string wide = "中";  // two bytes in GBK
  const std::string texts[] = {
      "",
      "abc",
      Repeat("a", 253),
      Repeat("a", 254),
      Repeat("a", 255),
      Repeat("a", 256),
      Repeat("a", 1000),
      Repeat(wide, 127),        // 254 bytes
      Repeat(wide, 128),        // 256 bytes
      "a" + Repeat(wide, 127),  // 255 bytes, the last character on the buffer's edge
      "a" + Repeat(wide, 200),
  };
  for (const std::string& text : texts) {
    CAPTURE(text.size());
    ui::HwndSetText(edit, text);
    CHECK(ui::HwndGetText(edit) == text);
  }
  DestroyWindow(edit);
}
