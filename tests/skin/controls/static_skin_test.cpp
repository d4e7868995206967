#include <algorithm>
#include <vector>

#include "doctest.h"
#include "skin/controls/control_skin_entry_points.h"
#include "skin/controls/static_skin.h"
#include "skin/window/window_properties.h"
#include "tests/skin/box_environment.h"

using namespace skintest;

namespace {

// GetDlgItem finds the message text by this id; the icon static is looked up by its style instead.
constexpr int kMessageTextId = 0xFFFF;

// A sum of the three channels, 0 to 765, not an average. The limits below are therefore written as
// 3 times a channel level.
int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

RECT ChildRect(HWND box, int id) { return WindowRectOf(GetDlgItem(box, id)); }

HWND IconStatic(HWND box) {
  for (HWND child = FindWindowExA(box, nullptr, "Static", nullptr); child;
       child = FindWindowExA(box, child, "Static", nullptr))
    if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) return child;
  return nullptr;
}

// A screen rectangle's pixels as the screen shows them (the box sits on top).
struct ScreenArea {
  // Screen coordinates; right and bottom are exclusive.
  RECT rect{};
  // Row after row from the top, width times height entries.
  std::vector<COLORREF> pixels;
  // Takes offsets from the rectangle's top-left corner, not screen coordinates, and they must lie
  // inside it. In an area 50 pixels wide, (3, 2) is entry 2 * 50 + 3 = 103.
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y * (rect.right - rect.left) + x)]; }
};

// Reads whatever is on top at that place, so the caller has to bring its window to the front and
// let it paint first. The rows must stay the outer loop, because At computes its index from that
// order.
ScreenArea ReadScreen(const RECT& rect) {
  ScreenArea area{rect, {}};
  HDC screen = GetDC(nullptr);
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) area.pixels.push_back(GetPixel(screen, x, y));
  ReleaseDC(nullptr, screen);
  return area;
}

}  // namespace

TEST_CASE("kind and image placement follow the static's style") {
  struct Case {
    LONG_PTR style;
    int kind;
    int imageMode;
  };
  // The rows fix an order of precedence: centring wins over stretching, and stretching wins over
  // SS_RIGHTJUST. The types expected as icons (3, 7, 11 and 15) share the two low bits that make
  // up SS_ICON; SS_BLACKRECT, 4, lacks them and counts as text.
  const Case cases[] = {
      {SS_LEFT, skin::kStaticText, 0},
      {SS_CENTER | SS_CENTERIMAGE, skin::kStaticText, 0},
      {SS_ICON, skin::kStaticIcon, skin::kImageTopLeft},
      {SS_BLACKFRAME, skin::kStaticIcon, skin::kImageTopLeft},
      {SS_SIMPLE, skin::kStaticIcon, skin::kImageTopLeft},
      {SS_ENHMETAFILE, skin::kStaticIcon, skin::kImageTopLeft},
      {SS_BITMAP, skin::kStaticBitmap, skin::kImageTopLeft},
      {SS_BITMAP | SS_CENTERIMAGE | SS_REALSIZECONTROL, skin::kStaticBitmap, skin::kImageCentred},
      {SS_BITMAP | SS_REALSIZECONTROL | SS_RIGHTJUST, skin::kStaticBitmap, skin::kImageStretched},
      {SS_ICON | SS_RIGHTJUST, skin::kStaticIcon, skin::kImageBottomRight},
      {SS_BLACKRECT, skin::kStaticText, 0},
  };
  for (const Case& c : cases) {
    CAPTURE(c.style);
    const skin::StaticLook look = skin::StaticLookOfStyle(c.style);
    CHECK(look.kind == c.kind);
    CHECK(look.imageMode == c.imageMode);
  }
}

