// Draws 10,000 filled rounded outlines (arcs and lines, closed) with linear and path
// gradient brushes into a 690 x 547 bitmap, once through the graphics layer's classes
// and once straight through the GDI+ flat API, and prints the best time of each, their
// ratio, and the process's GDI handle count and private bytes around the measured runs.
#include <cstdio>

#include "bench/bench_memory.h"
#include "graphics/gdi_brush.h"
#include "graphics/gdi_graphics.h"
#include "graphics/gdi_image.h"
#include "graphics/gdi_path.h"
#include "graphics/gdiplus_startup.h"

namespace {

using namespace Gdiplus::DllExports;

// The count is even, so each pass fills 5,000 shapes with a linear brush and 5,000 with a path
// gradient brush.
constexpr int kShapes = 10000;
constexpr int kRepetitions = 7;
constexpr int kWidth = 690;
constexpr int kHeight = 547;

// Position and size of one outline. The corner arcs use r as the side of their bounding square, so
// it is the corner's diameter, not its radius.
struct Shape {
  float x, y, w, h, r;
};

// Depends on the index alone, so both drawing routes get the same shapes in every run. Shape 20
// lies at x = 740 % 600 = 140 and y = 1060 % 487 = 86, and is 86 by 50. The largest right edge
// possible is 599 + 86 = 685 and the largest bottom edge 486 + 54 = 540, so nothing leaves the
// bitmap.
Shape ShapeAt(int i) {
  return {static_cast<float>(i * 37 % (kWidth - 90)), static_cast<float>(i * 53 % (kHeight - 60)),
          80.0f + static_cast<float>(i % 7), 50.0f + static_cast<float>(i % 5), 12.0f};
}

constexpr Gdiplus::ARGB kBlend[3] = {0xFFFF8800, 0x80FFFFFF, 0xFF2288DD};
// One position for each colour of kBlend. GDI+ requires the first to be 0 and the last to be 1.
constexpr float kPositions[3] = {0.0f, 0.4f, 1.0f};
constexpr Gdiplus::ARGB kSurround[1] = {0x20FFFFFF};

// Goes clockwise from the top right corner. The left edge has no call of its own: GDI+ joins the
// end of one arc to the start of the next with a straight line. Closing the figure draws the top
// edge in the same way.
void AddOutline(graphics::GdiPath& path, const Shape& s) {
  path.AddPathArc(s.x + s.w - s.r, s.y, s.r, s.r, 270, 90);
  path.AddPathLine(s.x + s.w, s.y + s.r / 2, s.x + s.w, s.y + s.h - s.r / 2);
  // This arc's square is one larger but also starts one further up and left, so it still touches
  // the right and bottom edges.
  path.AddPathArc(s.x + s.w - s.r - 1, s.y + s.h - s.r - 1, s.r + 1, s.r + 1, 0, 90);
  path.AddPathLine(s.x + s.w - s.r / 2, s.y + s.h, s.x + s.r / 2, s.y + s.h);
  path.AddPathArc(s.x, s.y + s.h - s.r, s.r, s.r, 90, 90);
  path.AddPathArc(s.x, s.y, s.r, s.r, 180, 90);
  path.ClosePathFigure();
}

void DrawWithClasses(graphics::GdiGraphics& surface) {
  for (int i = 0; i < kShapes; ++i) {
    const Shape s = ShapeAt(i);
    // Path and brush are made anew for each shape, as in DrawFlat, so the timing covers their
    // creation as well as the fill.
    graphics::GdiPath path;
    path.CreatePath();
    AddOutline(path, s);
    if (i % 2 == 0) {
      graphics::GdiLinearBrush brush;
      brush.CreateLineBrush(s.x, s.y, s.x, s.y + s.h, 0xFFFF8800, 0x10FFFFFF);
      brush.SetLinePresetBlend(kBlend, kPositions);
      surface.FillPath(brush, path);
    } else {
      graphics::GdiPathBrush brush;
      brush.CreatePathGradientFromPath(path);
      brush.SetPathGradientCenterColor(0xFFDDCA22);
      brush.SetPathGradientSurroundColorsWithCount(kSurround);
      brush.SetPathGradientFocusScales(0.6f, 0.4f);
      surface.FillPath(brush, path);
    }
  }
}

// Must stay call for call the same as AddOutline. A difference would make the time ratio compare
// unequal work and could change the compared pixel.
void AddOutlineFlat(Gdiplus::GpPath* path, const Shape& s) {
  GdipAddPathArc(path, s.x + s.w - s.r, s.y, s.r, s.r, 270, 90);
  GdipAddPathLine(path, s.x + s.w, s.y + s.r / 2, s.x + s.w, s.y + s.h - s.r / 2);
  GdipAddPathArc(path, s.x + s.w - s.r - 1, s.y + s.h - s.r - 1, s.r + 1, s.r + 1, 0, 90);
  GdipAddPathLine(path, s.x + s.w - s.r / 2, s.y + s.h, s.x + s.r / 2, s.y + s.h);
  GdipAddPathArc(path, s.x, s.y + s.h - s.r, s.r, s.r, 90, 90);
  GdipAddPathArc(path, s.x, s.y, s.r, s.r, 180, 90);
  GdipClosePathFigure(path);
}

void DrawFlat(Gdiplus::GpGraphics* surface) {
  for (int i = 0; i < kShapes; ++i) {
    const Shape s = ShapeAt(i);
    Gdiplus::GpPath* path = nullptr;
    GdipCreatePath(Gdiplus::FillModeAlternate, &path);
    AddOutlineFlat(path, s);
    if (i % 2 == 0) {
      Gdiplus::PointF start(s.x, s.y);
      Gdiplus::PointF end(s.x, s.y + s.h);
      Gdiplus::GpLineGradient* brush = nullptr;
      // Creating the brush needs a start and an end colour, but the preset blend set next replaces
      // them along the whole gradient.
      GdipCreateLineBrush(&start, &end, 0xFFFF8800, 0x10FFFFFF, Gdiplus::WrapModeTile, &brush);
      GdipSetLinePresetBlend(brush, kBlend, kPositions, 3);
      GdipFillPath(surface, brush, path);
      GdipDeleteBrush(brush);
    } else {
      Gdiplus::GpPathGradient* brush = nullptr;
      GdipCreatePathGradientFromPath(path, &brush);
      GdipSetPathGradientCenterColor(brush, 0xFFDDCA22);
      // GDI+ takes the number of colours through this pointer and writes back how many it used, so
      // it is set afresh for each brush. A single colour serves the whole outline.
      INT count = 1;
      GdipSetPathGradientSurroundColorsWithCount(brush, kSurround, &count);
      // The centre colour fills an inner area scaled to 0.6 of the width and 0.4 of the height:
      // for shape 1, 81 by 51, that is about 48.6 by 20.4.
      GdipSetPathGradientFocusScales(brush, 0.6f, 0.4f);
      GdipFillPath(surface, brush, path);
      GdipDeleteBrush(brush);
    }
    // The flat API has no owner objects, so brush and path are deleted by hand in each round; left
    // alive, 10,000 of each would pile up per pass and show in the memory figures.
    GdipDeletePath(path);
  }
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  // Counter ticks over ticks per second: 25,000,000 ticks at 10,000,000 a second give 2.5.
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Takes any callable as its own type, so only the drawing call stands between the two counter
// readings.
template <class Draw>
double Timed(Draw draw) {
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  draw();
  QueryPerformanceCounter(&end);
  return Seconds(start, end);
}

struct Usage {
  DWORD gdiObjects;
  SIZE_T privateBytes;
};

Usage CurrentUsage() {
  // Reading private bytes may walk the whole address space, so this belongs outside the timed
  // stretches.
  return {GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), bench::PrivateBytes()};
}

}  // namespace

