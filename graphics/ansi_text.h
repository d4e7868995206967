#pragma once
// GDI+ speaks UTF-16; the program's texts are in the ANSI code page (936).
#include <string>
#include <string_view>

namespace graphics {

std::wstring AnsiToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view text);

}  // namespace graphics
