#pragma once
// A memory DC with a bitmap selected into it, owned as one: releasing it puts back
// what the DC held first, deletes the bitmap that comes out and deletes the DC.
#include <windows.h>

namespace skin {

class MemoryDc {
 public:
  MemoryDc() = default;
  // Takes over `dc`, the bitmap the skin selected into it and the object that
  // selection returned.
  MemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previous) : dc_(dc), bitmap_(bitmap), previous_(previous) {}
  ~MemoryDc() { Reset(); }
  MemoryDc(MemoryDc&& other) noexcept;
  MemoryDc& operator=(MemoryDc&& other) noexcept;
  MemoryDc(const MemoryDc&) = delete;
  MemoryDc& operator=(const MemoryDc&) = delete;

  // A new memory DC holding a new width x height 32-bit DIB (all pixels 0). The DC
  // exists even when the bitmap cannot be made (a zero size); drawing then does nothing.
  static MemoryDc CreateWithDib(int width, int height);

  HDC Dc() const { return dc_; }
  HBITMAP Bitmap() const { return bitmap_; }
  HGDIOBJ Previous() const { return previous_; }
  explicit operator bool() const { return dc_ != nullptr; }

  // Selects `bitmap` into the DC and deletes the bitmap it replaces (never the object
  // the DC held first).
  void ReplaceBitmap(HBITMAP bitmap);
  // Same registry bookkeeping as a new registration of the same DC: later values win.
  void Rebind(HBITMAP bitmap, HGDIOBJ previous) {
    bitmap_ = bitmap;
    previous_ = previous;
  }
  void Reset();

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace skin
