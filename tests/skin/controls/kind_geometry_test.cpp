// Shapes the combo box, trackbar, progress bar and up-down painters draw, computed from
// what they read of their controls.
#include <windows.h>
#include <commctrl.h>

#include <initializer_list>
#include <utility>

#include "doctest.h"
#include "skin/controls/combo_box_skin.h"
#include "skin/controls/progress_bar_skin.h"
#include "skin/controls/trackbar_skin.h"
#include "skin/controls/up_down_skin.h"

using namespace skin;

TEST_CASE("the progress bar's bar is its position's share of the range, inside the trough") {
  struct Case {
    const char* what;
    int width, height, pos, low, high;
    bool vertical;
    bool hasBar;
    float x, y, w, h;
  };
  // A bar starts 1 pixel in and is 3 pixels shorter than its share. Half of 200 is 100, which
  // gives a width of 97, and the thickness of 18 gives 15. In the vertical row 70% of 150 is 105,
  // so the height is 102 and the top is 150 - 105 + 1 = 46.
  const Case cases[] = {
      {"position 0 shows only the trough", 200, 18, 0, 0, 100, false, false, 0, 0, 0, 0},
      {"half of 0..100 over 200 pixels", 200, 18, 50, 0, 100, false, true, 1, 1, 97, 15},
      {"a full bar", 200, 18, 100, 0, 100, false, true, 1, 1, 197, 15},
      {"15 of 10..20 is half, not one and a half", 200, 18, 15, 10, 20, false, true, 1, 1, 97, 15},
      {"a position past the range fills the trough, no more", 200, 18, 25, 10, 20, false, true, 1, 1, 197, 15},
      {"a position below the range shows nothing", 200, 18, 5, 10, 20, false, false, 0, 0, 0, 0},
      {"an empty range shows nothing", 200, 18, 7, 7, 7, false, false, 0, 0, 0, 0},
      {"less than a pixel shows nothing", 200, 18, 1, 0, 1000, false, false, 0, 0, 0, 0},
      {"a vertical bar grows from the bottom", 18, 150, 70, 0, 100, true, true, 1, 46, 15, 102},
  };
  for (const Case& c : cases) {
    CAPTURE(c.what);
    const ProgressBarShape bar = ProgressBarBar(c.width, c.height, c.pos, c.low, c.high, c.vertical);
    CHECK(bar.hasBar == c.hasBar);
    // Without a bar its rectangle has no meaning, so the zeros in those rows are not compared.
    if (!c.hasBar) continue;
    CHECK(bar.x == c.x);
    CHECK(bar.y == c.y);
    CHECK(bar.width == c.w);
    CHECK(bar.height == c.h);
  }
}

TEST_CASE("a vertical progress bar's gradient runs from left to right at the bar's top") {
  // Both ends have y 45, so the colour changes only along x, from 0 to the width less one. 45 is
  // 150 - 105, one pixel above the bar's own top of 46.
  const ProgressBarShape bar = ProgressBarBar(18, 150, 70, 0, 100, true);
  CHECK(bar.gradientX1 == 0);
  CHECK(bar.gradientY1 == 45);
  CHECK(bar.gradientX2 == 17);
  CHECK(bar.gradientY2 == 45);
  // A horizontal bar's gradient runs down instead, ending at x 0 and y 17, the height less one.
  const ProgressBarShape flat = ProgressBarBar(200, 18, 50, 0, 100, false);
  CHECK(flat.gradientX2 == 0);
  CHECK(flat.gradientY2 == 17);
}

namespace {

// A 200 x 30 horizontal trackbar of 0..100 with its thumb at value 40.
TrackbarState HorizontalTrackbar() {
  // The rectangles hold left, top, right and bottom, so the channel is 184 long and 4 thick and
  // the thumb is 11 x 19. Fields not set here keep their defaults, and each test changes just the
  // ones it is about.
  TrackbarState s;
  s.rangeMin = 0;
  s.rangeMax = 100;
  s.channel = {8, 13, 192, 17};
  s.thumb = {80, 8, 91, 27};
  return s;
}

}  // namespace

