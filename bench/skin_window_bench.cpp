// The skinned main window's painting costs, each against what no skin can avoid,
// measured in the same run (best of seven repetitions):
//  - a full composition of the 690 x 547 window image vs decoding the photograph and
//    drawing it stretched to 690 x 547 through the GDI+ flat API;
//  - a cached repaint (the window's WM_PAINT with nothing to recompose) vs one bare
//    690 x 547 BitBlt onto the window, and vs an unskinned window of that size whose
//    WM_PAINT makes the same BitBlt;
//  - one hover-fade tick (one caption button repainted and copied to the screen).
// Then private bytes before and after 10,000 compositions and 10,000 hover ticks.
// An argument replaces the 10,000.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "app/main_window.h"
#include "app/program_skin.h"
#include "bench/bench_clock.h"
#include "bench/bench_memory.h"
#include "graphics/gdiplus_include.h"
#include "graphics/memory_stream.h"
#include "resources/resource_ids.h"
#include "skin/window/frame_rendering.h"
#include "skin/window/memory_dc.h"
#include "skin/window/module_resource.h"
#include "skin/window/skin_window_table.h"
#include "tests/support/message_pump.h"

namespace {

using namespace Gdiplus::DllExports;

constexpr int kRepetitions = 7;
constexpr int kWidth = 690;
constexpr int kHeight = 547;

// Best time in ms per call over the repetitions of `calls` calls.
double BestPerCall(int calls, const std::function<void()>& work) {
  double best = 1e300;
  for (int r = 0; r < kRepetitions; ++r) {
    const double start = bench::NowMs();
    for (int i = 0; i < calls; ++i) work();
    best = std::min(best, (bench::NowMs() - start) / calls);
  }
  return best;
}

// The photograph decoded and drawn stretched into a 690 x 547 DIB, flat API only.
void DecodeAndStretch(const std::vector<unsigned char>& photo, HDC target) {
  graphics::MemoryStream bytes;
  IStream* stream = bytes.Open(photo);
  Gdiplus::GpImage* image = nullptr;
  GdipLoadImageFromStream(stream, &image);
  Gdiplus::GpGraphics* graphics = nullptr;
  GdipCreateFromHDC(target, &graphics);
  GdipDrawImageRectI(graphics, image, 0, 0, kWidth, kHeight);
  GdipDeleteGraphics(graphics);
  GdipDisposeImage(image);
}

// An unskinned window of the same size whose WM_PAINT copies a ready image (the HDC
// in its user data): what any window repainting from a cache pays for the message.
LRESULT CALLBACK PlainPaintProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  BitBlt(dc, 0, 0, kWidth, kHeight, reinterpret_cast<HDC>(GetWindowLongPtrW(window, GWLP_USERDATA)), 0, 0,
         SRCCOPY);
  EndPaint(window, &paint);
  return 0;
}

HWND CreatePlainPaintWindow(HDC image) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = PlainPaintProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = "BenchPlainPaint";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(image));
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const app::ProgramSkin skin;
  search::SearchState state;
  app::MainWindowOptions options;
  options.quitOnClose = false;
  options.checkLinksByDefault = false;
  options.linkChecks.hosts = {{"", "127.0.0.1:9"}};
  app::MainWindow window(state, std::move(options));
  if (!window.Create()) return 1;
  testsupport::PumpFor(300);
  HWND hwnd = window.Window();
  const int index = skin::FindSkinnedWindow(hwnd);
  skin::SkinWindowEntry& entry = *skin::SkinWindowAt(index);

  const std::vector<unsigned char> photo = skin::LoadModuleResource(IDR_BACKGROUND_PHOTO);
  skin::MemoryDc target = skin::MemoryDc::CreateWithDib(kWidth, kHeight);
  const double compose = BestPerCall(5, [&] { skin::ComposeWindowImage(index, nullptr, false); });
  const double decode = BestPerCall(5, [&] { DecodeAndStretch(photo, target.Dc()); });
  std::printf("composition %.3f ms, photo decode + stretch %.3f ms: ratio %.3f\n", compose, decode,
              compose / decode);

  // The window's own WM_PAINT: its children (which the window's invalidation reaches,
  // the skin having taken WS_CLIPCHILDREN off) paint themselves and are left out here.
  const double repaint = BestPerCall(200, [&] {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
  });
  const double blit = BestPerCall(200, [&] {
    HDC dc = GetDC(hwnd);
    BitBlt(dc, 0, 0, kWidth, kHeight, entry.backgroundDc.Dc(), 0, 0, SRCCOPY);
    ReleaseDC(hwnd, dc);
  });
  std::printf("cached repaint %.3f ms, bare BitBlt %.3f ms: ratio %.3f\n", repaint, blit, repaint / blit);
  HWND plain = CreatePlainPaintWindow(entry.backgroundDc.Dc());
  testsupport::PumpPendingMessages();
  const double plainRepaint = BestPerCall(200, [&] {
    RedrawWindow(plain, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
  });
  DestroyWindow(plain);
  std::printf("  the same BitBlt in an unskinned window's WM_PAINT %.3f ms: ratio %.3f\n", plainRepaint,
              repaint / plainRepaint);
  testsupport::PumpPendingMessages();

  // Hover on the minimize button, then ticks that alternate fading in and out.
  const LPARAM overMinimize = MAKELPARAM(635, 10);
  SendMessageW(hwnd, WM_MOUSEMOVE, 0, overMinimize);
  SendMessageW(hwnd, WM_MOUSEHOVER, 0, 0);
  auto tick = [&] {
    if (entry.fadeIn.step >= 8) entry.fadeIn.step = 0;
    SendMessageW(hwnd, WM_TIMER, reinterpret_cast<WPARAM>(hwnd), 0);
  };
  const double hover = BestPerCall(200, tick);
  std::printf("hover tick %.3f ms (one caption button)\n", hover);

  testsupport::PumpPendingMessages();
  const SIZE_T before = bench::PrivateBytes();
  for (int i = 0; i < rounds; ++i) skin::ComposeWindowImage(index, nullptr, false);
  for (int i = 0; i < rounds; ++i) tick();
  testsupport::PumpPendingMessages();
  const SIZE_T after = bench::PrivateBytes();
  std::printf("private bytes before %llu, after %d compositions and %d hover ticks %llu (%+lld)\n",
              static_cast<unsigned long long>(before), rounds, rounds, static_cast<unsigned long long>(after),
              static_cast<long long>(after) - static_cast<long long>(before));
  KillTimer(hwnd, reinterpret_cast<UINT_PTR>(hwnd));
  return 0;
}
