/*
 * Exercises the image, bitmap and memory-stream wrappers: making bitmaps, encoding and decoding
 * PNG bytes, converting to and from Windows handles, and copying bytes into a stream. The cases
 * that use GDI+ call GdiplusStarted() first and then build their own wrappers, so none depends on
 * another. A failure is read in two steps, the return value and then GdiLastStatus(), before a
 * further GDI+ call can store a new status.
 */
#include <array>
#include <vector>

#include "doctest.h"
#include "graphics/gdi_brush.h"
#include "graphics/memory_stream.h"
#include "graphics_fixture.h"

using namespace graphics;
using graphics_test::Canvas;

namespace {

// A 7 x 5 picture with a red pixel at (2, 3), encoded as PNG.
std::vector<unsigned char> SamplePng() {
  // Width and height differ so that swapping them shows up. Pixels that are not set stay
  // transparent black, which is why (3, 3) reads 0 after decoding.
  GdiBitmap bitmap;
  bitmap.CreateBitmapFromScan0(7, 5);
  bitmap.BitmapSetPixel(2, 3, 0xFFFF0000);
  return bitmap.SaveImageToStream(kPngFormat);
}

}  // namespace

TEST_CASE("a new bitmap is 32-bit ARGB and transparent black") {
  graphics_test::GdiplusStarted();
  GdiBitmap bitmap;
  REQUIRE(bitmap.CreateBitmapFromScan0(12, 9));
  CHECK(bitmap.GetImageWidth() == 12);
  CHECK(bitmap.GetImageHeight() == 9);
  Gdiplus::PixelFormat format = 0;
  REQUIRE(Gdiplus::DllExports::GdipGetImagePixelFormat(bitmap.NativeImage(), &format) == Gdiplus::Ok);
  CHECK(format == static_cast<Gdiplus::PixelFormat>(kPixelFormat32bppArgb));
  CHECK(bitmap.BitmapGetPixel(0, 0) == 0u);
  // Coordinates start at 0, so (11, 8) is the last pixel of a 12 x 9 bitmap.
  CHECK(bitmap.BitmapGetPixel(11, 8) == 0u);
  REQUIRE(bitmap.BitmapSetPixel(4, 4, 0x80123456));
  CHECK(bitmap.BitmapGetPixel(4, 4) == 0x80123456u);

  SUBCASE("reading outside the bitmap fails and says why") {
    // Column 12 is one past the end. The returned 0 is also what a transparent black pixel reads
    // as, so only the status tells the two apart.
    CHECK(bitmap.BitmapGetPixel(12, 0) == 0u);
    CHECK(GdiLastStatus() == Gdiplus::InvalidParameter);
  }
}

TEST_CASE("PNG encoding round-trips size and pixels") {
  graphics_test::GdiplusStarted();
  std::vector<unsigned char> png = SamplePng();
  REQUIRE(png.size() > 8);
  // A PNG starts with the byte 0x89 followed by the letters PNG; the size check above keeps these
  // reads in range.
  CHECK(png[0] == 0x89);
  CHECK(png[1] == 'P');

  GdiImage image;
  REQUIRE(image.LoadImageFromStream(png));
  CHECK(image.GetImageWidth() == 7);
  CHECK(image.GetImageHeight() == 5);

  GdiBitmap bitmap;
  REQUIRE(bitmap.CreateBitmapFromStream(png));
  CHECK(bitmap.BitmapGetPixel(2, 3) == 0xFFFF0000u);
  CHECK(bitmap.BitmapGetPixel(3, 3) == 0u);

  SUBCASE("with no format given the image's own format is used") {
    std::vector<unsigned char> again = image.SaveImageToStream();
    REQUIRE(again.size() > 8);
    CHECK(again[1] == 'P');
  }
  SUBCASE("a format with no installed encoder gives no bytes") {
    CHECK(image.SaveImageToStream("{00000000-0000-0000-0000-000000000000}").empty());
    GdiBitmap fresh;  // a memory bitmap's own format has no encoder either
    REQUIRE(fresh.CreateBitmapFromScan0(3, 3));
    CHECK(fresh.SaveImageToStream().empty());
  }
}

