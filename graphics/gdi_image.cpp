/*
 * Loads, creates and encodes GDI+ pictures, keeping an image and the memory stream it may still
 * read from together as one unit. Loaders and creators first drop what is held, then open the
 * stream if there is one, call GDI+ and pass status and handle to Adopt. The image must go before
 * its stream, an order that the destructor, ReleaseImage and DisposeImage all keep. Saving goes
 * the other way: find an encoder by its format text, write to a temporary stream, return its
 * bytes.
 */
#include "graphics/gdi_image.h"

#include <memory>

#include "text/wide_text.h"

namespace graphics {

using namespace Gdiplus::DllExports;

namespace {

// StringFromGUID2 counts the terminator: a GUID in braces is 38 characters, so it returns 39 and
// 38 are converted. It returns 0 on failure, which gives an empty string.
std::string GuidText(const GUID& guid) {
  wchar_t text[40] = {};
  int length = StringFromGUID2(guid, text, 40);
  return length > 1 ? ::text::GbkFromWide(std::wstring_view(text, static_cast<size_t>(length - 1))) : std::string();
}

// CLSID of the installed encoder for `formatId`; false when there is none.
bool FindEncoder(std::string_view formatId, CLSID& encoder) {
  UINT count = 0;
  UINT size = 0;
  // `size` is in bytes and covers the strings as well as the records, so it is more than `count`
  // records need.
  if (!detail::RecordStatus(GdipGetImageEncodersSize(&count, &size)) || count == 0) return false;
  // The codec records are followed by their strings in the same buffer.
  auto buffer = std::make_unique<unsigned char[]>(size);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.get());
  if (!detail::RecordStatus(GdipGetImageEncoders(count, size, codecs))) return false;
  for (UINT i = 0; i < count; ++i) {
    // The comparison is exact, so `formatId` needs the braces and the capital hex digits that
    // StringFromGUID2 writes.
    if (GuidText(codecs[i].FormatID) == formatId) {
      encoder = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

}  // namespace

// Members are destroyed before the base class, so leaving the image to the base destructor would
// take the stream away first.
GdiImage::~GdiImage() {
  ReleaseNative();
  // imageStream_ goes after this body, once the image no longer reads it.
}

void GdiImage::MoveFrom(GdiImage& other) noexcept {
  // Without this check a self-move would dispose the very image it is meant to keep.
  if (this == &other) return;
  ReleaseImage();
  SetNativeObject(TakeNativeObject(other));
  imageStream_ = std::move(other.imageStream_);
}

void GdiImage::ReleaseImage() noexcept {
  if (native_) GdipDisposeImage(native_);
  SetNativeObject(nullptr);
  imageStream_.Release();
}

bool GdiImage::DisposeImage() noexcept {
  bool ok = ReleaseNative();
  imageStream_.Release();  // also what a failed load left behind
  return ok;
}

bool GdiImage::LoadImageFromFile(std::string_view path, bool useColourManagement) noexcept {
  // GDI+ keeps a loaded file open as long as its image lives, so the old image goes first; this
  // matters when the same path is loaded again.
  ReleaseImage();
  std::wstring widePath = ::text::WideFromGbk(path);
  Gdiplus::GpImage* image = nullptr;
  auto status = useColourManagement ? GdipLoadImageFromFileICM(widePath.c_str(), &image)
                                    : GdipLoadImageFromFile(widePath.c_str(), &image);
  return Adopt(status, image);
}

bool GdiImage::LoadImageFromStream(std::span<const unsigned char> bytes,
                                   bool useColourManagement) noexcept {
  // The stream member is reused, so the old image has to be gone before Open gives it new
  // contents.
  ReleaseImage();
  IStream* stream = imageStream_.Open(bytes);
  if (!stream) return detail::RecordStatus(Gdiplus::OutOfMemory);
  Gdiplus::GpImage* image = nullptr;
  auto status = useColourManagement ? GdipLoadImageFromStreamICM(stream, &image)
                                    : GdipLoadImageFromStream(stream, &image);
  return Adopt(status, image);
}

std::vector<unsigned char> GdiImage::SaveImageToStream(
    std::string_view formatId, const Gdiplus::EncoderParameters* parameters) const {
  // Declared outside the block because `formatId` becomes a view of this string and is still read
  // by FindEncoder.
  std::string rawFormat;
  if (formatId.empty()) {
    GUID format{};
    // A bitmap created from pixels reports the memory bitmap format, which has no encoder; to save
    // one, name a format such as kPngFormat.
    if (!detail::RecordStatus(GdipGetImageRawFormat(native_, &format))) return {};
    rawFormat = GuidText(format);
    formatId = rawFormat;
  }
  CLSID encoder{};
  if (!FindEncoder(formatId, encoder)) return {};
  MemoryStream output;
  IStream* stream = output.Open();
  if (!stream) {
    detail::RecordStatus(Gdiplus::OutOfMemory);
    return {};
  }
  if (!detail::RecordStatus(GdipSaveImageToStream(native_, stream, &encoder, parameters))) return {};
  return output.GetBytes();
}

unsigned GdiImage::GetImageWidth() const noexcept {
  UINT width = 0;
  detail::RecordStatus(GdipGetImageWidth(native_, &width));
  return width;
}

unsigned GdiImage::GetImageHeight() const noexcept {
  UINT height = 0;
  detail::RecordStatus(GdipGetImageHeight(native_, &height));
  return height;
}

bool GdiBitmap::CreateBitmapFromFile(std::string_view path, bool useColourManagement) noexcept {
  ReleaseImage();
  std::wstring widePath = ::text::WideFromGbk(path);
  Gdiplus::GpBitmap* bitmap = nullptr;
  auto status = useColourManagement ? GdipCreateBitmapFromFileICM(widePath.c_str(), &bitmap)
                                    : GdipCreateBitmapFromFile(widePath.c_str(), &bitmap);
  return Adopt(status, bitmap);
}

bool GdiBitmap::CreateBitmapFromStream(std::span<const unsigned char> bytes,
                                       bool useColourManagement) noexcept {
  ReleaseImage();
  IStream* stream = imageStream_.Open(bytes);
  if (!stream) return detail::RecordStatus(Gdiplus::OutOfMemory);
  Gdiplus::GpBitmap* bitmap = nullptr;
  auto status = useColourManagement ? GdipCreateBitmapFromStreamICM(stream, &bitmap)
                                    : GdipCreateBitmapFromStream(stream, &bitmap);
  return Adopt(status, bitmap);
}

bool GdiBitmap::CreateBitmapFromScan0(int width, int height, int pixelFormat) noexcept {
  ReleaseImage();
  Gdiplus::GpBitmap* bitmap = nullptr;
  // Stride 0 with null pixels makes GDI+ allocate the pixel memory and free it with the bitmap.
  auto status = GdipCreateBitmapFromScan0(width, height, 0, static_cast<Gdiplus::PixelFormat>(pixelFormat),
                                          nullptr, &bitmap);
  return Adopt(status, bitmap);
}

bool GdiBitmap::CreateBitmapFromScan0(int width, int height, int stride, int pixelFormat,
                                      void* scan0) noexcept {
  ReleaseImage();
  Gdiplus::GpBitmap* bitmap = nullptr;
  // The stride is in bytes and must be a multiple of 4. For a bottom-up DIB of 10 x 3 pixels at 32
  // bits, rows take 40 bytes, so pass the bits plus 80 as `scan0` and -40 as the stride.
  auto status = GdipCreateBitmapFromScan0(width, height, stride, static_cast<Gdiplus::PixelFormat>(pixelFormat),
                                          static_cast<BYTE*>(scan0), &bitmap);
  return Adopt(status, bitmap);
}

bool GdiBitmap::CreateBitmapFromHBITMAP(HBITMAP source, HPALETTE palette) noexcept {
  ReleaseImage();
  Gdiplus::GpBitmap* bitmap = nullptr;
  // GDI+ copies the pixels, so the caller still owns `source`; it must not be selected into a DC
  // during the call.
  auto status = GdipCreateBitmapFromHBITMAP(source, palette, &bitmap);
  return Adopt(status, bitmap);
}

bool GdiBitmap::CreateBitmapFromHICON(HICON icon) noexcept {
  ReleaseImage();
  Gdiplus::GpBitmap* bitmap = nullptr;
  auto status = GdipCreateBitmapFromHICON(icon, &bitmap);
  return Adopt(status, bitmap);
}

// `background` shows where the picture is transparent: over opaque white, a fully transparent
// pixel comes out white.
HBITMAP GdiBitmap::CreateHBITMAPFromBitmap(Gdiplus::ARGB background) const noexcept {
  HBITMAP result = nullptr;
  if (!detail::RecordStatus(GdipCreateHBITMAPFromBitmap(nativeBitmap_, &result, background))) return nullptr;
  return result;
}

Gdiplus::ARGB GdiBitmap::BitmapGetPixel(int x, int y) const noexcept {
  Gdiplus::ARGB colour = 0;
  // 0 is also the colour of a transparent black pixel, so only the stored status tells a failure,
  // such as x equal to the width, from a real 0.
  if (!detail::RecordStatus(GdipBitmapGetPixel(nativeBitmap_, x, y, &colour))) return 0;
  return colour;
}

bool GdiBitmap::BitmapSetPixel(int x, int y, Gdiplus::ARGB colour) noexcept {
  return detail::RecordStatus(GdipBitmapSetPixel(nativeBitmap_, x, y, colour));
}

}  // namespace graphics
