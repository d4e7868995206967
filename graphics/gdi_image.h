#pragma once
// Pictures: images decoded from files or bytes, and bitmaps the skin draws into.
//
// Images loaded from bytes keep their stream (and so the bytes) for as long as the
// image lives: GDI+ may decode lazily. The image is disposed before its stream goes.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/gdi_object.h"
#include "graphics/gdiplus_modes.h"
#include "graphics/memory_stream.h"

namespace graphics {

// Format identifier of the PNG encoder, as SaveImageToStream takes it.
inline constexpr std::string_view kPngFormat = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";

class GdiImage : public GdiOwner<Gdiplus::GpImage, Gdiplus::DllExports::GdipDisposeImage> {
 public:
  GdiImage() = default;
  ~GdiImage();
  GdiImage(GdiImage&& other) noexcept { MoveFrom(other); }
  GdiImage& operator=(GdiImage&& other) noexcept {
    MoveFrom(other);
    return *this;
  }

  // Disposes the image, then releases its stream; false when no image was held.
  bool DisposeImage() noexcept;
  bool LoadImageFromFile(std::string_view path, bool useColourManagement = false) noexcept;
  bool LoadImageFromStream(std::span<const unsigned char> bytes,
                           bool useColourManagement = false) noexcept;

  // Encodes with the installed encoder whose format identifier is `formatId` exactly
  // (the image's own raw format when empty). Empty bytes when none matches or the
  // encoding fails.
  std::vector<unsigned char> SaveImageToStream(
      std::string_view formatId = {}, const Gdiplus::EncoderParameters* parameters = nullptr) const;

  unsigned GetImageWidth() const noexcept;
  unsigned GetImageHeight() const noexcept;

  Gdiplus::GpImage* NativeImage() const noexcept { return native_; }

 protected:
  // Drops the image and its stream without recording a status.
  void ReleaseImage() noexcept;
  void MoveFrom(GdiImage& other) noexcept;

  MemoryStream imageStream_;
};

class GdiBitmap final : public GdiImage {
 public:
  GdiBitmap() = default;
  GdiBitmap(GdiBitmap&& other) noexcept { MoveFrom(other); }
  GdiBitmap& operator=(GdiBitmap&& other) noexcept {
    MoveFrom(other);
    return *this;
  }

  // A bitmap comes from the bitmap creators only, so it always holds a bitmap.
  bool LoadImageFromFile(std::string_view, bool = false) = delete;
  bool LoadImageFromStream(std::span<const unsigned char>, bool = false) = delete;

  bool CreateBitmapFromFile(std::string_view path, bool useColourManagement = false) noexcept;
  bool CreateBitmapFromStream(std::span<const unsigned char> bytes,
                              bool useColourManagement = false) noexcept;
  // A new bitmap whose pixels are all 0 (transparent black), 32 bits per pixel with
  // alpha unless told otherwise.
  bool CreateBitmapFromScan0(int width, int height, int pixelFormat = kPixelFormat32bppArgb) noexcept;
  // A bitmap over pixels the caller owns (they must outlive it); a negative stride
  // walks a bottom-up DIB from its top row.
  bool CreateBitmapFromScan0(int width, int height, int stride, int pixelFormat, void* scan0) noexcept;
  bool CreateBitmapFromHBITMAP(HBITMAP bitmap, HPALETTE palette = nullptr) noexcept;
  bool CreateBitmapFromHICON(HICON icon) noexcept;
  // A new Windows bitmap owned by the caller (delete it with DeleteObject); null on failure.
  HBITMAP CreateHBITMAPFromBitmap(Gdiplus::ARGB background) const noexcept;
  // The pixel's ARGB colour; 0 with the status stored on failure.
  Gdiplus::ARGB BitmapGetPixel(int x, int y) const noexcept;
  bool BitmapSetPixel(int x, int y, Gdiplus::ARGB colour) noexcept;

  Gdiplus::GpBitmap* NativeBitmap() const noexcept { return nativeBitmap_; }

 private:
  void SetClassHandle(void* handle) noexcept override {
    GdiOwner::SetClassHandle(handle);
    nativeBitmap_ = static_cast<Gdiplus::GpBitmap*>(handle);
  }

  Gdiplus::GpBitmap* nativeBitmap_ = nullptr;
};

}  // namespace graphics
