/*
 * Draws with the GDI+ wrappers on small surfaces and compares single pixels with the colours
 * expected there. Objects are filled by a Create call before they are used, and REQUIRE stops a
 * test as soon as a step it depends on fails. A canvas pixel that nothing has painted reads 0,
 * which tells untouched ground from paint. Flat fills are compared exactly, gradients within a
 * tolerance through ArgbNear. Doctest runs a test case again from its top for each subcase, so a
 * subcase sees what the shared lines before it painted, but nothing from its siblings.
 */
#include <array>

#include "doctest.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_font.h"
#include "graphics/gdi_path.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdi_string_format.h"
#include "graphics_fixture.h"

using namespace graphics;
using graphics_test::ArgbNear;
using graphics_test::Canvas;

namespace {

// The colours are 0xAARRGGBB with full alpha, so none of them can be mistaken for an unpainted
// pixel.
constexpr Gdiplus::ARGB kRed = 0xFFFF0000;
constexpr Gdiplus::ARGB kBlue = 0xFF0000FF;
constexpr Gdiplus::ARGB kWhite = 0xFFFFFFFF;

// The skin's rounded rectangle: four corner arcs of size r joined by lines, closed.
void AddRounded(GdiPath& path, float x, float y, float w, float h, float r) {
  // Here r is the width of an arc's bounding box, so the corner radius is r / 2. The arcs go
  // clockwise from the top right, because GDI+ joins the end of one to the start of the next with
  // a line; another order would cross the figure. The bottom right box is one larger but starts
  // one earlier, so it still ends at the same edge: with x = 0, w = 99 and r = 20 it runs from 78
  // to 99.
  path.AddPathArc(x + w - r, y, r, r, 270, 90);
  path.AddPathArc(x + w - r - 1, y + h - r - 1, r + 1, r + 1, 0, 90);
  path.AddPathArc(x, y + h - r, r, r, 90, 90);
  path.AddPathArc(x, y, r, r, 180, 90);
  path.ClosePathFigure();
}

}  // namespace

TEST_CASE("solid fills, clears and lines land on the expected pixels") {
  Canvas canvas(40, 30);
  REQUIRE(canvas.graphics.GraphicsClear(kWhite));
  GdiSolidBrush red;
  REQUIRE(red.CreateSolidFill(kRed));
  // The rectangle covers columns 10 to 19 and rows 5 to 14, so x = 9 is the first column outside
  // it.
  REQUIRE(canvas.graphics.FillRectangle(red, 10, 5, 10, 10));
  CHECK(canvas.Pixel(15, 10) == kRed);
  CHECK(canvas.Pixel(25, 10) == kWhite);
  CHECK(canvas.Pixel(9, 10) == kWhite);

  GdiPen pen;
  REQUIRE(pen.CreatePen1(kBlue, 1));
  REQUIRE(canvas.graphics.DrawLine(pen, 0, 25, 39, 25));
  CHECK(canvas.Pixel(30, 25) == kBlue);
  CHECK(canvas.Pixel(30, 27) == kWhite);

  SUBCASE("a pen painting with a brush draws in the brush's colour") {
    GdiPen brushPen;
    REQUIRE(brushPen.CreatePen2(red, 3));
    // The pen starts 3 wide, which would cover only columns 1 to 3 around the edge at x = 2. Red
    // at x = 4 therefore proves that the new width took effect.
    REQUIRE(brushPen.SetPenWidth(5));
    REQUIRE(canvas.graphics.DrawRectangle(brushPen, 2, 2, 30, 20));
    CHECK(canvas.Pixel(2, 12) == kRed);
    CHECK(canvas.Pixel(4, 12) == kRed);  // width 5 reaches two pixels inwards
  }
}

