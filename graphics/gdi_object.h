#pragma once
// Common base of the GDI+ wrappers and the status convention they share.
//
// Every method that calls a GDI+ flat function stores that function's status where
// GdiLastStatus() reads it (0 = Ok) and returns true on Ok; queries return the value.
// Wrappers own their native object: they move but do not copy, a delete method on an
// empty wrapper returns false without calling GDI+ (and leaves the status alone), and
// the destructor releases whatever is still held.
#include <cstddef>

#include "graphics/gdiplus_include.h"

namespace graphics {

// Status of the most recent GDI+ call made through any wrapper, on any thread.
int GdiLastStatus() noexcept;

namespace detail {
// Stores `status` for GdiLastStatus(); true when it is Ok.
bool RecordStatus(Gdiplus::GpStatus status) noexcept;
}  // namespace detail

class GdiObject {
 public:
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  void* GetNativeObject() const noexcept { return nativeObject_; }
  bool IsEmpty() const noexcept { return nativeObject_ == nullptr; }

  static void* Alloc(std::size_t size) noexcept { return Gdiplus::DllExports::GdipAlloc(size); }
  static void Free(void* pointer) noexcept { Gdiplus::DllExports::GdipFree(pointer); }

 protected:
  GdiObject() = default;
  ~GdiObject() = default;

  // Stores the handle here and, through SetClassHandle, at every level of the class.
  void SetNativeObject(void* handle) noexcept {
    nativeObject_ = handle;
    SetClassHandle(handle);
  }
  virtual void SetClassHandle(void* handle) noexcept = 0;

  // Empties `other` and hands over what it held (for the move operations).
  static void* TakeNativeObject(GdiObject& other) noexcept {
    void* handle = other.nativeObject_;
    other.SetNativeObject(nullptr);
    return handle;
  }

 private:
  void* nativeObject_ = nullptr;
};

// The ownership every wrapper level with one native type shares: `Native` is that type
// and `DeleteNative` the flat function that releases it. The destructor releases what
// is still held; moves hand the handle over and leave the source empty.
template <typename Native, Gdiplus::GpStatus(WINGDIPAPI* DeleteNative)(Native*)>
class GdiOwner : public GdiObject {
 protected:
  GdiOwner() = default;
  // Virtual calls here reach this level only, so a derived level already gone is not
  // told about the release.
  ~GdiOwner() { ReleaseNative(); }
  GdiOwner(GdiOwner&& other) noexcept { SetNativeObject(TakeNativeObject(other)); }
  GdiOwner& operator=(GdiOwner&& other) noexcept {
    if (this != &other) {
      ReleaseNative();
      SetNativeObject(TakeNativeObject(other));
    }
    return *this;
  }

  // The delete methods: false without calling GDI+ when nothing is held.
  bool ReleaseNative() noexcept {
    if (!native_) return false;
    bool ok = detail::RecordStatus(DeleteNative(native_));
    SetNativeObject(nullptr);
    return ok;
  }

  // Releases what is held (a create replaces the old object), then stores the new one
  // when the create succeeded; the create's status is recorded either way.
  bool Adopt(Gdiplus::GpStatus status, Native* handle) noexcept {
    if (native_) DeleteNative(native_);
    SetNativeObject(status == Gdiplus::Ok ? handle : nullptr);
    return detail::RecordStatus(status);
  }

  void SetClassHandle(void* handle) noexcept override { native_ = static_cast<Native*>(handle); }

  Native* native_ = nullptr;
};

}  // namespace graphics
