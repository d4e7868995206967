#pragma once
// The registry of the long-lived and per-paint memory DCs the skin makes. A registered
// DC belongs to the registry until ReleaseMemoryDc is called on it.
#include <windows.h>

#include "skin/window/memory_dc.h"

namespace skin {

// A view of one registration (1-based positions, in the order of registration).
struct MemoryDcEntry {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previousObject = nullptr;
};

// Hands `dc` (with the bitmap the skin selected into it and the object that selection
// returned) to the registry. A DC registered already keeps one entry with the new values.
void RegisterMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ previousObject);
// Puts the first object back into the DC, deletes the bitmap that comes out and the DC,
// and drops the entry. False for a null or unregistered DC (nothing is deleted).
bool ReleaseMemoryDc(HDC dc);
int MemoryDcCount();
MemoryDcEntry MemoryDcAt(int position);

// A registered DC with a new width x height DIB that is released through the registry
// when the owner goes: the off-screen image of one paint.
class ScopedRegisteredDc {
 public:
  ScopedRegisteredDc() = default;
  static ScopedRegisteredDc Create(int width, int height);
  ~ScopedRegisteredDc() { Reset(); }
  ScopedRegisteredDc(ScopedRegisteredDc&& other) noexcept : dc_(other.Release()) {}
  ScopedRegisteredDc& operator=(ScopedRegisteredDc&& other) noexcept {
    if (this != &other) {
      Reset();
      dc_ = other.Release();
    }
    return *this;
  }
  ScopedRegisteredDc(const ScopedRegisteredDc&) = delete;
  ScopedRegisteredDc& operator=(const ScopedRegisteredDc&) = delete;

  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  // Leaves the DC registered and hands it to the caller.
  HDC Release() {
    HDC dc = dc_;
    dc_ = nullptr;
    return dc;
  }
  void Reset() {
    if (dc_) ReleaseMemoryDc(dc_);
    dc_ = nullptr;
  }

 private:
  explicit ScopedRegisteredDc(HDC dc) : dc_(dc) {}
  HDC dc_ = nullptr;
};

}  // namespace skin