TEST_CASE("trackbar tick modes follow the style") {
  // The combined styles show the precedence: no ticks beats top, and top beats both. A style of 0
  // gives mode 1.
  const std::pair<LONG_PTR, int> cases[] = {
      {0, 1}, {TBS_NOTICKS, 3}, {TBS_TOP, 0}, {TBS_BOTH, 2}, {TBS_NOTICKS | TBS_TOP, 3}, {TBS_TOP | TBS_BOTH, 0}};
  for (const auto& [style, mode] : cases) {
    CAPTURE(style);
    CHECK(TrackbarTickMode(style) == mode);
  }
}

TEST_CASE("the trackbar thumb is small until hovered, and hovered thumbs sit by tick mode") {
  struct Case {
    bool hot;
    int tickMode;
    float diameter, across;
  };
  // Channel top c = 13.
  const Case cases[] = {{false, 1, 6, 11.5f}, {false, 0, 6, 11.5f}, {true, 1, 11, 9},
                        {true, 3, 11, 9},     {true, 0, 11, 11},    {true, 2, 11, 10}};
  for (const Case& c : cases) {
    CAPTURE(c.hot);
    CAPTURE(c.tickMode);
    TrackbarState s = HorizontalTrackbar();
    s.hot = c.hot;
    s.tickMode = c.tickMode;
    const TrackbarShapes shapes = TrackbarLayout(s);
    CHECK(shapes.thumb.width == c.diameter);
    CHECK(shapes.thumb.height == c.diameter);
    // The small thumb starts at c - 1.5 in both tick modes tried. The hovered one starts at c - 4
    // for modes 1 and 3, c - 3 for mode 2 and c - 2 for mode 0.
    CHECK(shapes.thumb.y == c.across);
    // Along the channel both sizes start at the left edge of the thumb rectangle.
    CHECK(shapes.thumb.x == 80);
  }
}

TEST_CASE("the trackbar channel and the accent line up to the thumb") {
  SUBCASE("full thickness without a selection range") {
    const TrackbarShapes s = TrackbarLayout(HorizontalTrackbar());
    CHECK(s.channel.x == 8);
    CHECK(s.channel.y == 13);
    CHECK(s.channel.width == 184);
    CHECK(s.channel.height == 4);
    CHECK_FALSE(s.hasSelection);
    // The line starts 1 pixel inside the channel. Its end is checked rather than its width,
    // because the end is what has to meet the thumb.
    CHECK(s.positionLine.x == 9);
    CHECK(s.positionLine.x + s.positionLine.width == 79);  // one pixel before the thumb rectangle
  }
  SUBCASE("a selection range thins the channel to 4 pixels centred and marks the selection") {
    TrackbarState state = HorizontalTrackbar();
    // The channel is now 10 pixels thick, so a 4-pixel one centred in it starts at 13 + (10 - 4) /
    // 2 = 16.
    state.channel = {8, 13, 192, 23};
    state.selectionRange = true;
    state.selectionStart = 20;
    state.selectionEnd = 60;
    const TrackbarShapes s = TrackbarLayout(state);
    CHECK(s.channel.y == 16);
    CHECK(s.channel.height == 4);
    REQUIRE(s.hasSelection);
    // 20..60 of 0..100 over 184 pixels: from 36.8 to 110.4 past the channel's start.
    CHECK(s.selection.x == doctest::Approx(8 + 36.8 + 1));
    // The span is 110.4 - 36.8 = 73.6, drawn 1 pixel in and 3 pixels shorter. The comparison is
    // approximate because these fractions have no exact binary form.
    CHECK(s.selection.width == doctest::Approx(73.6 - 3));
  }
  SUBCASE("an empty range moves the line's end and the small thumb by fixed amounts") {
    TrackbarState state = HorizontalTrackbar();
    // Both ends of the range are now 0. The line ends at 89 instead of 79 and the small thumb
    // moves from 80 to 88, while the hovered thumb stays at 80.
    state.rangeMax = 0;
    const TrackbarShapes s = TrackbarLayout(state);
    CHECK(s.positionLine.x + s.positionLine.width == 89);
    CHECK(s.thumb.x == 88);
    state.hot = true;
    CHECK(TrackbarLayout(state).thumb.x == 80);
  }
}

