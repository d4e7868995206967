/*
 * Puts a byte comparison in front of the picture decoder.
 */
#include "skin/window/theme_picture.h"

#include <algorithm>

namespace skin {

const graphics::GdiImage* ThemePicture::Decode(std::span<const unsigned char> encoded) {
  if (encoded.empty()) {
    Release();  // the theme has no picture any more
    return nullptr;
  }
  if (!std::ranges::equal(encoded, encoded_)) {
    Release();
    // Kept even when decoding fails, so the same bad bytes are not decoded again on the next call.
    encoded_.assign(encoded.begin(), encoded.end());
    image_.LoadImageFromStream(encoded_);
  }
  return image_.IsEmpty() ? nullptr : &image_;
}

void ThemePicture::Release() {
  image_.DisposeImage();
  encoded_.clear();
}

}  // namespace skin
