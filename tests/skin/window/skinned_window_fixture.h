#pragma once
// A real skinned window on the test display, with the program's photograph as theme,
// and readers for the pixels of its window image.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "skin/window/module_resource.h"
#include "skin/window/skin_options.h"
#include "skin/window/skin_startup.h"
#include "skin/window/skin_window.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/theme_setup.h"
#include "skin/window/window_properties.h"
#include "text/wide_text.h"
#include "tests/support/message_pump.h"

namespace skintest {

inline int& DeactivationCount() {
  static int count = 0;
  return count;
}

// The skin started once for the runner; application deactivations are counted.
inline void StartSkin() {
  // The static is built on the first call and lives until the process ends, so further calls cost
  // nothing and every test may call this.
  static skin::ScopedSkinStartup startup([] { ++DeactivationCount(); });
}

inline const std::vector<unsigned char>& Photograph() {
  static const std::vector<unsigned char> bytes = skin::LoadModuleResource(IDR_BACKGROUND_PHOTO);
  return bytes;
}

inline void UseProgramTheme() {
  StartSkin();
  skin::SetupTheme({.picture = {.bytes = Photograph()}, .accent = 0xFF8800, .mode = 3});
  skin::SetSkinOptions(1, 100);
}

inline const wchar_t* TestWindowClass() {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = L"TarnwickSkinTestWindow";
    return RegisterClassW(&wc) != 0;
  }();
  return registered ? L"TarnwickSkinTestWindow" : nullptr;
}

struct WindowArgs {
  int width = 690;
  int height = 547;
  DWORD boxes = WS_MINIMIZEBOX;
  const char* title = "Tarnwick";
  bool show = true;
  bool skin = true;
};

// A borderless top-level window like the program's, skinned and shown (composed).
class SkinnedWindow {
 public:
  explicit SkinnedWindow(const WindowArgs& args = {}) {
    UseProgramTheme();
    hwnd_ = CreateWindowExW(0, TestWindowClass(), text::WideFromGbk(args.title).c_str(), WS_POPUP | WS_CLIPCHILDREN | args.boxes,
                            40, 40, args.width, args.height, nullptr, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
    if (args.skin) {
      skin::SkinWindow(hwnd_, {.resizable = false});
      skin::SetCloseEffect(hwnd_, 0);
    }
    if (args.show) {
      ShowWindow(hwnd_, SW_SHOWNA);
      testsupport::PumpPendingMessages();
    }
  }
  ~SkinnedWindow() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  SkinnedWindow(const SkinnedWindow&) = delete;
  SkinnedWindow& operator=(const SkinnedWindow&) = delete;

  HWND Hwnd() const { return hwnd_; }
  int Index() const { return skin::FindSkinnedWindow(hwnd_); }
  skin::SkinWindowEntry& Entry() const { return *skin::SkinWindowAt(Index()); }
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageW(hwnd_, message, wParam, lParam);
  }
  LRESULT MouseAt(UINT message, int x, int y) const { return Send(message, 0, MAKELPARAM(x, y)); }
  // The window image's pixel (COLORREF).
  COLORREF ImagePixel(int x, int y) const { return GetPixel(Entry().backgroundDc.Dc(), x, y); }
  std::vector<COLORREF> ImageRows(int top, int bottom) const {
    std::vector<COLORREF> pixels;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < Entry().imageWidth; ++x) pixels.push_back(ImagePixel(x, y));
    return pixels;
  }

 private:
  HWND hwnd_ = nullptr;
};

// The bounding box (inclusive right/bottom) of the pixels that differ between two
// pictures of the same rows, or an empty box.
struct Box {
  // Starting values lie beyond any pixel, so the first difference sets all four sides; with none,
  // right stays -1.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};

inline Box ChangedBox(const std::vector<COLORREF>& before, const std::vector<COLORREF>& after, int width,
                      int firstRow) {
  Box box;
  for (size_t i = 0; i < before.size() && i < after.size(); ++i) {
    if (before[i] == after[i]) continue;
    // With width 690 and firstRow 10, index 1400 is x 1400 % 690 = 20 and y 10 + 2 = 12.
    const int x = static_cast<int>(i) % width, y = firstRow + static_cast<int>(i) / width;
    box.left = std::min(box.left, x);
    box.right = std::max(box.right, x);
    box.top = std::min(box.top, y);
    box.bottom = std::max(box.bottom, y);
  }
  return box;
}

// Sum of the three channel differences: 0 for equal colours, 765 between black and white.
inline int ColourDistance(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
         std::abs(GetBValue(a) - GetBValue(b));
}

}  // namespace skintest
