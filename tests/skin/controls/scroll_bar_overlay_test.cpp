#include "doctest.h"
#include "graphics/gdi_image.h"
#include "resources/resource_ids.h"
#include "skin/controls/scroll_bar_overlay.h"
#include "skin/window/module_resource.h"
#include "tests/skin/controls/skinned_window_fixture.h"
#include "ui/list_view.h"

namespace {

using skintest::SkinnedWindowFixture;

struct LongListFixture : SkinnedWindowFixture {
  // The list is skinned while still empty, so its scroll bar appears only afterwards and the
  // overlay has to pick it up.
  LongListFixture() {
    list = AddReportList(20, 100, 400, 200);
    SkinAndShow();
    // 40 rows: a thumb much longer than an arrow button.
    for (int i = 0; i < 40; ++i) ui::ListSetCell(list, ui::ListAppendRow(list), 0, std::to_string(i + 1));
    Settle();
  }
  skin::ListSkinEntry& Entry() const { return Record().listSkins[0]; }
  HWND Overlay() const { return Entry().verticalOverlay; }
  RECT OverlayRect() const {
    RECT r;
    GetWindowRect(Overlay(), &r);
    return r;
  }
  // Asked from the system at each call, because scrolling and moving change it. The thumb's top
  // and bottom count from the start of the bar, not from the screen.
  SCROLLBARINFO Bar() const {
    SCROLLBARINFO bar{};
  bar.cbSize = sizeof(bar);
    GetScrollBarInfo(list, OBJID_VSCROLL, &bar);
    return bar;
  }
  // A WM_NC* point at (x, y) of the overlay.
  LPARAM ScreenPoint(int x, int y) const {
    const RECT r = OverlayRect();
    return MAKELPARAM(r.left + x, r.top + y);
  }
  HWND list = nullptr;
};

POINT DarkestPixel(const graphics::GdiBitmap& picture) {
  POINT darkest{0, 0};
  int lowest = 1 << 30;
  for (int x = 0; x < static_cast<int>(picture.GetImageWidth()); ++x) {
    for (int y = 0; y < static_cast<int>(picture.GetImageHeight()); ++y) {
      const unsigned p = picture.BitmapGetPixel(x, y);
      // Subtracting three times the alpha keeps transparent pixels from winning: opaque black
      // scores 0 - 765 = -765, while opaque white and fully transparent black both score 0.
      const int value = static_cast<int>((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) - 3 * static_cast<int>(p >> 24);
      if (value < lowest) {
        lowest = value;
        darkest = {x, y};
      }
    }
  }
  return darkest;
}

// The input goes through the system to whichever window lies under the pointer, so the overlay
// must be found there as it would be by a user. It is only queued here, so the caller has to pump
// messages.
void ClickScreen(int x, int y) {
  SetCursorPos(x, y);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

}  // namespace

TEST_CASE("a long list's vertical overlay covers its scroll bar with arrows, buttons and thumb in place") {
  LongListFixture fixture;
  REQUIRE(fixture.Overlay() != nullptr);
  CHECK(IsWindowVisible(fixture.Overlay()));
  const SCROLLBARINFO bar = fixture.Bar();
  const RECT overlay = fixture.OverlayRect();
  CHECK(EqualRect(&overlay, &bar.rcScrollBar));
  const int w = overlay.right - overlay.left;
  const int h = overlay.bottom - overlay.top;
  const int b = w;  // the arrow buttons' size on a standard bar

  // The parts are stored as first arrow, second arrow, thumb, which is why later tests read the
  // thumb from element 2.
  const auto& parts = fixture.Entry().verticalParts;
  const RECT expected[] = {{1, 1, w - 2, 17}, {1, h - 17, w - 2, h - 1}, {1, bar.xyThumbTop, b + 1, bar.xyThumbBottom}};
  for (int i = 0; i < 3; ++i) {
    CAPTURE(i);
    CHECK(EqualRect(&parts[i], &expected[i]));
  }

  // The up arrow's picture: at (5, 7) on a standard 17-pixel bar.
  graphics::GdiBitmap arrow;
  REQUIRE(arrow.CreateBitmapFromStream(skin::LoadModuleResource(IDR_GLYPH_ARROW_UP)));
  const POINT dark = DarkestPixel(arrow);
  const int arrowX = (b - static_cast<int>(arrow.GetImageWidth())) / 2;
  // Dividing by 2.0 keeps the half until the cast cuts it off: a picture 4 high gives 5.5 + 2 =
  // 7.5 and one 5 high gives 7, so both end at 7.
  const int arrowY = static_cast<int>((15 - static_cast<int>(arrow.GetImageHeight())) / 2.0 + 2);
  if (b == 17) CHECK(arrowX == 5);
  CHECK(arrowY == 7);
  // The darkest pixel is probed because it is sure to be part of the arrow, while a corner could
  // be transparent.
  CHECK(skintest::Brightness(SkinnedWindowFixture::Pixel(fixture.Overlay(), arrowX + dark.x, arrowY + dark.y)) < 110);

  struct Hit {
    int x, y, part;
  };
  const int thumbMiddle = (bar.xyThumbTop + bar.xyThumbBottom) / 2;
  // With the list at its top, h - 25 lies between the thumb and the second arrow, which begins at
  // h - 17. That is bare track and counts as no part.
  for (const Hit hit : {Hit{5, 7, skin::kPartFirstArrow}, Hit{5, h - 8, skin::kPartSecondArrow},
                        Hit{5, thumbMiddle, skin::kPartThumb}, Hit{5, h - 25, skin::kPartNone}}) {
    CAPTURE(hit.y);
    CHECK(skin::HitTestVerticalOverlay(fixture.list, fixture.ScreenPoint(hit.x, hit.y)) == hit.part);
  }
}

TEST_CASE("a click on the overlay's arrow scrolls the list and the overlay follows the thumb") {
  LongListFixture fixture;
  const int thumbBefore = fixture.Bar().xyThumbTop;
  const RECT overlay = fixture.OverlayRect();
  for (int i = 0; i < 5; ++i) {
    ClickScreen(overlay.left + 8, overlay.bottom - 8);
    testsupport::PumpFor(60);
  }
  CHECK(SendMessageW(fixture.list, LVM_GETTOPINDEX, 0, 0) > 0);
  const int thumbAfter = fixture.Bar().xyThumbTop;
  CHECK(thumbAfter > thumbBefore);
  CHECK(fixture.Entry().verticalParts[2].top == thumbAfter);

  // The wheel scrolls too, and the thumb follows.
  SendMessageW(fixture.list, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<unsigned short>(-WHEEL_DELTA * 3)) << 16, 0);
  fixture.Settle();
  CHECK(fixture.Entry().verticalParts[2].top == fixture.Bar().xyThumbTop);
  CHECK(fixture.Bar().xyThumbTop > thumbAfter);
}

TEST_CASE("the overlays follow their control as it moves, hides, shows and loses its scroll bar") {
  LongListFixture fixture;
  SetWindowPos(fixture.list, nullptr, 40, 90, 400, 200, SWP_NOZORDER);
  fixture.Settle();
  RECT overlay = fixture.OverlayRect();
  SCROLLBARINFO bar = fixture.Bar();
  CHECK(EqualRect(&overlay, &bar.rcScrollBar));

  // Moving the parent keeps the list's place within it but changes its place on the screen, where
  // the two rectangles are compared.
  SetWindowPos(fixture.window, nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  fixture.Settle();
  overlay = fixture.OverlayRect();
  bar = fixture.Bar();
  CHECK(EqualRect(&overlay, &bar.rcScrollBar));

  ShowWindow(fixture.list, SW_HIDE);
  // There is no pumping before this check: the overlay must be hidden by the time ShowWindow
  // returns.
  CHECK_FALSE(IsWindowVisible(fixture.Overlay()));
  ShowWindow(fixture.list, SW_SHOW);
  fixture.Settle();
  CHECK(IsWindowVisible(fixture.Overlay()));

  ui::ListDeleteAllRows(fixture.list);
  fixture.Settle();
  CHECK_FALSE(IsWindowVisible(fixture.Overlay()));  // no stale bar over the empty list

  // The overlays go with their control, though the window lives on.
  HWND vertical = fixture.Overlay();
  HWND horizontal = fixture.Entry().horizontalOverlay;
  DestroyWindow(fixture.list);
  CHECK_FALSE(IsWindow(vertical));
  CHECK_FALSE(IsWindow(horizontal));
}
