#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "doctest.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_font.h"
#include "graphics/gdi_path.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdi_string_format.h"
#include "graphics_fixture.h"
#include "tests/support/emulation.h"

#include <psapi.h>  // after <windows.h>

using namespace graphics;

namespace {

// One row per wrapper kind: how to make its native object, delete it, and ask the
// object something only a live object answers. GDI+ hands out installed font
// families shared and reference-counted, so their handles repeat by design.
struct PenKind {
  static constexpr bool kSharedHandles = false;
  using Wrapper = GdiPen;
  static bool Create(GdiPen& w) { return w.CreatePen1(0xFF102030, 7.5f); }
  static bool Delete(GdiPen& w) { return w.DeletePen(); }
  static bool Alive(const GdiPen& w) {
    float width = 0;
    // The width doubles as a mark that this is the pen Create made. 7.5 has an exact binary form,
    // so comparing floats with == is sound here.
    return Gdiplus::DllExports::GdipGetPenWidth(w.NativePen(), &width) == Gdiplus::Ok && width == 7.5f;
  }
};
struct PathKind {
  static constexpr bool kSharedHandles = false;
  using Wrapper = GdiPath;
  static bool Create(GdiPath& w) { return w.CreatePath() && w.AddPathRectangle(0, 0, 3, 3); }
  static bool Delete(GdiPath& w) { return w.DeletePath(); }
  static bool Alive(const GdiPath& w) {
    INT count = 0;
    // A rectangle adds four points to a path, so an empty path, with a count of 0, does not pass.
    return Gdiplus::DllExports::GdipGetPointCount(w.NativePath(), &count) == Gdiplus::Ok && count == 4;
  }
};
struct SolidKind {
  static constexpr bool kSharedHandles = false;
  using Wrapper = GdiSolidBrush;
  static bool Create(GdiSolidBrush& w) { return w.CreateSolidFill(0xFF112233); }
  static bool Delete(GdiSolidBrush& w) { return w.DeleteBrush(); }
  // Only the type is asked, which another solid brush would answer alike; the handle comparison in
  // the move test covers identity.
  static bool Alive(const GdiSolidBrush& w) { return w.GetBrushType() == Gdiplus::BrushTypeSolidColor; }
};
struct LinearKind {
  static constexpr bool kSharedHandles = false;
  using Wrapper = GdiLinearBrush;
  static bool Create(GdiLinearBrush& w) { return w.CreateLineBrush(0, 0, 10, 0, 0xFF000000, 0xFFFFFFFF); }
  static bool Delete(GdiLinearBrush& w) { return w.DeleteBrush(); }
  static bool Alive(const GdiLinearBrush& w) { return w.GetBrushType() == Gdiplus::BrushTypeLinearGradient; }
};
struct PathBrushKind {
  static constexpr bool kSharedHandles = false;
  using Wrapper = GdiPathBrush;
  static bool Create(GdiPathBrush& w) {
    // This path is destroyed on return while the brush lives on, so the brush must not depend on
    // it afterwards.
    GdiPath path;
    return path.CreatePath() && path.AddPathEllipse(0, 0, 10, 10) && w.CreatePathGradientFromPath(path);
  }
  static bool Delete(GdiPathBrush& w) { return w.DeleteBrush(); }
  static bool Alive(const GdiPathBrush& w) { return w.GetBrushType() == Gdiplus::BrushTypePathGradient; }
};
struct GraphicsKind {
  static constexpr bool kSharedHandles = false;
  using Wrapper = GdiGraphics;
  static bool Create(GdiGraphics& w) {
    // A graphics object needs its bitmap for as long as it lives, so one static bitmap serves all
    // of them. It is constructed after GdiplusStarted() has run in the calling test, and statics
    // are destroyed in reverse order, so it is gone before GDI+ shuts down.
    static GdiBitmap target;
    if (target.IsEmpty()) target.CreateBitmapFromScan0(4, 4);
    // Anti-aliasing is not the default mode, so Alive can tell this object from a freshly made
    // one.
    return w.GetImageGraphicsContext(target) && w.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  }
  static bool Delete(GdiGraphics& w) { return w.DeleteGraphics(); }
  static bool Alive(const GdiGraphics& w) {
    Gdiplus::SmoothingMode mode{};
    return Gdiplus::DllExports::GdipGetSmoothingMode(w.NativeGraphics(), &mode) == Gdiplus::Ok &&
           mode == Gdiplus::SmoothingModeAntiAlias;
  }
};
struct BitmapKind {
  static constexpr bool kSharedHandles = false;
  using Wrapper = GdiBitmap;
  static bool Create(GdiBitmap& w) { return w.CreateBitmapFromScan0(9, 3); }
  static bool Delete(GdiBitmap& w) { return w.DisposeImage(); }
  static bool Alive(const GdiBitmap& w) { return w.GetImageWidth() == 9; }
};
struct FontKind {
  static constexpr bool kSharedHandles = false;
  using Wrapper = GdiFont;
  static bool Create(GdiFont& w) { return w.CreateFont("宋体", 17); }
  static bool Delete(GdiFont& w) { return w.DeleteFont(); }
  static bool Alive(const GdiFont& w) { return w.GetFontSize() == 17.0f; }
};
struct FamilyKind {
  static constexpr bool kSharedHandles = true;
  using Wrapper = GdiFontFamily;
  static bool Create(GdiFontFamily& w) { return w.CreateFontFamilyFromName("黑体"); }
  static bool Delete(GdiFontFamily& w) { return w.DeleteFontFamily(); }
  // The name is not compared with the requested one, because a family can report its name in
  // another language.
  static bool Alive(const GdiFontFamily& w) { return !w.GetFamilyName().empty(); }
};
struct FormatKind {
  static constexpr bool kSharedHandles = false;
  using Wrapper = GdiStringFormat;
  static bool Create(GdiStringFormat& w) { return w.CreateStringFormat(0x1000, 0); }
  static bool Delete(GdiStringFormat& w) { return w.DeleteStringFormat(); }
  static bool Alive(const GdiStringFormat& w) {
    INT flags = 0;
    // The count of flags read starts at 0, so a call that wrote nothing would not pass for the
    // nonzero value set in Create.
    return Gdiplus::DllExports::GdipGetStringFormatFlags(w.NativeFormat(), &flags) == Gdiplus::Ok &&
           flags == 0x1000;
  }
};

// A macro, because TEST_CASE_TEMPLATE takes its types as separate arguments. A new Kind added here
// runs through both templated cases.
#define WRAPPER_KINDS \
  PenKind, PathKind, SolidKind, LinearKind, PathBrushKind, GraphicsKind, BitmapKind, FontKind, FamilyKind, FormatKind

SIZE_T PrivateBytes() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  // The extended structure begins with the fields of the plain one, and the size passed tells
  // Windows which of them it is filling. If the call fails the counters stay 0, which the memory
  // test rejects by requiring a baseline above 0.
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                       sizeof counters);
  // Wine leaves PrivateUsage at 0; its PagefileUsage counts the private pages in use
  // (on Windows the two are the same commit charge).
  return counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
}

}  // namespace