TEST_CASE("loading bytes again into the same wrapper replaces image and stream") {
  graphics_test::GdiplusStarted();
  std::vector<unsigned char> png = SamplePng();
  GdiBitmap bitmap;
  REQUIRE(bitmap.CreateBitmapFromStream(png));
  // GDI+ may read from the stream for as long as the image lives, so image and stream have to be
  // replaced as a pair.
  REQUIRE(bitmap.CreateBitmapFromStream(png));
  CHECK(bitmap.BitmapGetPixel(2, 3) == 0xFFFF0000u);

  GdiImage image;
  REQUIRE(image.LoadImageFromStream(png));
  REQUIRE(image.LoadImageFromStream(png));
  png.assign(png.size(), 0);  // the image keeps its own copy of the bytes
  Canvas canvas(7, 5);
  // Drawing can be the moment the pixels are decoded, so it comes after the caller's bytes were
  // wiped.
  REQUIRE(canvas.graphics.DrawImage(image, 0, 0));
  CHECK(canvas.Pixel(2, 3) == 0xFFFF0000u);

  REQUIRE(image.DisposeImage());
  CHECK(image.IsEmpty());
  CHECK_FALSE(image.DisposeImage());
}

TEST_CASE("bytes that are no picture leave the wrapper empty with the status kept") {
  graphics_test::GdiplusStarted();
  const std::vector<unsigned char> junk(64, 0x5A);
  GdiImage image;
  CHECK_FALSE(image.LoadImageFromStream(junk));
  CHECK(GdiLastStatus() != Gdiplus::Ok);
  CHECK(image.IsEmpty());
  CHECK(image.NativeImage() == nullptr);

  GdiBitmap bitmap;
  // The bitmap starts out valid, so the failed load below is seen to drop the old picture too.
  REQUIRE(bitmap.CreateBitmapFromScan0(2, 2));
  CHECK_FALSE(bitmap.CreateBitmapFromStream(junk));
  CHECK(GdiLastStatus() != Gdiplus::Ok);
  CHECK(bitmap.IsEmpty());
  CHECK(bitmap.NativeBitmap() == nullptr);

  CHECK_FALSE(bitmap.CreateBitmapFromFile("C:\\no such folder\\图片.png"));
  CHECK(GdiLastStatus() != Gdiplus::Ok);
}

TEST_CASE("bitmaps convert to and from Windows bitmaps and icons") {
  graphics_test::GdiplusStarted();
  GdiBitmap bitmap;
  REQUIRE(bitmap.CreateBitmapFromScan0(6, 4));
  REQUIRE(bitmap.BitmapSetPixel(1, 2, 0xFF00FF00));

  HBITMAP windowsBitmap = bitmap.CreateHBITMAPFromBitmap(0xFFFFFFFF);
  REQUIRE(windowsBitmap);
  BITMAP info{};
  REQUIRE(GetObjectA(windowsBitmap, sizeof info, &info) == sizeof info);
  CHECK(info.bmWidth == 6);
  CHECK(info.bmHeight == 4);

  GdiBitmap back;
  REQUIRE(back.CreateBitmapFromHBITMAP(windowsBitmap));
  // Only the colour is compared, because a GDI bitmap carries no dependable alpha.
  CHECK((back.BitmapGetPixel(1, 2) & 0xFFFFFF) == 0x00FF00u);
  CHECK((back.BitmapGetPixel(0, 0) & 0xFFFFFF) == 0xFFFFFFu);  // the background colour
  // The handle belongs to the caller, and it is deleted after the last read from the bitmap made
  // from it.
  DeleteObject(windowsBitmap);

  // A system icon loaded with a null instance is shared, so it must not be destroyed.
  HICON icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
  REQUIRE(icon);
  GdiBitmap fromIcon;
  REQUIRE(fromIcon.CreateBitmapFromHICON(icon));
  CHECK(fromIcon.GetImageWidth() > 0);

  GdiBitmap empty;
  CHECK(empty.CreateHBITMAPFromBitmap(0) == nullptr);
  CHECK(GdiLastStatus() == Gdiplus::InvalidParameter);
}

TEST_CASE("a memory stream holds a zero-filled copy cut to its size") {
  const std::array<unsigned char, 4> bytes = {1, 2, 3, 4};
  MemoryStream stream;
  REQUIRE(stream.Open(bytes, 6));
  CHECK(stream.GetStream() != nullptr);
  CHECK(stream.GetMemory() != nullptr);
  // Size() may exceed the request, but GetBytes() must return exactly the six bytes asked for.
  CHECK(stream.Size() >= 6);
  CHECK(stream.GetBytes() == std::vector<unsigned char>{1, 2, 3, 4, 0, 0});

  REQUIRE(stream.Open(bytes, 2));  // a smaller size cuts the copy instead of overrunning
  CHECK(stream.GetBytes() == std::vector<unsigned char>{1, 2});

  MemoryStream moved(std::move(stream));
  CHECK(stream.GetStream() == nullptr);
  CHECK(moved.GetBytes() == std::vector<unsigned char>{1, 2});
  moved.Release();
  CHECK(moved.GetMemory() == nullptr);
  CHECK(moved.GetBytes().empty());
}
