#pragma once
// Long texts for tests: a piece repeated.
#include <string>
#include <string_view>

namespace testsupport {

inline std::string Repeat(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace testsupport
