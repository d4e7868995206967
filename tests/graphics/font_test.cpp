#include <string>

#include "doctest.h"
#include "graphics/gdi_font.h"
#include "graphics/gdi_string_format.h"
#include "graphics_fixture.h"

using namespace graphics;

TEST_CASE("the program's Chinese font families resolve") {
  graphics_test::GdiplusStarted();
  for (const char* name : {"宋体", "黑体"}) {
    // Adds the family's name to a failure message, as both turns of the loop share the same
    // checks.
    CAPTURE(name);
    GdiFontFamily family;
    REQUIRE(family.CreateFontFamilyFromName(name));
    CHECK_FALSE(family.GetFamilyName().empty());

    GdiFont font;
    REQUIRE(font.CreateFont(name, 13, Gdiplus::FontStyleBold));
    CHECK(font.GetFontSize() == doctest::Approx(13));
    CHECK(font.GetFontStyle() == Gdiplus::FontStyleBold);

    GdiFontFamily ofFont;
    REQUIRE(font.GetFamily(ofFont));
    CHECK(ofFont.GetFamilyName() == family.GetFamilyName());
    REQUIRE(font.GetFamily(ofFont));  // filling it again releases the first family
  }
}

TEST_CASE("a family that is not installed fails and leaves nothing behind") {
  graphics_test::GdiplusStarted();
  GdiFont font;
  REQUIRE(font.CreateFont("宋体", 12));
  // The font already holds a valid one, so the checks below show that a failure drops it instead
  // of keeping the old font.
  CHECK_FALSE(font.CreateFont("No Such Family 无此字体", 12));
  CHECK(GdiLastStatus() == Gdiplus::FontFamilyNotFound);
  CHECK(font.IsEmpty());
  CHECK(font.NativeFont() == nullptr);
  // Reading the size of an empty font gives 0 and sets a status of its own, which is why
  // FontFamilyNotFound is checked first.
  CHECK(font.GetFontSize() == 0.0f);
  CHECK(GdiLastStatus() == Gdiplus::InvalidParameter);

  GdiFontFamily family;
  REQUIRE(family.CreateFontFamilyFromName("黑体"));
  CHECK_FALSE(family.CreateFontFamilyFromName("No Such Family"));
  CHECK(family.IsEmpty());
  CHECK(family.GetFamilyName().empty());
}

TEST_CASE("fonts are made from a device context and a GDI font") {
  graphics_test::GdiplusStarted();
  HDC dc = CreateCompatibleDC(nullptr);
  REQUIRE(dc);
  LOGFONTW logFont{};
  logFont.lfHeight = -20;
  logFont.lfWeight = FW_BOLD;
  logFont.lfCharSet = GB2312_CHARSET;
  lstrcpyW(logFont.lfFaceName, L"宋体");
  HFONT gdiFont = CreateFontIndirectW(&logFont);
  REQUIRE(gdiFont);

  GdiFont fromHandle;
  REQUIRE(fromHandle.CreateFontFromDC(dc, gdiFont));
  CHECK(fromHandle.GetFontSize() == doctest::Approx(20));
  CHECK((fromHandle.GetFontStyle() & Gdiplus::FontStyleBold) != 0);

  GdiFont fromDc;
  REQUIRE(fromDc.CreateFontFromDC(dc));

  SUBCASE("a handle that is not a font falls back to the context's own font") {
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    GdiFont fallback;
    REQUIRE(fallback.CreateFontFromDC(dc, reinterpret_cast<HFONT>(brush)));
    CHECK(fallback.GetFontSize() == doctest::Approx(fromDc.GetFontSize()));
    CHECK(fallback.GetFontSize() != doctest::Approx(20));
    DeleteObject(brush);
  }

  DeleteObject(gdiFont);
  DeleteDC(dc);
}

TEST_CASE("string formats take flags, alignments and trimming") {
  graphics_test::GdiplusStarted();
  GdiStringFormat format;
  REQUIRE(format.CreateStringFormat(0x2000, 0));
  REQUIRE(format.SetStringFormatFlags(0x1000 | 0x2000));
  INT flags = 0;
  // The flags are read from the native object, so the check does not rest on the wrapper's word.
  REQUIRE(Gdiplus::DllExports::GdipGetStringFormatFlags(format.NativeFormat(), &flags) == Gdiplus::Ok);
  CHECK(flags == (0x1000 | 0x2000));
  REQUIRE(format.SetStringFormatAlign(Gdiplus::StringAlignmentFar));
  REQUIRE(format.SetStringFormatLineAlign(Gdiplus::StringAlignmentCenter));
  REQUIRE(format.SetStringFormatTrimming(Gdiplus::StringTrimmingEllipsisCharacter));
  Gdiplus::StringAlignment align{};
  REQUIRE(Gdiplus::DllExports::GdipGetStringFormatAlign(format.NativeFormat(), &align) == Gdiplus::Ok);
  CHECK(align == Gdiplus::StringAlignmentFar);
}