TEST_CASE("a filled rounded path leaves its corners clear and fills its middle") {
  Canvas canvas(100, 50);
  GdiPath path;
  REQUIRE(path.CreatePath());
  AddRounded(path, 0, 0, 99, 49, 20);
  GdiSolidBrush brush;
  REQUIRE(brush.CreateSolidFill(kRed));
  REQUIRE(canvas.graphics.FillPath(brush, path));
  CHECK(canvas.Pixel(50, 25) == kRed);
  // The corner radius is 10, so the top left arc is centred on (10, 10). Pixel (1, 1) lies about
  // 12.7 away from it, outside the arc.
  CHECK(canvas.Pixel(1, 1) == 0u);
  CHECK(canvas.Pixel(97, 1) == 0u);
  CHECK(canvas.Pixel(1, 47) == 0u);
  CHECK(canvas.Pixel(50, 1) == kRed);  // the top edge between the arcs is straight

  SUBCASE("reset empties the path but keeps it usable") {
    REQUIRE(path.ResetPath());
    REQUIRE(path.AddPathRectangle(0, 0, 5, 5));
    REQUIRE(path.AddPathEllipse(80, 30, 10, 10));
    GdiSolidBrush blue;
    REQUIRE(blue.CreateSolidFill(kBlue));
    REQUIRE(canvas.graphics.FillPath(blue, path));
    CHECK(canvas.Pixel(1, 1) == kBlue);
    CHECK(canvas.Pixel(85, 35) == kBlue);
    // The middle is still red from the first fill. Had the reset left the rounded figure in the
    // path, the blue fill would have covered it.
    CHECK(canvas.Pixel(50, 25) == kRed);
  }

  SUBCASE("drawing the outline touches the edge, not the middle") {
    GdiPen pen;
    REQUIRE(pen.CreatePen1(kBlue, 1));
    REQUIRE(canvas.graphics.DrawPath(pen, path));
    CHECK(canvas.Pixel(50, 0) == kBlue);
    CHECK(canvas.Pixel(50, 25) == kRed);
  }
}

TEST_CASE("a linear gradient runs from its start colour to its end colour") {
  Canvas canvas(101, 10);
  GdiLinearBrush brush;
  // The gradient line is as long as the canvas is wide, so the pattern does not repeat inside it,
  // and x = 50 gets about half of each colour.
  REQUIRE(brush.CreateLineBrush(0, 0, 101, 0, kRed, kBlue));
  REQUIRE(canvas.graphics.FillRectangle(brush, 0, 0, 101, 10));
  CHECK(ArgbNear(canvas.Pixel(0, 5), kRed, 12));
  CHECK(ArgbNear(canvas.Pixel(100, 5), kBlue, 12));
  CHECK(ArgbNear(canvas.Pixel(50, 5), 0xFF800080, 16));

  SUBCASE("a preset blend places its colours at their positions") {
    const std::array<Gdiplus::ARGB, 3> colours = {kRed, kWhite, kBlue};
    const std::array<float, 3> positions = {0.0f, 0.5f, 1.0f};
    // GDI+ wants the positions to begin at 0 and end at 1. The white at 0.5 lands near x = 50,
    // where the plain gradient had purple.
    REQUIRE(brush.SetLinePresetBlend(colours, positions));
    REQUIRE(canvas.graphics.FillRectangle(brush, 0, 0, 101, 10));
    CHECK(ArgbNear(canvas.Pixel(50, 5), kWhite, 16));
    CHECK(ArgbNear(canvas.Pixel(0, 5), kRed, 12));
  }

  SUBCASE("a linear blend with focus 0 starts at the end colour") {
    // This blend puts the end colour at the focus and falls back to the start colour on both
    // sides. With the focus at 0 the left edge is blue.
    REQUIRE(brush.SetLineLinearBlend(0.0f, 1.0f));
    REQUIRE(canvas.graphics.FillRectangle(brush, 0, 0, 101, 10));
    CHECK(ArgbNear(canvas.Pixel(0, 5), kBlue, 12));
  }

  SUBCASE("lists of different lengths are refused before GDI+ reads them") {
    const std::array<Gdiplus::ARGB, 3> colours = {kRed, kWhite, kBlue};
    const std::array<float, 2> positions = {0.0f, 1.0f};
    // GDI+ takes one count for both lists, so three colours with two positions would make it read
    // past the end of the positions.
    CHECK_FALSE(brush.SetLinePresetBlend(colours, positions));
    CHECK(GdiLastStatus() == Gdiplus::InvalidParameter);
  }
}