TEST_CASE_TEMPLATE("deleting twice reaches GDI+ once", Kind, WRAPPER_KINDS) {
  graphics_test::GdiplusStarted();
  typename Kind::Wrapper wrapper;
  // The status is not looked at here, since it may still be that of an earlier test.
  CHECK_FALSE(Kind::Delete(wrapper));  // empty from the start
  REQUIRE(Kind::Create(wrapper));
  REQUIRE(Kind::Delete(wrapper));
  CHECK(wrapper.IsEmpty());
  // This fixes a known status, so that a change made by the second delete would be noticed.
  REQUIRE(GdiLastStatus() == Gdiplus::Ok);
  // A second call into GDI+ would store InvalidParameter (null handle) or free twice.
  CHECK_FALSE(Kind::Delete(wrapper));
  CHECK(GdiLastStatus() == Gdiplus::Ok);
}

TEST_CASE_TEMPLATE("moving hands the native object over without releasing it", Kind, WRAPPER_KINDS) {
  graphics_test::GdiplusStarted();
  // Declared outside the block so that it outlives the source it takes the object from.
  typename Kind::Wrapper target;
  void* handle = nullptr;
  {
    typename Kind::Wrapper source;
    REQUIRE(Kind::Create(source));
    // Kept only to compare addresses; the test never releases the object through it.
    handle = source.GetNativeObject();
    target = std::move(source);
    CHECK(source.IsEmpty());
    CHECK_FALSE(Kind::Delete(source));
  }  // the moved-from wrapper is destroyed here
  CHECK(target.GetNativeObject() == handle);
  // Objects made now would reuse the memory of a wrongly released one.
  std::vector<typename Kind::Wrapper> others(4);
  // These are made while the target still holds its object, so a repeated handle would mean that
  // object had been freed. Shared font families are exempt from the comparison.
  for (auto& other : others) {
    REQUIRE(Kind::Create(other));
    if (!Kind::kSharedHandles) CHECK(other.GetNativeObject() != handle);
  }
  CHECK(Kind::Alive(target));

  SUBCASE("move-constructing keeps it alive too, and assigning over releases the old one") {
    typename Kind::Wrapper moved(std::move(target));
    CHECK(target.IsEmpty());
    CHECK(Kind::Alive(moved));
    // The wrapper already owns an object here, so the assignment has to let go of one and take
    // over another. Alive now answers for the object that came from others[0], which Create set up
    // in the same way.
    moved = std::move(others[0]);
    CHECK(others[0].IsEmpty());
    CHECK(Kind::Alive(moved));
  }
}

