#pragma once
// The theme's background picture decoded once and kept for as long as the encoded
// bytes stay the same: every composition of every skinned window draws it, and
// decoding it each time cost about as much as drawing it.
#include <span>
#include <vector>

#include "graphics/gdi_image.h"

namespace skin {

class ThemePicture {
 public:
  ThemePicture() = default;
  ThemePicture(const ThemePicture&) = delete;
  ThemePicture& operator=(const ThemePicture&) = delete;

  // The picture `encoded` holds, decoded again only when those bytes differ from the
  // ones decoded last. Null (and nothing kept) for no bytes; null for bytes that do
  // not decode.
  const graphics::GdiImage* Decode(std::span<const unsigned char> encoded);
  // Drops the picture and its bytes (GDI+ must still be running).
  void Release();

 private:
  std::vector<unsigned char> encoded_;  // a copy: the caller's bytes may change under it
  graphics::GdiImage image_;
};

}  // namespace skin
