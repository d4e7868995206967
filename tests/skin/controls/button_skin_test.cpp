#include "doctest.h"
#include "skin/controls/button_window_proc.h"
#include "skin/controls/check_box_skin.h"
#include "tests/skin/controls/skinned_window_fixture.h"

namespace {

using skintest::SkinnedWindowFixture;

void Click(HWND button, UINT down) {
  SendMessageW(button, down, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

}  // namespace

TEST_CASE("push buttons become owner-drawn, keep clicking and give one click for a double click") {
  SkinnedWindowFixture fixture;
  HWND button = fixture.Add({"BUTTON", "给我搜", WS_TABSTOP | BS_PUSHBUTTON, 0, 20, 60, 80, 28});
  HWND defaultButton = fixture.Add({"BUTTON", "确定", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 120, 60, 80, 28});
  HWND pictureButton = fixture.Add({"BUTTON", "", BS_PUSHBUTTON | BS_BITMAP | BS_FLAT, 0, 220, 60, 20, 16});
  fixture.SkinAndShow();
  CHECK(skin::FindButtonEntry(pictureButton) == nullptr);  // keeps showing its picture

  CHECK((GetWindowLongPtrW(button, GWL_STYLE) & 0xF) == BS_OWNERDRAW);
  CHECK((GetWindowLongPtrW(defaultButton, GWL_STYLE) & 0xF) == BS_OWNERDRAW);
  CHECK(fixture.Record().buttonSkins.size() == 2);

  Click(button, WM_LBUTTONDOWN);
  testsupport::PumpPendingMessages();
  CHECK(fixture.clicks == 1);
  Click(button, WM_LBUTTONDBLCLK);  // the second press of a double click
  testsupport::PumpPendingMessages();
  CHECK(fixture.clicks == 1);
  Click(button, WM_LBUTTONDOWN);
  testsupport::PumpPendingMessages();
  CHECK(fixture.clicks == 2);
}

TEST_CASE("a push button's look follows its state") {
  SkinnedWindowFixture fixture;
  HWND button = fixture.Add({"BUTTON", "", BS_PUSHBUTTON, 0, 20, 60, 80, 28});
  fixture.SkinAndShow();
  // Half of the height of 28, so that the side outline is sampled well away from the corners,
  // which are drawn differently.
  const int middle = 14;

  SUBCASE("normal: transparent corners, a dark outline") {
    skin::RepaintButtonState(button, 0, false);
    CHECK(skintest::Near(SkinnedWindowFixture::Pixel(button, 0, 0), skintest::kGround, 8));
    CHECK(skintest::Brightness(SkinnedWindowFixture::Pixel(button, 0, middle)) < 110);
  }
  SUBCASE("hot: the outline takes the accent") {
    skin::RepaintButtonState(button, 0, true);
    CHECK(skintest::AccentTinted(SkinnedWindowFixture::Pixel(button, 0, middle)));
  }
  SUBCASE("focused: a cyan glow inside the outline") {
    skin::RepaintButtonState(button, skin::kControlFocused, false);
    const COLORREF glow = SkinnedWindowFixture::Pixel(button, 1, middle);
    CHECK(GetGValue(glow) > GetRValue(glow) + 30);
    CHECK(GetBValue(glow) > GetRValue(glow) + 30);
  }
  SUBCASE("disabled: an opaque grey square, corners included") {
    skin::RepaintButtonState(button, skin::kControlDisabled, false);
    CHECK(skintest::Near(SkinnedWindowFixture::Pixel(button, 0, 0), 0xC0C0C0, 8));
    // The last pixel of the 80 by 28 button, the corner opposite to 0, 0.
    CHECK(skintest::Near(SkinnedWindowFixture::Pixel(button, 79, 27), 0xC0C0C0, 8));
  }
}

TEST_CASE("a check box's box sits centred on its height and its caption starts after it") {
  struct Case {
    int height;
    int boxTop;
  };
  // The outline spans 12 pixels from top to bottom, so its top is (height - 12) / 2: 2 for 16, 4
  // for 20 and 6 for 24.
  for (const Case c : {Case{16, 2}, Case{20, 4}, Case{24, 6}}) {
    CAPTURE(c.height);
    SkinnedWindowFixture fixture;
    HWND box = fixture.Add({"BUTTON", "百度网盘", WS_TABSTOP | BS_AUTOCHECKBOX, 0, 20, 60, 100, c.height});
    fixture.SkinAndShow();
    // The box's outline runs from x 2 at y0 to x 14 at y0 + 12.
    CHECK(skintest::Brightness(SkinnedWindowFixture::Pixel(box, 2, c.boxTop + 6)) < 100);
    CHECK(skintest::Brightness(SkinnedWindowFixture::Pixel(box, 8, c.boxTop)) < 100);
    // One row above the outline and, in the next check, the column at x 0 must still show the
    // ground, which pins the box's place from outside.
    CHECK(skintest::Near(SkinnedWindowFixture::Pixel(box, 8, c.boxTop - 1), skintest::kGround, 8));
    CHECK(skintest::Near(SkinnedWindowFixture::Pixel(box, 0, c.boxTop + 6), skintest::kGround, 8));
    int captionLeft = -1;
    // Columns are searched from left to right, starting just past the outline at x 14, and the
    // search stops after the first column with a dark pixel. If no caption is drawn, captionLeft
    // stays -1 and the check below fails.
    for (int x = 15; x < 100 && captionLeft < 0; ++x)
      for (int y = 0; y < c.height; ++y)
        if (skintest::Brightness(SkinnedWindowFixture::Pixel(box, x, y)) < 60) captionLeft = x;
    CHECK(captionLeft >= 15);
    CHECK(captionLeft < 20);
  }
}

TEST_CASE("a check box shows its check state, hover ring and disabled plate") {
  SkinnedWindowFixture fixture;
  HWND box = fixture.Add({"BUTTON", "其他", WS_TABSTOP | BS_AUTOCHECKBOX, 0, 20, 60, 100, 16});
  fixture.SkinAndShow();

  auto boxHasAccent = [&] {
    int tinted = 0;
    for (int x = 3; x < 14; ++x)
      for (int y = 3; y < 14; ++y)
        if (skintest::AccentTinted(SkinnedWindowFixture::Pixel(box, x, y))) ++tinted;
    return tinted;
  };
  CHECK(boxHasAccent() == 0);
  SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
  CHECK(SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED);
  CHECK(boxHasAccent() > 5);  // the tinted tick, drawn at once

  SendMessageW(box, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  CHECK_FALSE(skintest::Near(SkinnedWindowFixture::Pixel(box, 1, 8), skintest::kGround, 4));  // the glow ring
  SendMessageW(box, WM_MOUSELEAVE, 0, 0);
  CHECK(skintest::Near(SkinnedWindowFixture::Pixel(box, 1, 8), skintest::kGround, 4));

  // A click toggles the box as before.
  Click(box, WM_LBUTTONDOWN);
  testsupport::PumpPendingMessages();
  CHECK(SendMessageW(box, BM_GETCHECK, 0, 0) == BST_UNCHECKED);
  CHECK(boxHasAccent() == 0);

  EnableWindow(box, FALSE);
  skin::PaintCheckBox(box, skin::kControlDisabled);
  CHECK(skintest::Brightness(SkinnedWindowFixture::Pixel(box, 60, 1)) > 170);  // grey plate, no box
  CHECK(skintest::Brightness(SkinnedWindowFixture::Pixel(box, 2, 8)) > 150);
}

TEST_CASE("radio buttons are painted and keep their group behaviour; three-state boxes are left alone") {
  SkinnedWindowFixture fixture;
  HWND first = fixture.Add({"BUTTON", "一", WS_GROUP | BS_AUTORADIOBUTTON, 0, 20, 60, 100, 16});
  HWND second = fixture.Add({"BUTTON", "二", BS_AUTORADIOBUTTON, 0, 20, 80, 100, 16});
  HWND threeState = fixture.Add({"BUTTON", "三", BS_AUTO3STATE, 0, 20, 100, 100, 16});
  fixture.SkinAndShow();
  CHECK(skin::FindButtonEntry(first) != nullptr);
  CHECK(skin::FindButtonEntry(threeState) == nullptr);

  Click(second, WM_LBUTTONDOWN);
  Click(first, WM_LBUTTONDOWN);
  testsupport::PumpPendingMessages();
  CHECK(SendMessageW(first, BM_GETCHECK, 0, 0) == BST_CHECKED);
  CHECK(SendMessageW(second, BM_GETCHECK, 0, 0) == BST_UNCHECKED);
  int dot = 0;
  for (int x = 5; x < 11; ++x)
    for (int y = 5; y < 11; ++y)
      if (skintest::AccentTinted(SkinnedWindowFixture::Pixel(first, x, y))) ++dot;
  CHECK(dot > 4);
}
