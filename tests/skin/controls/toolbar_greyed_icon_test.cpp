// A disabled or indeterminate toolbar button's icon: every pixel the icon draws is
// shown through GreyIconPixel, and what that leaves black lets the button show through.
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "doctest.h"
#include "skin/controls/toolbar_skin.h"
#include "skin/window/memory_dc.h"
#include "tests/skin/controls/skinned_window_fixture.h"
#include "ui/scoped_handles.h"

namespace {

// The width is exactly one 16-bit word, which the mask rows below rely on, and twice the number of
// stripe colours, so each colour fills two columns.
constexpr int kSize = 16;
// Green and blue differ here, while greys and reddened greys have them equal, so the ground can't
// be mistaken for a drawn pixel.
constexpr COLORREF kGround = RGB(10, 200, 30);
const COLORREF kStripes[] = {RGB(200, 100, 0),   RGB(128, 128, 128), RGB(0, 0, 0),    RGB(30, 60, 90),
                             RGB(250, 250, 253), RGB(255, 255, 255), RGB(1, 0, 0),    RGB(90, 10, 240)};

COLORREF StripeAt(int x) { return kStripes[x % (sizeof(kStripes) / sizeof(kStripes[0]))]; }

// An opaque icon of upright stripes in the colours above.
ui::UniqueIcon StripedIcon() {
  std::vector<DWORD> pixels(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const COLORREF c = StripeAt(x);
      // A 32-bit bitmap keeps blue in the low byte where COLORREF keeps red, so the two are
      // swapped: RGB(200, 100, 0) becomes 0xC86400. The alpha byte stays 0, leaving opacity to the
      // mask.
      pixels[y * kSize + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
  const ui::UniqueBitmap colour(CreateBitmap(kSize, kSize, 1, 32, pixels.data()));
  // A 0 bit in the mask means the icon's pixel is drawn.
  const std::vector<WORD> opaque(kSize, 0);  // one word a row of the 1-bit mask
  const ui::UniqueBitmap mask(CreateBitmap(kSize, kSize, 1, 1, opaque.data()));
  // CreateIconIndirect copies both bitmaps, so they may be freed when this function returns.
  ICONINFO info{TRUE, 0, 0, mask.Get(), colour.Get()};
  return ui::UniqueIcon(CreateIconIndirect(&info));
}

// The caller must pass a state and a flag that agree: the state drives the drawing, the flag the
// expected colours.
void CheckGreyed(int state, bool indeterminate) {
  skintest::SkinForTests();
  const ui::UniqueIcon icon = StripedIcon();
  REQUIRE(icon);
  // Leaves a margin of 2 pixels around the icon, whose corner is checked at the end for stray
  // drawing.
  skin::MemoryDc target = skin::MemoryDc::CreateWithDib(kSize + 4, kSize + 4);
  REQUIRE(target);
  const ui::UniqueBrush ground(CreateSolidBrush(kGround));
  const RECT all{0, 0, kSize + 4, kSize + 4};
  FillRect(target.Dc(), &all, ground.Get());
  skin::DrawIconGreyed(target.Dc(), 2, 2, icon.Get(), state);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const COLORREF grey = skin::GreyIconPixel(StripeAt(x), indeterminate);
      CAPTURE(x);
      CAPTURE(y);
      CHECK(GetPixel(target.Dc(), x + 2, y + 2) == (grey == 0 ? kGround : grey));
    }
  CHECK(GetPixel(target.Dc(), 0, 0) == kGround);
}

}  // namespace

TEST_CASE("a disabled button's icon is drawn in greys, its black-greyed pixels left out") {
  // State 0 lacks TBSTATE_ENABLED, which is what makes the button disabled.
  CheckGreyed(0, false);
}

TEST_CASE("an indeterminate button's icon is drawn in reddened greys, its black-greyed pixels left out") {
  CheckGreyed(TBSTATE_ENABLED | TBSTATE_INDETERMINATE, true);
}
