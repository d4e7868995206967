/*
 * Converts text between the system's ANSI code page and UTF-16, measuring first and converting
 * second; empty input and a failed measurement both give an empty string.
 */
#include "graphics/ansi_text.h"

#include <windows.h>

namespace graphics {

std::wstring AnsiToWide(std::string_view text) {
  if (text.empty()) return {};
  // With an explicit length no terminator is counted, so "abc" measures 3 and fills the string
  // exactly.
  int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

// Characters the code page lacks become a substitute, so a round trip can lose text.
std::string WideToAnsi(std::wstring_view text) {
  if (text.empty()) return {};
  int length = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr);
  if (length <= 0) return {};
  std::string ansi(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), ansi.data(), length,
                      nullptr, nullptr);
  return ansi;
}

}  // namespace graphics
