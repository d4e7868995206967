#pragma once
#include <windows.h>

#include <string_view>

namespace app {

// Replaces the clipboard's content with `gbkText`, as Unicode text and as GBK text
// (with the Chinese locale, so that programs converting it read it as GBK). False
// when the clipboard could not be opened or the memory not be had.
bool PutTextOnClipboard(HWND owner, std::string_view gbkText);

}  // namespace app