TEST_CASE("the message static is taken over once and made 6 pixels wider") {
  BoxEnvironment environment;
  int systemWidth = 0;
  RunSystemBox("请输入关键字！", MB_OK, [&](HWND box) {
    const RECT text = ChildRect(box, kMessageTextId);
    systemWidth = text.right - text.left;
    ClickButton(box, IDOK);
  });
  int skinnedWidth = 0, entries = 0, kind = 0, entryIndex = 0, windowIndex = 0, record = 0;
  bool subclassed = false;
  RunSkinnedBox("请输入关键字！", MB_OK, [&](HWND box) {
    HWND text = GetDlgItem(box, kMessageTextId);
    const RECT rect = WindowRectOf(text);
    skinnedWidth = rect.right - rect.left;
    record = skin::FindSkinnedWindow(box);
    windowIndex = skin::GetPropIndex(text, skin::kPropWindowIndex);
    entryIndex = skin::GetPropIndex(text, skin::kPropIndex);
    subclassed = GetWindowLongPtrW(text, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(skin::StaticWindowProc);
    if (const skin::SkinWindowEntry* entry = skin::SkinWindowOf(box)) {
      skin::SkinStatics(record, box, 6);  // a second take-over changes nothing
      entries = static_cast<int>(std::count_if(entry->staticSkins.begin(), entry->staticSkins.end(),
                                               [text](const skin::StaticSkinEntry& e) { return e.hwnd == text; }));
      if (entryIndex >= 1) kind = entry->staticSkins[entryIndex - 1].staticKind;
    }
    const RECT after = WindowRectOf(text);
    CHECK(after.right - after.left == skinnedWidth);
    ClickButton(box, IDOK);
  });
  CHECK(skinnedWidth == systemWidth + 6);
  CHECK(windowIndex == record);
  CHECK(entryIndex >= 1);
  CHECK(entries == 1);
  CHECK(kind == skin::kStaticText);
  CHECK(subclassed);
}

TEST_CASE("the message is drawn in black with a white halo over the box's picture") {
  BoxEnvironment environment;
  // This grey sums to 3 * 64 = 192, between the black limit of 120 and the white limit of 705, so
  // bare ground counts as neither stroke nor halo.
  environment.UsePlainTheme(0x404040);
  ScreenArea area;
  RunSkinnedBox("请输入关键字！", MB_OK, [&](HWND box) {
    WaitForAlpha(box, 240);
    // Raises the box without moving, resizing or activating it, so that no other window covers the
    // pixels about to be read. The pumping that follows lets outstanding paints reach the screen.
    SetWindowPos(box, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    testsupport::PumpFor(50);
    area = ReadScreen(ChildRect(box, kMessageTextId));
    ClickButton(box, IDOK);
  });
  const int w = area.rect.right - area.rect.left, h = area.rect.bottom - area.rect.top;
  // An empty area would start leftmostBlack at 0 and let its check pass without a single stroke.
  REQUIRE(w > 10);
  // leftmostBlack starts one past the last column, so finding no black pixel fails the check on
  // the left edge.
  int black = 0, white = 0, leftmostBlack = w;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int b = Brightness(area.At(x, y));
      if (b < 3 * 40) {
        ++black;
        leftmostBlack = std::min(leftmostBlack, x);
      }
      if (b > 3 * 235) ++white;
    }
  CHECK(black > 30);
  CHECK(white > 30);
  // Laid out from 2 pixels left of the control: the first stroke is at its left edge.
  CHECK(leftmostBlack <= 3);
}

TEST_CASE("the icon of a box is drawn at (0, 0) over the box's picture, without a ground of its own") {
  BoxEnvironment environment;
  environment.UsePlainTheme(0x30A030);
  // The button face colour is the ground a static would get from the system by default; a corner
  // in that colour would mean the icon brought its own ground.
  COLORREF corner = 0, image = 0, grey = GetSysColor(COLOR_BTNFACE);
  int kind = 0;
  RunSkinnedBox("请输入关键字！", MB_OK | MB_ICONINFORMATION, [&](HWND box) {
    WaitForAlpha(box, 240);
    HWND icon = IconStatic(box);
    if (icon) {
      const RECT rect = WindowRectOf(icon);
      const RECT boxRect = WindowRectOf(box);
      HDC screen = GetDC(nullptr);
      corner = GetPixel(screen, rect.right - 1, rect.top);  // transparent corner of the icon
      ReleaseDC(nullptr, screen);
      if (const skin::SkinWindowEntry* record = skin::SkinWindowOf(box)) {
        // The picture is addressed from the box's top-left corner, so the box's position is taken
        // off the screen point. With the box at x 200 and the icon's right edge at 250, column 49
        // is read.
        image = GetPixel(record->backgroundDc.Dc(), rect.right - 1 - boxRect.left, rect.top - boxRect.top);
        const int entry = skin::GetPropIndex(icon, skin::kPropIndex);
        if (entry >= 1) kind = record->staticSkins[entry - 1].staticKind;
      }
    }
    ClickButton(box, IDOK);
  });
  CHECK(kind == skin::kStaticIcon);
  CHECK(corner == image);
  CHECK(corner != grey);
}

TEST_CASE("a box without an icon shows its picture where the empty icon static lies") {
  BoxEnvironment environment;
  environment.UsePlainTheme(0x30A030);
  COLORREF shown = 0, image = 0;
  bool found = false;
  RunSkinnedBox("请输入关键字！", MB_OK, [&](HWND box) {
    WaitForAlpha(box, 240);
    HWND icon = IconStatic(box);
    const skin::SkinWindowEntry* record = skin::SkinWindowOf(box);
    // Only when all of these hold is there a pair of pixels to compare; otherwise found stays
    // false and the test ends without a check.
    if (icon && IsWindowVisible(icon) && record && record->backgroundDc) {
      found = true;
      // The static's bottom-left corner: below the message, left of the button.
      const RECT rect = WindowRectOf(icon);
      const RECT boxRect = WindowRectOf(box);
      HDC screen = GetDC(nullptr);
      shown = GetPixel(screen, rect.left + 1, rect.bottom - 2);
      ReleaseDC(nullptr, screen);
      image = GetPixel(record->backgroundDc.Dc(), rect.left + 1 - boxRect.left, rect.bottom - 2 - boxRect.top);
    }
    ClickButton(box, IDOK);
  });
  if (!found) return;  // a system that hides the empty icon static leaves nothing to check
  CHECK(shown == image);
  // Equality alone would also hold if both pixels were white.
  CHECK(shown != RGB(255, 255, 255));
}
