#pragma once
// A real skinned window on the test's display: a borderless top-most window at the
// screen's top-left corner on a plain grey theme picture, so that every pixel the
// control skins leave alone has one known colour. Controls are added before the
// window is skinned; pixels are read back from the screen.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/gdi_image.h"
#include "skin/window/colour.h"
#include "skin/window/skin_options.h"
#include "skin/window/skin_startup.h"
#include "skin/window/skin_window.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/theme_setup.h"
#include "skin/window/window_properties.h"
#include "tests/support/message_pump.h"
#include "text/wide_text.h"

namespace skintest {

inline constexpr COLORREF kGround = 0x808080;
inline constexpr COLORREF kAccent = 0xFF8800;
inline constexpr int kWashAlpha = 100;

// `over` laid with `alpha` on `under`, per channel, as GDI+ blends.
inline int Blend(int under, int over, int alpha) { return under + (over - under) * alpha / 255; }
inline COLORREF BlendColour(COLORREF under, COLORREF over, int alpha) {
  return RGB(Blend(GetRValue(under), GetRValue(over), alpha), Blend(GetGValue(under), GetGValue(over), alpha),
             Blend(GetBValue(under), GetBValue(over), alpha));
}
// The ground under a white wash: what edit boxes and lists show behind their text.
inline COLORREF WashedGround() { return BlendColour(kGround, 0xFFFFFF, kWashAlpha); }

inline bool Near(COLORREF a, COLORREF b, int tolerance = 6) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}
// Tinted by accent 0xFF8800 (blue 255, green 136, red 0): more blue than red.
inline bool AccentTinted(COLORREF c) { return GetBValue(c) > GetRValue(c) + 30; }
inline int Brightness(COLORREF c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3; }
// A text pixel over the washed ground: the Song face is drawn with grey anti-aliased
// strokes, so text is told by being well darker than the ground, not by being black.
inline bool Ink(COLORREF c) { return Brightness(c) < Brightness(WashedGround()) - 50; }

// A one-colour PNG for the theme picture.
inline std::vector<unsigned char> PlainPicture(COLORREF colour) {
  graphics::GdiBitmap bitmap;
  bitmap.CreateBitmapFromScan0(64, 48);
  for (int x = 0; x < 64; ++x)
    for (int y = 0; y < 48; ++y) bitmap.BitmapSetPixel(x, y, skin::ColorToArgb(colour, 255));
  return bitmap.SaveImageToStream(graphics::kPngFormat);
}

// GDI+ and the skin's defaults for the whole runner.
inline skin::ScopedSkinStartup& SkinForTests() {
  static skin::ScopedSkinStartup startup;
  return startup;
}

struct ControlSpec {
  const char* className;
  const char* text;
  DWORD style;
  DWORD exStyle;
  int x, y, width, height;
};

class SkinnedWindowFixture {
 public:
  static constexpr int kWidth = 500;
  static constexpr int kHeight = 400;

  SkinnedWindowFixture() : picture_((SkinForTests(), PlainPicture(kGround))) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSW windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"SkinControlsTestWindow";
    RegisterClassW(&windowClass);
    window = CreateWindowExW(WS_EX_TOPMOST, L"SkinControlsTestWindow", L"controls", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                             kWidth, kHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    font_ = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体");
  }
  ~SkinnedWindowFixture() {
    if (IsWindow(window)) DestroyWindow(window);
    testsupport::PumpPendingMessages();
    DeleteObject(font_);
  }
  SkinnedWindowFixture(const SkinnedWindowFixture&) = delete;
  SkinnedWindowFixture& operator=(const SkinnedWindowFixture&) = delete;

  HWND Add(const ControlSpec& spec) {
    HWND control = CreateWindowExW(spec.exStyle, text::WideFromGbk(spec.className).c_str(), text::WideFromGbk(spec.text).c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | spec.style,
                                   spec.x, spec.y, spec.width, spec.height, window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextId_++)),
                                   GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return control;
  }
  // A report list view with the result lists' columns.
  HWND AddReportList(int x, int y, int width, int height) {
    HWND list = Add({WC_LISTVIEWA, "", WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL, WS_EX_CLIENTEDGE, x, y, width, height});
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                 LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const wchar_t* captions[] = {L"序号", L"名称", L"地址"};
    const int widths[] = {50, 150, 100};
    for (int i = 0; i < 3; ++i) {
      LVCOLUMNW column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.pszText = const_cast<wchar_t*>(captions[i]);
      column.cx = widths[i];
      SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    return list;
  }

  // Theme, options and skinning as the program's windows do them, then shown.
  void SkinAndShow() {
    skin::SetupTheme({.picture = {.file = {}, .bytes = picture_}, .colour = kGround, .accent = kAccent, .mode = 3});
    skin::SetSkinOptions(1, kWashAlpha);
    skin::SkinWindow(window, {.resizable = false});
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    Settle();
  }
  int Index() const { return skin::FindSkinnedWindow(window); }
  skin::SkinWindowEntry& Record() const { return *skin::SkinWindowAt(Index()); }

  // Lets every pending paint happen.
  void Settle(DWORD ms = 80) {
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    testsupport::PumpFor(ms);
  }

  // A pixel of `control` (client coordinates, or window coordinates with `whole`), read
  // back from the window's own picture.
  static COLORREF Pixel(HWND control, int x, int y, bool whole = false) {
    HDC dc = whole ? GetWindowDC(control) : GetDC(control);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(control, dc);
    return colour;
  }

  int clicks = 0;  // BN_CLICKED notifications the window received
  HWND window = nullptr;

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<SkinnedWindowFixture*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) ++self->clicks;
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }

  std::vector<unsigned char> picture_;
  HFONT font_ = nullptr;
  int nextId_ = 100;
};

}  // namespace skintest