TEST_CASE("a path gradient goes from its centre colour to its surround colours") {
  Canvas canvas(100, 100);
  GdiPath path;
  REQUIRE(path.CreatePath());
  REQUIRE(path.AddPathRectangle(0, 0, 100, 100));
  GdiPathBrush brush;
  REQUIRE(brush.CreatePathGradientFromPath(path));
  REQUIRE(brush.SetPathGradientCenterColor(kRed));
  const std::array<Gdiplus::ARGB, 1> surround = {kBlue};

  SUBCASE("the count receives how many colours GDI+ took") {
    int count = 1;
    REQUIRE(brush.SetPathGradientSurroundColorsWithCount(surround, &count));
    CHECK(count == 1);
  }
  SUBCASE("a count beyond the colours given is refused") {
    // The count goes in as the number of colours to read, and 4 would run past the single one
    // given. The lines after the subcase then show that the refused call leaves the brush usable.
    int count = 4;
    CHECK_FALSE(brush.SetPathGradientSurroundColorsWithCount(surround, &count));
    CHECK(GdiLastStatus() == Gdiplus::InvalidParameter);
  }
  // With the count omitted every colour is passed.
  REQUIRE(brush.SetPathGradientSurroundColorsWithCount(surround));
  // The inner fifth of the shape, about 40 to 60 each way, gets the full centre colour; the blend
  // to blue fills the rest, so pixels near the edge are almost pure blue.
  REQUIRE(brush.SetPathGradientFocusScales(0.2f, 0.2f));
  REQUIRE(canvas.graphics.FillPath(brush, path));
  CHECK(ArgbNear(canvas.Pixel(50, 50), kRed, 16));
  CHECK(ArgbNear(canvas.Pixel(1, 50), kBlue, 24));
  CHECK(ArgbNear(canvas.Pixel(50, 98), kBlue, 24));
}

TEST_CASE("clipping limits where fills land until it is reset") {
  Canvas canvas(60, 60);
  GdiSolidBrush red;
  REQUIRE(red.CreateSolidFill(kRed));

  REQUIRE(canvas.graphics.SetClipRect(10, 10, 20, 20, Gdiplus::CombineModeReplace));
  REQUIRE(canvas.graphics.FillRectangle(red, 0, 0, 60, 60));
  CHECK(canvas.Pixel(15, 15) == kRed);
  CHECK(canvas.Pixel(5, 5) == 0u);
  CHECK(canvas.Pixel(40, 40) == 0u);

  GdiPath circle;
  REQUIRE(circle.CreatePath());
  REQUIRE(circle.AddPathEllipse(30, 30, 30, 30));
  // The mode has to be replace: the circle's box starts at 30, where the earlier rectangle ends,
  // so an intersection would leave nothing to paint.
  REQUIRE(canvas.graphics.SetClipPath(circle, Gdiplus::CombineModeReplace));
  GdiSolidBrush blue;
  REQUIRE(blue.CreateSolidFill(kBlue));
  REQUIRE(canvas.graphics.FillRectangle(blue, 0, 0, 60, 60));
  CHECK(canvas.Pixel(45, 45) == kBlue);
  CHECK(canvas.Pixel(31, 31) == 0u);  // inside the square, outside the circle
  CHECK(canvas.Pixel(15, 15) == kRed);

  REQUIRE(canvas.graphics.ResetClip());
  REQUIRE(canvas.graphics.FillRectangle(blue, 0, 0, 60, 60));
  // Neither clip reached (5, 5), so blue here shows that the reset removed the limit altogether.
  CHECK(canvas.Pixel(5, 5) == kBlue);
}

TEST_CASE("images are drawn at natural size or stretched whole into a rectangle") {
  GdiBitmap source;
  REQUIRE(source.CreateBitmapFromScan0(2, 2));
  REQUIRE(source.BitmapSetPixel(0, 0, kRed));
  REQUIRE(source.BitmapSetPixel(1, 0, kBlue));
  REQUIRE(source.BitmapSetPixel(0, 1, kWhite));
  REQUIRE(source.BitmapSetPixel(1, 1, 0xFF00FF00));

  Canvas canvas(40, 40);
  // Nearest neighbour keeps each source pixel a flat 10 x 10 block, and the half pixel offset
  // lines the blocks up with the target. Smoothing would mix the four colours and break the exact
  // comparisons.
  REQUIRE(canvas.graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor));
  REQUIRE(canvas.graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf));
  REQUIRE(canvas.graphics.DrawImageRectRect(source, 0, 0, 20, 20, Gdiplus::UnitPixel));
  CHECK(canvas.Pixel(3, 3) == kRed);
  CHECK(canvas.Pixel(16, 3) == kBlue);
  CHECK(canvas.Pixel(3, 16) == kWhite);
  CHECK(canvas.Pixel(16, 16) == 0xFF00FF00);

  REQUIRE(canvas.graphics.DrawImage(source, 30, 30));
  CHECK(canvas.Pixel(30, 30) == kRed);
  CHECK(canvas.Pixel(31, 31) == 0xFF00FF00);
  CHECK(canvas.Pixel(33, 33) == 0u);

  SUBCASE("a texture brush tiles the picture") {
    GdiTextureBrush texture;
    REQUIRE(texture.CreateTexture(source));
    CHECK(texture.GetBrushType() == Gdiplus::BrushTypeTextureFill);
    Canvas tiled(8, 8);
    REQUIRE(tiled.graphics.FillRectangle(texture, 0, 0, 8, 8));
    // The picture repeats every 2 pixels, so (4, 4) shows source pixel (0, 0) and (5, 6) shows (1,
    // 0).
    CHECK(tiled.Pixel(4, 4) == kRed);
    CHECK(tiled.Pixel(5, 6) == kBlue);
  }
}

