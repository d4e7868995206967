// How the toolbar painter draws one button, from what the system toolbar reports.
#include <windows.h>
#include <commctrl.h>

#include "doctest.h"
#include "skin/controls/toolbar_skin.h"

using namespace skin;

namespace {

// A 16 x 16 icon on a 40 x 24 button at (30, 2) of a 300-pixel toolbar.
ToolbarButtonState Button(int kind, int state, bool hot = false) {
  // The list flag is not set here; the test that depends on it sets it on the returned copy.
  ToolbarButtonState b;
  b.x = 30;
  b.y = 2;
  b.width = 40;
  b.height = 24;
  b.clientWidth = 300;
  b.index = 1;
  b.kind = kind;
  b.state = state;
  b.hot = hot;
  b.iconWidth = 16;
  b.iconHeight = 16;
  // Differs from the 0x808080 expected for greyed text, so a check can tell which of the two was
  // chosen.
  b.textColour = 0x123456;
  return b;
}

}  // namespace

TEST_CASE("only a hot, checked or pressed button gets a face and an outline") {
  struct Case {
    const char* what;
    int state;
    bool hot;
    ToolbarFace face;
  };
  // Together the rows fix the precedence: pressed before checked, checked before hot. An enabled
  // button with none of these gets no face.
  const Case cases[] = {
      {"plain", TBSTATE_ENABLED, false, ToolbarFace::kNone},
      {"hot", TBSTATE_ENABLED, true, ToolbarFace::kHot},
      {"checked", TBSTATE_ENABLED | TBSTATE_CHECKED, false, ToolbarFace::kChecked},
      {"checked and hot: the checked face", TBSTATE_ENABLED | TBSTATE_CHECKED, true, ToolbarFace::kChecked},
      {"pressed wins over checked", TBSTATE_ENABLED | TBSTATE_CHECKED | TBSTATE_PRESSED, true, ToolbarFace::kPressed},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    const ToolbarButtonLook look = ToolbarButtonLayout(Button(kToolbarButton, c.state, c.hot));
    CHECK(look.face == c.face);
    CHECK(look.outline == (c.face != ToolbarFace::kNone));
    // A plain button has no divider even when hot; that belongs to drop-down buttons.
    CHECK_FALSE(look.divider);
  }
}

TEST_CASE("a hidden button is not drawn") {
  // Enabled and hot are set as well, to show that neither overrides hidden.
  CHECK(ToolbarButtonLayout(Button(kToolbarButton, TBSTATE_ENABLED | TBSTATE_HIDDEN, true)).hidden);
}

TEST_CASE("separators are engraved grooves, horizontal only where a wrapped row starts") {
  struct Case {
    float x;
    int index;
    ToolbarGroove groove;
  };
  // Both conditions are needed for a horizontal groove: a position near the left edge and an index
  // other than 0. The first button also lies at the left edge but starts no wrapped row, and index
  // 3 at x 10 is within a row.
  const Case cases[] = {{4, 3, ToolbarGroove::kHorizontal}, {4, 0, ToolbarGroove::kVertical},
                        {10, 3, ToolbarGroove::kVertical}};
  for (const Case& c : cases) {
    CAPTURE(c.x);
    CAPTURE(c.index);
    // Hot on purpose: a separator must still get no outline.
    ToolbarButtonState b = Button(kToolbarSeparator, TBSTATE_ENABLED, true);
    b.x = c.x;
    b.width = 8;
    b.index = c.index;
    const ToolbarButtonLook look = ToolbarButtonLayout(b);
    CHECK(look.groove == c.groove);
    CHECK_FALSE(look.outline);
    CHECK(look.icon == ToolbarIcon::kNone);
    if (c.groove == ToolbarGroove::kHorizontal) {
      // The horizontal groove runs across the toolbar, not just the 8-pixel separator: from 4 + 3
      // = 7 to 4 + 300 - 6 = 298. It lies 5 pixels above the separator's bottom edge, at y 21.
      CHECK(look.grooveFrom.x == c.x + 3);
      CHECK(look.grooveTo.x == c.x + 300 - 6);
      CHECK(look.grooveFrom.y == 2 + 24 - 5);
    } else {
      CHECK(look.grooveFrom.x == c.x + 3);  // the middle of an 8-pixel separator
      // The vertical groove keeps 3 pixels clear at both ends: the separator spans y 2 to 26, the
      // groove 5 to 23.
      CHECK(look.grooveFrom.y == 5);
      CHECK(look.grooveTo.y == 23);
    }
  }
}