int main() {
  // Declared first and so destroyed last: the class objects below must be gone before GDI+ shuts
  // down.
  graphics::ScopedGdiplusStartup startup;
  if (!startup.Started()) {
    std::printf("GDI+ did not start\n");
    return 1;
  }
  // The bitmap comes before the surface that draws into it, so it is destroyed after that surface.
  graphics::GdiBitmap classTarget;
  graphics::GdiGraphics classSurface;
  classTarget.CreateBitmapFromScan0(kWidth, kHeight);
  classSurface.GetImageGraphicsContext(classTarget);
  classSurface.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);

  Gdiplus::GpBitmap* flatTarget = nullptr;
  Gdiplus::GpGraphics* flatSurface = nullptr;
  // Stride 0 with a null pixel pointer makes GDI+ allocate the pixels itself.
  GdipCreateBitmapFromScan0(kWidth, kHeight, 0, PixelFormat32bppARGB, nullptr, &flatTarget);
  GdipGetImageGraphicsContext(flatTarget, &flatSurface);
  // Both surfaces need the same smoothing mode, or edge pixels and drawing cost would differ.
  GdipSetSmoothingMode(flatSurface, Gdiplus::SmoothingModeAntiAlias);

  // Warm-up: code paths, heaps and GDI+ caches settle before anything is measured.
  DrawWithClasses(classSurface);
  DrawFlat(flatSurface);

  const Usage before = CurrentUsage();
  double bestClasses = 1e30;
  double bestFlat = 1e30;
  for (int run = 0; run < kRepetitions; ++run) {
    // The two routes take turns within each run, so a slow spell of the machine is less likely to
    // hit just one of them; the best time then keeps the least disturbed run of each.
    double flat = Timed([&] { DrawFlat(flatSurface); });
    double classes = Timed([&] { DrawWithClasses(classSurface); });
    if (flat < bestFlat) bestFlat = flat;
    if (classes < bestClasses) bestClasses = classes;
  }
  // Taken while both bitmaps and surfaces still exist, as in the first reading, so a difference
  // comes from the measured runs and not from the clean-up.
  const Usage after = CurrentUsage();

  // Both pictures must be the same drawing.
  Gdiplus::ARGB classPixel = classTarget.BitmapGetPixel(300, 200);
  Gdiplus::ARGB flatPixel = 0;
  // The comparison is a sample of one pixel, read before the flat bitmap is disposed of.
  GdipBitmapGetPixel(flatTarget, 300, 200, &flatPixel);

  // The surface goes before the image it draws into, and both before GDI+ shuts down at the end of
  // main.
  GdipDeleteGraphics(flatSurface);
  GdipDisposeImage(flatTarget);

  std::printf("%d rounded gradient fills into %d x %d, best of %d runs\n", kShapes, kWidth, kHeight,
              kRepetitions);
  std::printf("flat API:  %.3f s\n", bestFlat);
  std::printf("classes:   %.3f s\n", bestClasses);
  // Above 1 the classes are slower: 0.210 s against 0.200 s is just at the target. Neither this
  // ratio nor a differing pixel changes the exit code.
  std::printf("ratio:     %.3f (target <= 1.05)\n", bestClasses / bestFlat);
  std::printf("same picture: %s (%08lx / %08lx)\n", classPixel == flatPixel ? "yes" : "NO",
              static_cast<unsigned long>(classPixel), static_cast<unsigned long>(flatPixel));
  std::printf("GDI objects:   before %lu, after %lu\n", static_cast<unsigned long>(before.gdiObjects),
              static_cast<unsigned long>(after.gdiObjects));
  std::printf("private bytes: before %llu, after %llu\n",
              static_cast<unsigned long long>(before.privateBytes),
              static_cast<unsigned long long>(after.privateBytes));
  return 0;
}
