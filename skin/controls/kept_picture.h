#pragma once
// A control picture kept between paints, with a description of what it was made for.
// Parts of a control that rarely change (its frame, its washed ground, a header's
// cells) are drawn once and copied on later paints; a different description means the
// picture must be drawn again.
#include <windows.h>

#include <initializer_list>
#include <string>

#include "skin/window/memory_dc.h"

namespace skin {

class KeptPicture {
 public:
  // The picture when it was made for `key`, else null.
  HDC Find(const std::string& key) const { return image_ && key_ == key ? image_.Dc() : nullptr; }
  HBITMAP Bitmap() const { return image_.Bitmap(); }
  // A new width x height picture (all pixels 0) for `key`; the old one goes.
  HDC Renew(const std::string& key, int width, int height) {
    image_ = MemoryDc::CreateWithDib(width, height);
    key_ = key;
    return image_.Dc();
  }

 private:
  MemoryDc image_;
  std::string key_;
};

// Appends `values` to a picture's description.
inline void AddToKey(std::string& key, std::initializer_list<long long> values) {
  for (long long value : values) key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

}  // namespace skin
