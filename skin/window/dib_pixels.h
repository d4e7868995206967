#pragma once
// The pixels of a 32-bit DIB section, read and written in place: under Wine a pass
// over them costs a fraction of the GDI calls that would do the same.
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace skin {

struct DibPixels {
  uint32_t* bits = nullptr;  // the DIB's memory, 0x00RRGGBB with alpha in the top byte
  int width = 0;
  int height = 0;
  bool bottomUp = false;  // the first row in memory is the picture's last

  explicit operator bool() const { return bits != nullptr; }
  size_t Count() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
  // Row `y` of the picture, counted from its top.
  uint32_t* Row(int y) const { return bits + static_cast<size_t>(bottomUp ? height - 1 - y : y) * width; }
};

// The pixels of `dib` once GDI has finished what it was drawing there; empty for
// anything but a 32-bit DIB section.
DibPixels PixelsOf(HBITMAP dib);

}  // namespace skin
