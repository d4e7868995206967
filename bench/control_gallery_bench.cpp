// Repainting the whole control gallery (the window and every control in it) with the
// control skins against the same window with them switched off (skinControls 0), in
// one run; then private bytes before and after 10,000 skinned repaints.
#include <windows.h>

#include <algorithm>
#include <cstdio>

#include "bench/bench_memory.h"
#include "gallery/gallery_window.h"
#include "skin/window/skin_startup.h"
#include "tests/support/message_pump.h"

namespace {

constexpr int kRepaintsPerRun = 100;
constexpr int kRuns = 7;
constexpr int kLeakRepaints = 10000;

void RepaintAll(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

double Seconds(const LARGE_INTEGER& start, const LARGE_INTEGER& end) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double TimeRepaints(HWND window, int count) {
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  for (int i = 0; i < count; ++i) RepaintAll(window);
  GdiFlush();
  QueryPerformanceCounter(&end);
  return Seconds(start, end);
}

// Best of kRuns runs of kRepaintsPerRun repaints, for a gallery made with `skinControls`.
double BestRepaintTime(int skinControls) {
  auto gallery = gallery::ControlGallery::Create(skinControls);
  if (!gallery) return -1;
  testsupport::PumpFor(200);
  RepaintAll(gallery->Window());
  double best = 1e9;
  for (int run = 0; run < kRuns; ++run) best = std::min(best, TimeRepaints(gallery->Window(), kRepaintsPerRun));
  return best;
}

}  // namespace

int main() {
  setvbuf(stdout, nullptr, _IONBF, 0);  // figures show as they come, also into a file
  skin::ScopedSkinStartup skinStartup;
  const double skinned = BestRepaintTime(1);
  const double plain = BestRepaintTime(0);
  if (skinned < 0 || plain < 0) {
    std::printf("the gallery could not be made\n");
    return 1;
  }
  std::printf("%d whole-gallery repaints, best of %d runs\n", kRepaintsPerRun, kRuns);
  std::printf("controls skinned:     %.3f s (%.2f ms a repaint)\n", skinned, skinned * 1000 / kRepaintsPerRun);
  std::printf("skinControls 0:       %.3f s (%.2f ms a repaint)\n", plain, plain * 1000 / kRepaintsPerRun);
  std::printf("ratio:                %.2f\n", skinned / plain);

  auto gallery = gallery::ControlGallery::Create(1);
  testsupport::PumpFor(200);
  TimeRepaints(gallery->Window(), 200);  // let every cache and pool settle
  const SIZE_T before = bench::PrivateBytes();
  const double leakRun = TimeRepaints(gallery->Window(), kLeakRepaints);
  const SIZE_T after = bench::PrivateBytes();
  std::printf("private bytes: before %llu, after %d repaints %llu (%+lld), %.1f s\n",
              static_cast<unsigned long long>(before), kLeakRepaints, static_cast<unsigned long long>(after),
              static_cast<long long>(after) - static_cast<long long>(before), leakRun);
  return 0;
}
