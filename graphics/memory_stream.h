#pragma once
// A movable global memory block with an IStream over it: how picture bytes go into
// GDI+ and how encoded pictures come back out.
#include <cstddef>
#include <span>
#include <vector>

#include "graphics/gdiplus_include.h"

namespace graphics {

class MemoryStream {
 public:
  MemoryStream() = default;
  ~MemoryStream() { Release(); }
  MemoryStream(MemoryStream&& other) noexcept;
  MemoryStream& operator=(MemoryStream&& other) noexcept;
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  // Releases what is held, then makes a zero-filled block of `size` bytes (the byte
  // count when size is 0) holding a copy of `bytes`, cut to the block's size, and a
  // stream over it positioned at the start. Returns the stream, or null on failure
  // (nothing is left held then).
  IStream* Open(std::span<const unsigned char> bytes = {}, std::size_t size = 0) noexcept;
  void Release() noexcept;

  std::size_t Size() const noexcept;
  IStream* GetStream() const noexcept { return stream_; }
  HGLOBAL GetMemory() const noexcept { return memory_; }
  // The stream's contents; the block may be larger than what was written into it.
  std::vector<unsigned char> GetBytes() const;

 private:
  HGLOBAL memory_ = nullptr;
  IStream* stream_ = nullptr;
};

}  // namespace graphics