TEST_CASE("calls on empty wrappers fail and leave GDI+'s status behind") {
  graphics_test::GdiplusStarted();
  GdiGraphics graphics;
  GdiPen pen;
  GdiPath path;
  GdiSolidBrush solid;
  GdiLinearBrush linear;
  GdiPathBrush gradient;
  GdiTextureBrush texture;
  GdiImage image;
  GdiBitmap bitmap;
  GdiFont font;
  GdiStringFormat format;
  Gdiplus::RectF bounds;
  // GDI+ wants blend positions to run from 0 to 1. These are valid, so the empty brush is left as
  // the reason for the failure.
  const Gdiplus::ARGB colours[2] = {0xFF000000, 0xFFFFFFFF};
  const float positions[2] = {0, 1};

  // The lambdas refer to the wrappers above, which stay empty throughout: the rows that try to
  // create something fail as well, so later rows still meet an empty wrapper.
  const std::vector<std::pair<std::string, std::function<bool()>>> calls = {
      {"SetPenWidth", [&] { return pen.SetPenWidth(2); }},
      {"CreatePen2 with an empty brush", [&] { return pen.CreatePen2(solid, 1); }},
      {"AddPathLine", [&] { return path.AddPathLine(0, 0, 1, 1); }},
      {"ClosePathFigure", [&] { return path.ClosePathFigure(); }},
      {"SetLinePresetBlend", [&] { return linear.SetLinePresetBlend(colours, positions); }},
      {"SetPathGradientCenterColor", [&] { return gradient.SetPathGradientCenterColor(0); }},
      {"CreatePathGradientFromPath with an empty path", [&] { return gradient.CreatePathGradientFromPath(path); }},
      {"CreateTexture with an empty image", [&] { return texture.CreateTexture(image); }},
      {"SetSmoothingMode", [&] { return graphics.SetSmoothingMode(4); }},
      {"GraphicsClear", [&] { return graphics.GraphicsClear(0); }},
      {"GetImageGraphicsContext of an empty image", [&] { return graphics.GetImageGraphicsContext(image); }},
      {"DrawString", [&] { return graphics.DrawString("x", font, solid, bounds, format); }},
      {"MeasureString", [&] { return graphics.MeasureString("x", font, bounds, format, bounds); }},
      {"DrawImageRectRect", [&] { return graphics.DrawImageRectRect(image, 0, 0, 1, 1); }},
      {"BitmapSetPixel", [&] { return bitmap.BitmapSetPixel(0, 0, 0); }},
      {"SetStringFormatAlign", [&] { return format.SetStringFormatAlign(1); }},
      {"CreateBitmapFromScan0 of no size", [&] { return bitmap.CreateBitmapFromScan0(0, 5); }},
  };
  for (const auto& [name, call] : calls) {
    CAPTURE(name);
    // Without this brush, an error left by the row before would satisfy the last check even if the
    // call stored no status.
    GdiSolidBrush ok;
    REQUIRE(ok.CreateSolidFill(0));  // status Ok before each call
    CHECK_FALSE(call());
    CHECK(GdiLastStatus() != Gdiplus::Ok);
  }

  SUBCASE("a fill with an empty brush on a real surface fails too") {
    // Here the surface is real and only the brush is empty; the untouched pixel shows that nothing
    // was drawn.
    graphics_test::Canvas canvas(4, 4);
    CHECK_FALSE(canvas.graphics.FillRectangle(solid, 0, 0, 4, 4));
    CHECK(GdiLastStatus() == Gdiplus::InvalidParameter);
    CHECK(canvas.Pixel(1, 1) == 0u);
  }
}

TEST_CASE("pictures loaded again and again into one wrapper do not pile up") {
  graphics_test::GdiplusStarted();
  GdiBitmap picture;
  REQUIRE(picture.CreateBitmapFromScan0(256, 256));
  const std::vector<unsigned char> png = picture.SaveImageToStream(kPngFormat);
  REQUIRE_FALSE(png.empty());

  GdiImage image;
  GdiBitmap bitmap;
  auto loadAll = [&](int rounds) {
    for (int i = 0; i < rounds; ++i) {
      image.LoadImageFromStream(png);
      bitmap.CreateBitmapFromStream(png);
      GdiBitmap scratch;  // released by its destructor every round
      scratch.CreateBitmapFromScan0(256, 256);
    }
  };
  loadAll(20);  // warm-up
  const SIZE_T before = PrivateBytes();
  loadAll(200);  // each round decodes and makes 3 x 256 KB of pixels
  const SIZE_T after = PrivateBytes();
  REQUIRE(before > 0);
  const std::string emulator = testsupport::Emulator();
  if (emulator.empty()) {
    CHECK(after < before + 32 * 1024 * 1024);
  } else {
    MESSAGE("private bytes not compared under " << emulator
                                                << ": the figure is the emulator's, which grows as it translates code");
  }
  CHECK(image.GetImageWidth() == 256);
}
