#include "doctest.h"
#include "skin/controls/edit_box_skin.h"
#include "tests/skin/controls/skinned_window_fixture.h"

namespace {

using skintest::SkinnedWindowFixture;

// The client edge gives the box a non-client border, and the frame tests read their pixels there,
// in window coordinates.
HWND AddKeywordBox(SkinnedWindowFixture& fixture) {
  return fixture.Add({"EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 20, 60, 200, 24});
}

}  // namespace

TEST_CASE("an edit box's frame shows its focus and hover") {
  SkinnedWindowFixture fixture;
  HWND edit = AddKeywordBox(fixture);
  fixture.SkinAndShow();
  const COLORREF washed = skintest::WashedGround();

  struct Case {
    const char* look;
    int focused;
    int hover;
    COLORREF outer;  // (0, 12) of the window rectangle
    COLORREF inner;  // (1, 12)
  };
  const COLORREF accent180 = skintest::BlendColour(washed, skintest::kAccent, 180);
  // The order of the two blends matters: white goes over the ground first and the accent over that
  // result.
  const COLORREF hoverOuter =
      skintest::BlendColour(skintest::BlendColour(washed, 0xFFFFFF, 60), skintest::kAccent, 90);
  // Hover wins over focus: the last two rows expect the same colours. Focus alone changes just the
  // outer line.
  const Case cases[] = {
      {"normal", 0, 0, skintest::BlendColour(washed, 0, 80), washed},
      {"focused", 1, 0, accent180, washed},
      {"hovered", 0, 1, hoverOuter, accent180},
      {"hovered and focused", 1, 1, hoverOuter, accent180},
  };
  for (const Case& c : cases) {
    CAPTURE(c.look);
    skin::PaintEditFrame(edit, c.focused, c.hover);
    // Row 12 is halfway down the 24-pixel box, away from the corners.
    CHECK(skintest::Near(SkinnedWindowFixture::Pixel(edit, 0, 12, true), c.outer, 10));
    CHECK(skintest::Near(SkinnedWindowFixture::Pixel(edit, 1, 12, true), c.inner, 10));
  }
}

TEST_CASE("an edit box keeps the washed picture behind its text while typing, and the focus frame after the mouse leaves") {
  SkinnedWindowFixture fixture;
  HWND edit = AddKeywordBox(fixture);
  fixture.SkinAndShow();
  CHECK(skintest::Near(SkinnedWindowFixture::Pixel(edit, 150, 10), skintest::WashedGround(), 8));

  SetFocus(edit);
  for (char c : std::string("keyword typed")) {
    SendMessageW(edit, WM_KEYDOWN, c, 0);
    SendMessageW(edit, WM_CHAR, c, 0);
  }
  fixture.Settle();
  CHECK(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0) == 13);
  CHECK(skintest::Near(SkinnedWindowFixture::Pixel(edit, 150, 10), skintest::WashedGround(), 8));
  int ink = 0;
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < 20; ++y)
      if (skintest::Ink(SkinnedWindowFixture::Pixel(edit, x, y))) ++ink;
  CHECK(ink > 20);

  SendMessageW(edit, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  SendMessageW(edit, WM_MOUSELEAVE, 0, 0);
  CHECK(skintest::AccentTinted(SkinnedWindowFixture::Pixel(edit, 0, 12, true)));
}

TEST_CASE("the brush an edit box's colour answer made goes with the box") {
  SkinnedWindowFixture fixture;
  HWND edit = AddKeywordBox(fixture);
  fixture.SkinAndShow();
  HDC dc = GetDC(edit);
  auto answer = [&] {
    return reinterpret_cast<HGDIOBJ>(
        SendMessageW(fixture.window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
  };
  HGDIOBJ first = answer();
  HGDIOBJ second = answer();
  ReleaseDC(edit, dc);
  REQUIRE(second != nullptr);
  CHECK(GetObjectType(first) == 0);  // replaced, so deleted
  CHECK(GetObjectType(second) == OBJ_BRUSH);
  DestroyWindow(edit);
  CHECK(GetObjectType(second) == 0);
}

TEST_CASE("a multi-line edit box gets a vertical overlay that shows no thumb while its text fits") {
  SkinnedWindowFixture fixture;
  HWND edit = fixture.Add({"EDIT", "a;b", WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, WS_EX_CLIENTEDGE,
                           20, 60, 200, 100});
  fixture.SkinAndShow();
  skin::EditSkinEntry& entry = fixture.Record().editSkins[0];
  REQUIRE(entry.verticalOverlay != nullptr);
  // The style has WS_VSCROLL but not WS_HSCROLL, so one overlay is enough.
  CHECK(entry.horizontalOverlay == nullptr);
  CHECK(IsWindowVisible(entry.verticalOverlay));
  SCROLLBARINFO bar{};
  bar.cbSize = sizeof(bar);
  GetScrollBarInfo(edit, OBJID_VSCROLL, &bar);
  RECT overlay;
  GetWindowRect(entry.verticalOverlay, &overlay);
  CHECK(EqualRect(&overlay, &bar.rcScrollBar));
  // Element 0 describes the scroll bar as a whole. The pixel check holds only while the system
  // reports the bar as disabled.
  if (bar.rgstate[0] == STATE_SYSTEM_UNAVAILABLE) {
    // No thumb: the middle of the track shows only the track's gradient.
    const int w = overlay.right - overlay.left;
    const COLORREF middle = SkinnedWindowFixture::Pixel(entry.verticalOverlay, w / 2, 50);
    CHECK(skintest::Brightness(middle) > 150);
  }
}
