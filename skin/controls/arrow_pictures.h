#pragma once
// The four scroll-arrow pictures of a control's overlays, decoded from their PNGs the
// first time the control's overlays are painted and kept with the control's entry.
#include <cstdint>
#include <vector>

namespace skin {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 32-bit ARGB, rows top to bottom
  bool decoded = false;               // a picture that fails to decode stays empty
};

struct ArrowPictures {
  DecodedPicture up, down, left, right;
};

}  // namespace skin