TEST_CASE("a vertical trackbar reads its channel across either way the system reports it") {
  TrackbarState lying;  // as if horizontal: along in left..right
  lying.vertical = true;
  lying.rangeMax = 100;
  lying.channel = {8, 13, 142, 17};
  lying.thumb = {8, 60, 27, 71};
  TrackbarState upright = lying;
  // The same channel with its x and y values swapped, so both states must give the same shapes: 4
  // wide at x 13, and 142 - 8 = 134 high from y 8. The thumb rectangle is not swapped and is 19
  // wide and 11 high in both.
  upright.channel = {13, 8, 17, 142};
  for (const TrackbarState& state : {lying, upright}) {
    const TrackbarShapes s = TrackbarLayout(state);
    CHECK(s.channel.x == 13);
    CHECK(s.channel.y == 8);
    CHECK(s.channel.width == 4);
    CHECK(s.channel.height == 134);
    // As in the horizontal case, the small thumb starts 1.5 pixels before the channel, and the
    // line stops 1 pixel before the thumb rectangle.
    CHECK(s.thumb.x == 11.5f);
    CHECK(s.thumb.y == 60);
    CHECK(s.positionLine.y + s.positionLine.height == 59);
  }
}

TEST_CASE("the trackbar's hover repaint covers both thumbs and nothing of the far channel") {
  const TrackbarState state = HorizontalTrackbar();
  // The area is computed once, from the state that is not hot, and must hold the thumb of either
  // state, or a change of hover would leave parts of the old one behind.
  const RECT area = TrackbarThumbArea(state);
  TrackbarState hot = state;
  hot.hot = true;
  for (const TrackbarState& s : {state, hot}) {
    const FloatRect t = TrackbarLayout(s).thumb;
    CHECK(area.left <= t.x);
    CHECK(area.top <= t.y);
    // The right and bottom edges of a RECT are exclusive, so the pixel at x + width is inside only
    // if the edge is at least one further.
    CHECK(area.right >= t.x + t.width + 1);
    CHECK(area.bottom >= t.y + t.height + 1);
  }
  // The upper limit keeps a change of hover from repainting the whole 184-pixel channel.
  CHECK(area.right - area.left < 20);
}

TEST_CASE("up-down halves split at the middle, rounded down") {
  struct Case {
    int width, height;
    bool horizontal;
    int x, y, half;
  };
  // The middle pixel still belongs to the first half: a height of 30 has its middle at 15, so y 15
  // is first and 16 is second, and 31 / 2 is 15 too. The negative points must count as first,
  // which works only if the packed coordinates are read as signed; -3 read as unsigned would be
  // 65533.
  const Case cases[] = {{17, 30, false, 5, 15, kFirstHalf}, {17, 30, false, 5, 16, kSecondHalf},
                        {17, 31, false, 5, 15, kFirstHalf}, {17, 31, false, 5, 16, kSecondHalf},
                        {17, 30, false, 5, -3, kFirstHalf}, {40, 20, true, 20, 5, kFirstHalf},
                        {40, 20, true, 21, 5, kSecondHalf}, {40, 20, true, -1, 5, kFirstHalf}};
  for (const Case& c : cases) {
    CAPTURE(c.x);
    CAPTURE(c.y);
    CHECK(HalfUnderPoint(c.width, c.height, c.horizontal, MAKELPARAM(c.x, c.y)) == c.half);
  }
  // The second half's rectangle starts at the middle, 30 / 2 = 15, and runs to the full height.
  // Across a width of 40 it starts at 20.
  const RECT lower = UpDownHalfRect(17, 30, false, kSecondHalf);
  CHECK(lower.top == 15);
  CHECK(lower.bottom == 30);
  const RECT right = UpDownHalfRect(40, 20, true, kSecondHalf);
  CHECK(right.left == 20);
}

TEST_CASE("a drop-down list's text starts 2 pixels in and stops 17 pixels short of its width") {
  const ComboTextRect r = ComboBoxTextRect(150, 20);
  CHECK(r.x == 2);
  CHECK(r.y == 4);
  CHECK(r.width == 133);
  CHECK(r.height == 16);
  // One more pixel of height moves the text down by half a pixel: the top is not rounded to a
  // whole pixel.
  CHECK(ComboBoxTextRect(150, 21).y == 4.5f);
}
