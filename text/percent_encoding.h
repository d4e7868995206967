#pragma once
// Percent-encoding of chosen bytes: every byte the predicate picks becomes %XX
// (upper-case hex), every other byte stays as it is.
#include <string>
#include <string_view>

namespace text {

template <class ByteTest>
std::string PercentEncode(std::string_view text, ByteTest needsEncoding) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (needsEncoding(byte)) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace text
