// What the kinds' painters put on the screen, read back from the gallery's pixels.
#include <windows.h>
#include <commctrl.h>

#include <cstdlib>

#include "doctest.h"
#include "skin/controls/trackbar_skin.h"
#include "skin/controls/toolbar_skin.h"
#include "skin/window/skin_theme.h"
#include "tests/gallery/gallery_fixture.h"

using namespace gallerytest;

namespace {

bool Bluish(const Rgb& c) { return c.b - c.r > 60; }  // the accent 0xFF8800 is a light blue
bool Greyish(const Rgb& c) { return std::abs(c.r - c.b) < 20 && std::abs(c.r - c.g) < 20; }

void Hover(HWND control, int x, int y) {
  SendMessageW(control, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

// Pixels of `area` the skin painted since the control was smeared (pixels the window
// does not show are left out).
int CountRepainted(const ScreenPixels& screen, HWND control, const RECT& area) {
  int count = 0;
  for (int x = area.left; x < area.right; ++x)
    for (int y = area.top; y < area.bottom; ++y) {
      const COLORREF pixel = screen.At(control, x, y);
      if (pixel != kSmear && pixel != CLR_INVALID) ++count;
    }
  return count;
}

int CountSmeared(const ScreenPixels& screen, HWND control, const RECT& area) {
  int count = 0;
  for (int x = area.left; x < area.right; ++x)
    for (int y = area.top; y < area.bottom; ++y)
      if (screen.At(control, x, y) == kSmear) ++count;
  return count;
}

RECT Whole(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  return {0, 0, r.right - r.left, r.bottom - r.top};
}

}  // namespace

TEST_CASE("progress bars fill their share of the trough with the accent") {
  GalleryFixture fixture;
  const auto& c = fixture.Controls();
  ScreenPixels screen;
  // 50 of 0..100 over 200 pixels.
  CHECK(Bluish(screen.RgbAt(c.progressBar, 50, 14)));
  CHECK_FALSE(Bluish(screen.RgbAt(c.progressBar, 150, 14)));
  // 15 of 10..20 is half full too.
  CHECK(Bluish(screen.RgbAt(c.offsetRangeProgressBar, 50, 14)));
  CHECK_FALSE(Bluish(screen.RgbAt(c.offsetRangeProgressBar, 150, 14)));
  // The vertical bar (70 %) grows from the bottom.
  CHECK(Bluish(screen.RgbAt(c.verticalProgressBar, 12, 140)));
  CHECK(Bluish(screen.RgbAt(c.verticalProgressBar, 12, 60)));
  CHECK_FALSE(Bluish(screen.RgbAt(c.verticalProgressBar, 9, 20)));
}

TEST_CASE("up-down hover lights the half under the mouse and repaints only what changes") {
  GalleryFixture fixture;
  HWND upDown = fixture.Controls().upDown;  // 17 x 30, halves 0..14 and 15..29
  ScreenPixels screen;
  const RECT upper{1, 1, 16, 14};
  const RECT lower{1, 16, 16, 29};
  skin::SkinWindowEntry& record = fixture.Record();

  Smear(upDown, kSmear);
  Hover(upDown, 8, 16);
  CHECK(record.upDownSkins[0].hot == 1);
  CHECK(record.upDownSkins[0].hotPart == 1);
  CHECK(CountSmeared(screen, upDown, lower) == 0);
  CHECK(CountRepainted(screen, upDown, upper) == 0);  // entering lights one half only

  Smear(upDown, kSmear);
  Hover(upDown, 3, 25);  // same half: nothing is repainted
  CHECK(CountRepainted(screen, upDown, Whole(upDown)) == 0);

  Hover(upDown, 8, 15);  // y = 15 is the upper half: both halves change
  CHECK(record.upDownSkins[0].hotPart == 0);
  CHECK(CountSmeared(screen, upDown, upper) == 0);
  CHECK(CountSmeared(screen, upDown, lower) == 0);
  const Rgb lit = screen.RgbAt(upDown, 3, 7);
  const Rgb unlit = screen.RgbAt(upDown, 3, 22);
  CHECK(lit.b - lit.r > unlit.b - unlit.r);

  // A repaint of its own keeps the half under the mouse lit, not the last click's.
  Hover(upDown, 8, 25);
  RedrawWindow(upDown, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Rgb lowerAfterRepaint = screen.RgbAt(upDown, 3, 22);
  const Rgb upperAfterRepaint = screen.RgbAt(upDown, 3, 7);
  CHECK(lowerAfterRepaint.b - lowerAfterRepaint.r > upperAfterRepaint.b - upperAfterRepaint.r);

  SendMessageW(upDown, WM_MOUSELEAVE, 0, 0);
  CHECK(record.upDownSkins[0].hot == 0);
  CHECK(record.hotIndex == 0);
}

TEST_CASE("an up-down control pressed without the mouse over it shows no pressed look") {
  GalleryFixture fixture;
  HWND upDown = fixture.Controls().upDown;
  ScreenPixels screen;
  const Rgb before = screen.RgbAt(upDown, 3, 22);
  fixture.Record().upDownSkins[0].pressed = 1;
  fixture.Record().upDownSkins[0].lastPoint = MAKELPARAM(8, 22);
  RedrawWindow(upDown, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Rgb after = screen.RgbAt(upDown, 3, 22);
  CHECK(before.r == after.r);
  CHECK(before.b == after.b);
}

TEST_CASE("trackbar hover grows the thumb, repaints only the thumb, and keeps it large on repaint") {
  GalleryFixture fixture;
  HWND trackbar = fixture.Controls().trackbar;
  ScreenPixels screen;
  skin::TrackbarState state;
  SendMessageW(trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&state.thumb));
  SendMessageW(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&state.channel));
  state.rangeMax = 100;
  state.tickMode = 1;
  const RECT thumbArea = skin::TrackbarThumbArea(state);

  Smear(trackbar, kSmear);
  Hover(trackbar, thumbArea.left + 4, thumbArea.top + 4);
  CHECK(fixture.Record().trackbarSkins[0].hot == 1);
  const RECT beforeThumb{0, 0, thumbArea.left, 30};
  const RECT afterThumb{thumbArea.right, 0, 200, 30};
  CHECK(CountRepainted(screen, trackbar, beforeThumb) == 0);
  CHECK(CountRepainted(screen, trackbar, afterThumb) == 0);
  CHECK(CountSmeared(screen, trackbar, thumbArea) == 0);

  // The large thumb reaches pixels the small one leaves to the channel.
  state.hot = true;
  const skin::FloatRect large = skin::TrackbarLayout(state).thumb;
  const int probeX = static_cast<int>(large.x + large.width - 2);
  const int probeY = static_cast<int>(large.y + large.height / 2);
  const COLORREF hotPixel = screen.At(trackbar, probeX, probeY);
  RedrawWindow(trackbar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  CHECK(screen.At(trackbar, probeX, probeY) == hotPixel);

  SendMessageW(trackbar, WM_MOUSELEAVE, 0, 0);
  CHECK(fixture.Record().trackbarSkins[0].hot == 0);
  CHECK(screen.At(trackbar, probeX, probeY) != hotPixel);
}

TEST_CASE("combo box frames turn to the accent while hovered and back when left") {
  GalleryFixture fixture;
  HWND combo = fixture.Controls().dropDownList;
  ScreenPixels screen;
  RECT r = Whole(combo);
  const int middle = r.bottom / 2;
  CHECK_FALSE(Bluish(screen.RgbAt(combo, 0, middle)));
  Smear(combo, kSmear);
  Hover(combo, 20, middle);
  CHECK(Bluish(screen.RgbAt(combo, 0, middle)));
  // Only the frame and the drop button are repainted on hover.
  CHECK(screen.At(combo, 30, middle) == kSmear);
  SendMessageW(combo, WM_MOUSELEAVE, 0, 0);
  CHECK_FALSE(Bluish(screen.RgbAt(combo, 0, middle)));
  RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  CHECK(screen.At(combo, 30, middle) != kSmear);
}

TEST_CASE("combo boxes: the list's text, the editable field's hole, the simple box without a button") {
  GalleryFixture fixture;
  const auto& c = fixture.Controls();
  ScreenPixels screen;

  // The drop-down list's selected text is drawn dark in the text rectangle.
  const RECT list = Whole(c.dropDownList);
  int dark = 0;
  for (int x = 2; x < list.right - 17; ++x)
    for (int y = 2; y < list.bottom - 2; ++y) {
      const Rgb p = screen.RgbAt(c.dropDownList, x, y);
      if (p.r + p.g + p.b < 200) ++dark;
    }
  CHECK(dark > 20);

  // The editable combo box leaves its edit field to paint itself: smear the field and
  // repaint the combo box alone.
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  SendMessageW(c.dropDownCombo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
  Smear(info.hwndItem, kSmear);
  SendMessageW(c.dropDownCombo, WM_NCPAINT, 1, 0);
  POINT inField{5, 5};
  MapWindowPoints(info.hwndItem, c.dropDownCombo, &inField, 1);
  CHECK(screen.At(c.dropDownCombo, inField.x, inField.y) == kSmear);

  // A simple combo box has no drop button and shows its list through a hole 2 pixels
  // smaller than the list on each side.
  SendMessageW(c.simpleCombo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
  CHECK(IsRectEmpty(&info.rcButton));
  Smear(info.hwndList, kSmear);
  SendMessageW(c.simpleCombo, WM_NCPAINT, 1, 0);
  RECT listRect;
  GetWindowRect(info.hwndList, &listRect);
  RECT comboRect;
  GetWindowRect(c.simpleCombo, &comboRect);
  OffsetRect(&listRect, -comboRect.left, -comboRect.top);
  CHECK(screen.At(c.simpleCombo, listRect.left + 2, listRect.top + 2) == kSmear);
  CHECK(screen.At(c.simpleCombo, (listRect.left + listRect.right) / 2, (listRect.top + listRect.bottom) / 2) == kSmear);
}

TEST_CASE("the toolbar draws disabled icons in grey and the hot button with a face") {
  GalleryFixture fixture;
  HWND toolbar = fixture.Controls().toolbar;
  ScreenPixels screen;
  const auto iconCentre = [&](int index) {
    RECT item{};
    SendMessageW(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    RECT bar;
    GetWindowRect(toolbar, &bar);
    RECT window;
    GetWindowRect(toolbar, &window);
    // List style: the 16 x 16 icon sits 2 pixels from the button's left, centred down.
    return POINT{item.left + 2 + 8, item.top + (item.bottom - item.top - 16) / 2 + 8};
  };
  // 保存 (disabled): an orange triangle (240, 140, 20) becomes grey 133.
  POINT p = iconCentre(gallery::kToolSave);
  Rgb save = screen.RgbAt(toolbar, p.x, p.y + 3);
  CHECK(Greyish(save));
  CHECK(save.r == doctest::Approx(133).epsilon(0.05));
  // 新建 (enabled): its blue disc keeps its colour.
  p = iconCentre(gallery::kToolNew);
  CHECK(Bluish(screen.RgbAt(toolbar, p.x, p.y)));
  // 更多 (whole drop-down, enabled and indeterminate): drawn normally.
  p = iconCentre(gallery::kToolMore);
  CHECK(Bluish(screen.RgbAt(toolbar, p.x, p.y)));

  // A hot button gets a face; making a button hot from the program shows at once.
  RECT item{};
  SendMessageW(toolbar, TB_GETITEMRECT, gallery::kToolNew, reinterpret_cast<LPARAM>(&item));
  const int faceX = item.right - 4;
  const int faceY = item.top + 4;
  const Rgb plain = screen.RgbAt(toolbar, faceX, faceY);
  SendMessageW(toolbar, TB_SETHOTITEM, gallery::kToolNew, 0);
  UpdateWindow(toolbar);
  const Rgb hot = screen.RgbAt(toolbar, faceX, faceY);
  CHECK((hot.r != plain.r || hot.g != plain.g || hot.b != plain.b));
  SendMessageW(toolbar, TB_SETHOTITEM, static_cast<WPARAM>(-1), 0);
  UpdateWindow(toolbar);
  const Rgb back = screen.RgbAt(toolbar, faceX, faceY);
  CHECK(back.r == plain.r);
  CHECK(back.b == plain.b);
}