TEST_CASE("icons, arrows and text of the button kinds") {
  struct Case {
    const char* what;
    int kind;
    int state;
    bool list;
    ToolbarIcon icon;
    float iconX, iconY;
    bool arrow;
    COLORREF text;
    float textX, textWidth;
  };
  // A centred icon starts at 30 + (40 - 16) / 2 = 42; a normal icon beside an arrow sits 5 pixels
  // further left, at 37. The arrow takes 12 pixels from the text, 40 - 12 = 28. In list style the
  // icon is 2 pixels in from the left and centred vertically, 2 + (24 - 16) / 2 = 6, and the text
  // starts at 30 + 16 = 46 with 40 - 16 = 24 pixels, or 12 beside an arrow.
  const Case cases[] = {
      {"button", kToolbarButton, TBSTATE_ENABLED, false, ToolbarIcon::kNormal, 42, 4, false, 0x123456, 30, 40},
      {"disabled button", kToolbarButton, 0, false, ToolbarIcon::kGreyed, 42, 4, false, 0x808080, 30, 40},
      {"indeterminate check", kToolbarCheck, TBSTATE_ENABLED | TBSTATE_INDETERMINATE, false, ToolbarIcon::kGreyed,
       42, 4, false, 0x808080, 30, 40},
      {"drop-down: the icon leaves room for the arrow", kToolbarDropDown, TBSTATE_ENABLED, false,
       ToolbarIcon::kNormal, 37, 4, true, 0x123456, 30, 28},
      {"disabled drop-down: greyed icon centred", kToolbarDropDown, 0, false, ToolbarIcon::kGreyed, 42, 4, true,
       0x808080, 30, 28},
      {"whole drop-down, enabled and indeterminate: normal icon, grey text", kToolbarWholeDropDown,
       TBSTATE_ENABLED | TBSTATE_INDETERMINATE, false, ToolbarIcon::kNormal, 37, 4, true, 0x808080, 30, 28},
      {"whole drop-down, only indeterminate: greyed", kToolbarWholeDropDown, TBSTATE_INDETERMINATE, false,
       ToolbarIcon::kGreyed, 42, 4, true, 0x808080, 30, 28},
      {"auto-size alone: no icon", 0x10, TBSTATE_ENABLED, false, ToolbarIcon::kNone, 0, 0, false, 0x123456, 30, 40},
      {"list style: icon at the left, text beside it", kToolbarButton, TBSTATE_ENABLED, true,
       ToolbarIcon::kNormal, 32, 6, false, 0x123456, 46, 24},
      {"list style drop-down", kToolbarDropDown, TBSTATE_ENABLED, true, ToolbarIcon::kNormal, 32, 6, true, 0x123456,
       46, 12},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    ToolbarButtonState b = Button(c.kind, c.state);
    b.list = c.list;
    const ToolbarButtonLook look = ToolbarButtonLayout(b);
    CHECK(look.icon == c.icon);
    // Without an icon its position has no meaning, and the zeros in the table are not compared.
    if (c.icon != ToolbarIcon::kNone) {
      CHECK(look.iconAt.x == c.iconX);
      CHECK(look.iconAt.y == c.iconY);
    }
    CHECK(look.arrow == c.arrow);
    if (c.arrow) {
      // The arrow is placed from the button's right edge, 70 - 8 = 62, whatever the icon and text
      // do.
      CHECK(look.arrowAt.x == 30 + 40 - 8);
      CHECK(look.arrowAt.y == 12);
    }
    CHECK(look.textColour == c.text);
    CHECK(look.textX == c.textX);
    CHECK(look.textWidth == c.textWidth);
  }
}

TEST_CASE("a button without an icon gives its text the whole button") {
  ToolbarButtonState b = Button(kToolbarButton, TBSTATE_ENABLED);
  b.iconWidth = 0;
  b.iconHeight = 0;
  const ToolbarButtonLook look = ToolbarButtonLayout(b);
  // With no icon height to make room for, the text box equals the button's own top and height.
  CHECK(look.textY == 2);
  CHECK(look.textHeight == 24);
}

TEST_CASE("a hot drop-down button shows the divider before its arrow") {
  // Same kind and state in both checks, so the hot flag alone decides the divider.
  CHECK(ToolbarButtonLayout(Button(kToolbarDropDown, TBSTATE_ENABLED, true)).divider);
  CHECK_FALSE(ToolbarButtonLayout(Button(kToolbarDropDown, TBSTATE_ENABLED, false)).divider);
}

TEST_CASE("greyed icon pixels keep their brightness as grey; grey, black and white fall out") {
  struct Case {
    COLORREF colour;
    bool indeterminate;
    COLORREF shown;
  };
  // The grey is the plain average of the channels: (200 + 100 + 0) / 3 = 100. Indeterminate adds
  // 20 to red only, giving 120. For the last row the average is 251, and 251 + 20 = 271 wraps to
  // 15 in a byte. That colour is kept because its channels are not quite equal, while equal
  // channels give 0.
  const Case cases[] = {
      {RGB(200, 100, 0), false, RGB(100, 100, 100)},
      {RGB(200, 100, 0), true, RGB(120, 100, 100)},
      {RGB(255, 255, 255), false, 0},
      {RGB(128, 128, 128), true, 0},
      {RGB(0, 0, 0), false, 0},
      {RGB(1, 0, 0), false, 0},  // grey 0 is black, which the copy leaves out too
      {RGB(250, 250, 253), true, RGB(15, 251, 251)},  // a red past 255 wraps
  };
  for (const Case& c : cases) {
    CAPTURE(c.colour);
    CHECK(GreyIconPixel(c.colour, c.indeterminate) == c.shown);
  }
}
