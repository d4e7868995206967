/*
 * Keeps a global memory block and a COM stream over the same bytes, so that data can be fed to a
 * stream reader or collected from a writer. Open replaces both together and undoes a partial
 * set-up through Release; GetBytes copies the content out and needs the block to be still held.
 */
#include "graphics/memory_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace graphics {

MemoryStream::MemoryStream(MemoryStream&& other) noexcept
    : memory_(std::exchange(other.memory_, nullptr)), stream_(std::exchange(other.stream_, nullptr)) {}

MemoryStream& MemoryStream::operator=(MemoryStream&& other) noexcept {
  if (this != &other) {
    Release();
    memory_ = std::exchange(other.memory_, nullptr);
    stream_ = std::exchange(other.stream_, nullptr);
  }
  return *this;
}

IStream* MemoryStream::Open(std::span<const unsigned char> bytes, std::size_t size) noexcept {
  Release();
  if (size == 0) size = bytes.size();
  memory_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (!memory_) return nullptr;
  // The block stays ours (not freed with the stream) so GetBytes can read it after
  // GDI+ has written into it.
  if (FAILED(CreateStreamOnHGlobal(memory_, FALSE, &stream_))) {
    stream_ = nullptr;
    Release();
    return nullptr;
  }
  // The smaller size wins: 10 bytes into a block of 4 copies 4, and 4 bytes into a block of 10
  // leaves the remaining 6 zero.
  std::size_t copied = std::min(size, bytes.size());
  if (copied > 0) {
    void* target = GlobalLock(memory_);
    if (!target) {
      Release();
      return nullptr;
    }
    std::memcpy(target, bytes.data(), copied);
    GlobalUnlock(memory_);
  }
  return stream_;
}

void MemoryStream::Release() noexcept {
  // The stream goes first because it works on the block; it was created not to free that block, so
  // GlobalFree is needed as well.
  if (stream_) stream_->Release();
  if (memory_) GlobalFree(memory_);
  stream_ = nullptr;
  memory_ = nullptr;
}

std::size_t MemoryStream::Size() const noexcept { return memory_ ? GlobalSize(memory_) : 0; }

std::vector<unsigned char> MemoryStream::GetBytes() const {
  if (!memory_) return {};
  std::size_t size = GlobalSize(memory_);
  // Writers grow the block in steps; the stream knows how much of it is content.
  STATSTG stat{};
  // A 4096-byte block with 3000 bytes written gives 3000. If Stat fails, the whole block is
  // returned.
  if (stream_ && SUCCEEDED(stream_->Stat(&stat, STATFLAG_NONAME)))
    size = std::min<std::size_t>(size, static_cast<std::size_t>(stat.cbSize.QuadPart));
  std::vector<unsigned char> bytes;
  if (size == 0) return bytes;
  const void* source = GlobalLock(memory_);
  if (!source) return bytes;
  bytes.assign(static_cast<const unsigned char*>(source), static_cast<const unsigned char*>(source) + size);
  GlobalUnlock(memory_);
  return bytes;
}

}  // namespace graphics
