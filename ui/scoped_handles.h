#pragma once
// Owners for kernel, GDI, icon, menu and global-memory handles, for an object selected
// into a DC and for the open clipboard: each released exactly once.
#include <windows.h>
#include <commctrl.h>

#include <utility>

namespace ui {

template <typename Handle, typename Traits>
class ScopedHandle {
 public:
  ScopedHandle() = default;
  explicit ScopedHandle(Handle handle) : handle_(handle) {}
  ~ScopedHandle() { Reset(); }
  ScopedHandle(ScopedHandle&& other) noexcept : handle_(other.Release()) {}
  ScopedHandle& operator=(ScopedHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;

  Handle Get() const { return handle_; }
  explicit operator bool() const { return Traits::IsValid(handle_); }
  Handle Release() { return std::exchange(handle_, Traits::Invalid()); }
  void Reset(Handle handle = Traits::Invalid()) {
    if (Traits::IsValid(handle_)) Traits::Close(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = Traits::Invalid();
};

struct KernelHandleTraits {
  static HANDLE Invalid() { return nullptr; }
  static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
  static void Close(HANDLE h) { CloseHandle(h); }
};
using UniqueHandle = ScopedHandle<HANDLE, KernelHandleTraits>;

// A handle that is null when there is none, released by `close`.
template <typename Handle, auto close>
struct NullableHandleTraits {
  static Handle Invalid() { return nullptr; }
  static bool IsValid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { close(h); }
};

template <typename GdiHandle>
using GdiObjectTraits = NullableHandleTraits<GdiHandle, DeleteObject>;
using UniqueFont = ScopedHandle<HFONT, GdiObjectTraits<HFONT>>;
using UniqueBitmap = ScopedHandle<HBITMAP, GdiObjectTraits<HBITMAP>>;
using UniqueBrush = ScopedHandle<HBRUSH, GdiObjectTraits<HBRUSH>>;
using UniqueRegion = ScopedHandle<HRGN, GdiObjectTraits<HRGN>>;

// A DC made by CreateCompatibleDC or CreateDC (a window's DC is released, not deleted).
using UniqueDc = ScopedHandle<HDC, NullableHandleTraits<HDC, DeleteDC>>;
using UniqueIcon = ScopedHandle<HICON, NullableHandleTraits<HICON, DestroyIcon>>;
using UniqueImageList = ScopedHandle<HIMAGELIST, NullableHandleTraits<HIMAGELIST, ImageList_Destroy>>;
using UniqueMenu = ScopedHandle<HMENU, NullableHandleTraits<HMENU, DestroyMenu>>;
// Global memory, e.g. for the clipboard: once the clipboard has taken it, Release.
using UniqueGlobal = ScopedHandle<HGLOBAL, NullableHandleTraits<HGLOBAL, GlobalFree>>;

// `object` selected into `dc` while this lives; what it replaced goes back afterwards,
// so an owner of `object` declared before this deletes it only once it is out of the DC.
class ScopedSelection {
 public:
  ScopedSelection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~ScopedSelection() {
    if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }
  ScopedSelection(const ScopedSelection&) = delete;
  ScopedSelection& operator=(const ScopedSelection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// The clipboard, opened for `owner` while this lives. Another program may hold it
// open for a moment (a clipboard viewer reading what was just copied): the opening
// is tried again for a short while before it counts as failed.
class ScopedClipboard {
 public:
  explicit ScopedClipboard(HWND owner) {
    constexpr int kTries = 20;
    constexpr DWORD kPauseMs = 10;
    for (int tried = 0; tried < kTries && !open_; ++tried) {
      if (tried > 0) Sleep(kPauseMs);
      open_ = OpenClipboard(owner) != FALSE;
    }
  }
  ~ScopedClipboard() {
    if (open_) CloseClipboard();
  }
  ScopedClipboard(const ScopedClipboard&) = delete;
  ScopedClipboard& operator=(const ScopedClipboard&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace ui
