/*
 * Opens real skinned boxes and judges their painting by pixels. The callback runs while the box is
 * open, copies what it needs into locals and clicks OK. Most checks follow once the box is gone,
 * because its window image goes with it. The flat theme colour keeps the ground predictable where
 * lines and text are looked for.
 */
#include <vector>

#include "doctest.h"
#include "skin/window/message_box_paint.h"
#include "skin/window/window_properties.h"
#include "tests/skin/box_environment.h"

using namespace skintest;

namespace {

// A plain sum from 0 to 765, so limits below are written as three times a value per channel.
int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

// One column of the box's window image, top to bottom.
std::vector<int> ImageColumn(HWND box, int x) {
  // Stays empty when the box has no record or image, which the caller notices by comparing the
  // size with the box's height.
  std::vector<int> column;
  const skin::SkinWindowEntry* record = skin::SkinWindowOf(box);
  const RECT rect = WindowRectOf(box);
  if (!record || !record->backgroundDc) return column;
  for (int y = 0; y < rect.bottom - rect.top; ++y) column.push_back(Brightness(GetPixel(record->backgroundDc.Dc(), x, y)));
  return column;
}

// Rows that are a one-pixel dark line: darker than both neighbours by a clear step.
std::vector<int> DarkLineRows(const std::vector<int>& column, int from, int to) {
  std::vector<int> rows;
  // Both neighbours are read, so from must be at least 1 and to at most the column's size minus 1.
  // The step of 12 is 4 per channel, enough to pass over a smooth gradient. A dark line two rows
  // thick is not found.
  for (int y = from; y < to; ++y)
    if (column[y] + 12 < column[y - 1] && column[y] + 12 < column[y + 1]) rows.push_back(y);
  return rows;
}

}  // namespace

TEST_CASE("the footer band is the lowest 32 % of the box, set off by a dark and a light line") {
  BoxEnvironment environment;
  environment.UsePlainTheme(0x808080);
  int height = 0, width = 0;
  std::vector<int> middle, nearEdge;
  RunSkinnedBox("请输入关键字！\r\n\r\n第三行", MB_OK, [&](HWND box) {
    const RECT rect = WindowRectOf(box);
    width = rect.right - rect.left;
    height = rect.bottom - rect.top;
    middle = ImageColumn(box, width / 2);
    nearEdge = ImageColumn(box, 3);
    ClickButton(box, IDOK);
  });
  REQUIRE(middle.size() == static_cast<size_t>(height));
  // The cast cuts the fraction off the footer's height: a box 155 high has a footer of 49 rows
  // (from 49.6), starting at row 106.
  const int footerTop = height - static_cast<int>(height * 0.32);
  // Starting at row 27 and stopping 4 rows early keeps the caption and the frame lines out.
  // Comparing whole lists demands exactly one dark line, at that row.
  CHECK(DarkLineRows(middle, 27, height - 4) == std::vector<int>{footerTop});
  CHECK(middle[footerTop - 1] > middle[footerTop - 2]);  // the light line above it
  // The lines stop 5 pixels short of the sides.
  CHECK(DarkLineRows(nearEdge, 27, height - 4).empty());
  // The body brightens downwards, the footer darkens.
  CHECK(middle[footerTop - 3] > middle[30]);
  CHECK(middle[footerTop + 1] > middle[height - 5]);
}

TEST_CASE("the title is the caption text in black with a white halo from 8 pixels in") {
  BoxEnvironment environment;
  environment.UsePlainTheme(0x404040);
  std::vector<std::vector<COLORREF>> caption;  // rows 0..24, columns 0..119
  RunSkinnedBox("请输入关键字！", MB_OK, [&](HWND box) {
    const skin::SkinWindowEntry* record = skin::SkinWindowOf(box);
    if (record && record->backgroundDc)
      for (int y = 0; y < 25; ++y) {
        caption.emplace_back();
        for (int x = 0; x < 120; ++x) caption.back().push_back(GetPixel(record->backgroundDc.Dc(), x, y));
      }
    ClickButton(box, IDOK);
  });
  // Rows are added only if the box has an image, so this must hold before the loops index 25 rows.
  REQUIRE(caption.size() == 25);
  int black = 0, halo = 0, leftmostBlack = 1000;
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 120; ++x) {
      const int b = Brightness(caption[y][x]);
      // The ground of 0x40 per channel sums to 192, between the 120 that counts as black here and
      // the 705 above which a pixel counts as halo.
      if (b < 3 * 40) {
        ++black;
        leftmostBlack = std::min(leftmostBlack, x);
      }
      if (b > 3 * 235) ++halo;
    }
  CHECK(black > 20);  // 提示 in black
  CHECK(halo > 20);   // the white halo around it, far brighter than the ground
  // With no black pixel at all leftmostBlack stays 1000, which passes this check and fails the
  // next.
  CHECK(leftmostBlack >= 8);
  CHECK(leftmostBlack <= 12);
}

TEST_CASE("a repaint frees the previous window image, and the box frees the last one") {
  BoxEnvironment environment;
  HGDIOBJ firstImage = nullptr, secondImage = nullptr;
  HDC imageDc = nullptr;
  // Starts at a value other than the expected 0, so a callback that does not run cannot pass.
  DWORD firstTypeAfterRepaint = 1;
  RunSkinnedBox("请输入关键字！", MB_OK, [&](HWND box) {
    // Lets the first painting finish, so that there is an image to take the handle of.
    testsupport::PumpFor(50);
    firstImage = skin::GetPropHandle(box, skin::kPropImageBitmap);
    // RDW_UPDATENOW paints before the call returns, so the property read next belongs to the new
    // painting.
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    secondImage = skin::GetPropHandle(box, skin::kPropImageBitmap);
    // GetObjectType gives 0 for a handle that is no longer a GDI object. It is asked at once,
    // while the box is open, to show that the repaint freed the image and not the closing.
    firstTypeAfterRepaint = GetObjectType(firstImage);
    if (const skin::SkinWindowEntry* record = skin::SkinWindowOf(box)) imageDc = record->backgroundDc.Dc();
    ClickButton(box, IDOK);
  });
  REQUIRE(firstImage != nullptr);
  CHECK(secondImage != firstImage);
  CHECK(firstTypeAfterRepaint == 0);
  CHECK(GetObjectType(secondImage) == 0);
  CHECK(GetObjectType(imageDc) == 0);
}