TEST_CASE("text is drawn and measured from ANSI (GBK) strings") {
  Canvas canvas(200, 40);
  GdiFont font;
  REQUIRE(font.CreateFont("宋体", 16, Gdiplus::FontStyleBold, Gdiplus::UnitPixel));
  GdiStringFormat format;
  REQUIRE(format.CreateStringFormat(0x2000, 0));
  REQUIRE(format.SetStringFormatAlign(Gdiplus::StringAlignmentCenter));
  REQUIRE(format.SetStringFormatLineAlign(Gdiplus::StringAlignmentCenter));
  REQUIRE(format.SetStringFormatTrimming(Gdiplus::StringTrimmingEllipsisCharacter));
  // Setting flags replaces the earlier value, so 0x2000 has to be given again.
  REQUIRE(format.SetStringFormatFlags(0x1000 | 0x2000));
  GdiSolidBrush black;
  REQUIRE(black.CreateSolidFill(0xFF000000));

  const Gdiplus::RectF layout(0, 0, 200, 40);
  REQUIRE(canvas.graphics.DrawString("给我搜", font, black, layout, format));
  int inked = 0;
  for (int x = 0; x < 200; ++x) {
    for (int y = 0; y < 40; ++y) {
      // Opaque black differs from an unpainted pixel only in its alpha. Ink is counted rather than
      // looked up at fixed places, because glyph shapes depend on the installed font.
      if (canvas.Pixel(x, y) != 0) ++inked;
    }
  }
  CHECK(inked > 20);
  CHECK(canvas.Pixel(2, 2) == 0u);  // centred: the left edge stays clear

  Gdiplus::RectF one, three;
  REQUIRE(canvas.graphics.MeasureString("给", font, layout, format, one));
  REQUIRE(canvas.graphics.MeasureString("给我搜", font, layout, format, three));
  CHECK(one.Width > 8);
  // GDI+ pads a measured string at its ends, not around each character, so three characters come
  // to less than three times one. Twice is a bound that holds.
  CHECK(three.Width > 2 * one.Width);

  SUBCASE("a path made from the text fills like the text") {
    GdiFontFamily family;
    REQUIRE(family.CreateFontFamilyFromName("黑体"));
    GdiPath path;
    REQUIRE(path.CreatePath());
    REQUIRE(path.AddPathString("搜", family, 30, Gdiplus::RectF(0, 0, 40, 40), 0, format));
    Canvas outline(40, 40);
    REQUIRE(outline.graphics.FillPath(black, path));
    int pathInk = 0;
    for (int x = 0; x < 40; ++x) {
      for (int y = 0; y < 40; ++y) pathInk += outline.Pixel(x, y) != 0;
    }
    CHECK(pathInk > 20);
  }
}

TEST_CASE("a surface opened on a device context draws into the selected bitmap") {
  graphics_test::GdiplusStarted();
  HDC dc = CreateCompatibleDC(nullptr);
  REQUIRE(dc);
  BITMAPINFO info{};
  // The negative height puts the top row first in memory, and 32 bits per pixel make each pixel
  // one DWORD, so pixels[n] with n below 16 is column n of the top row.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  REQUIRE(dib);
  HGDIOBJ old = SelectObject(dc, dib);
  {
    GdiGraphics graphics;
    REQUIRE(graphics.CreateFromHDC(dc));
    REQUIRE(graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias));
    REQUIRE(graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality));
    GdiSolidBrush red;
    REQUIRE(red.CreateSolidFill(kRed));
    REQUIRE(graphics.FillRectangle(red, 0, 0, 8, 16));
  }  // the surface is flushed and deleted here
  const auto* pixels = static_cast<const DWORD*>(bits);
  // The top byte is masked off, as only the colour matters here. Columns 0 to 7 were filled;
  // column 12 keeps the zero a new DIB section starts with.
  CHECK((pixels[2] & 0xFFFFFF) == 0xFF0000);
  CHECK((pixels[12] & 0xFFFFFF) == 0);
  // The bitmap must be out of the device context before it is deleted, as GDI does not delete a
  // selected one.
  SelectObject(dc, old);
  DeleteObject(dib);
  DeleteDC(dc);
}
