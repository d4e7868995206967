// The editable combo box's answer to its field's colour message: a pattern brush of
// the washed picture behind the field, which the box keeps until the next answer or
// its own end.
#include <windows.h>

#include "doctest.h"
#include "skin/window/window_dc.h"
#include "skin/window/window_properties.h"
#include "tests/gallery/gallery_fixture.h"

using namespace gallerytest;

namespace {

HBRUSH AnswerFieldColour(HWND combo, HWND field) {
  const skin::ScopedWindowDc dc(field);
  return reinterpret_cast<HBRUSH>(
      SendMessageW(combo, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.Get()), reinterpret_cast<LPARAM>(field)));
}

}  // namespace

TEST_CASE("an editable combo box's field brush lives until it is replaced and goes with the box") {
  GalleryFixture fixture;
  HWND combo = fixture.Controls().dropDownCombo;
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  REQUIRE(SendMessageW(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info)));
  HWND field = info.hwndItem;
  REQUIRE(field);

  const HBRUSH brush = AnswerFieldColour(combo, field);
  REQUIRE(brush);
  CHECK(skin::GetPropHandle(field, skin::kPropColourBrush) == brush);
  const HANDLE bitmap = skin::GetPropHandle(field, skin::kPropColourBitmap);
  CHECK(GetObjectType(brush) == OBJ_BRUSH);
  CHECK(GetObjectType(bitmap) == OBJ_BITMAP);
  LOGBRUSH pattern{};
  REQUIRE(GetObjectA(brush, sizeof(pattern), &pattern) == sizeof(pattern));
  CHECK(pattern.lbStyle == BS_PATTERN);

  const HBRUSH next = AnswerFieldColour(combo, field);
  REQUIRE(next);
  CHECK(skin::GetPropHandle(field, skin::kPropColourBrush) == next);
  CHECK(GetObjectType(next) == OBJ_BRUSH);
  CHECK(GetObjectType(skin::GetPropHandle(field, skin::kPropColourBitmap)) == OBJ_BITMAP);

  const HANDLE lastBitmap = skin::GetPropHandle(field, skin::kPropColourBitmap);
  DestroyWindow(combo);
  CHECK(GetObjectType(next) == 0);
  CHECK(GetObjectType(lastBitmap) == 0);
}
