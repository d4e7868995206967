#include <string>

#include "doctest.h"
#include "skin/controls/control_skin_framework.h"
#include "tests/skin/window/skinned_window_fixture.h"
#include "text/wide_text.h"

using skintest::SkinnedWindow;

namespace {

HWND Child(HWND parent, int x, int y, int w, int h, DWORD exStyle = 0) {
  return CreateWindowExA(exStyle, "STATIC", "", WS_CHILD | WS_VISIBLE, x, y, w, h, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

TEST_CASE("a control's image starts as the window picture behind it") {
  SkinnedWindow window;
  HWND control = Child(window.Hwnd(), 100, 60, 50, 20);
  skin::ScopedRegisteredDc image = skin::BeginControlImage(control, {0, 0, 50, 20});
  REQUIRE(image);
  for (const POINT p : {POINT{0, 0}, POINT{49, 19}, POINT{25, 10}})
    CHECK(GetPixel(image.Get(), p.x, p.y) == window.ImagePixel(100 + p.x, 60 + p.y));

  HWND plain = CreateWindowExW(0, skintest::TestWindowClass(), L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  CHECK_FALSE(skin::BeginControlImage(plain, {0, 0, 10, 10}));  // no skinned window above it
  DestroyWindow(plain);
}

TEST_CASE("a composed control image covers the control but not its visible children") {
  SkinnedWindow window;
  HWND control = Child(window.Hwnd(), 100, 60, 60, 30);
  HWND inner = Child(control, 10, 5, 20, 10);  // at (110, 65) in the window
  // The copy below is given only the control and an image, so this property is what ties the
  // control to its window's entry.
  skin::SetPropValue(control, skin::kPropWindowIndex, window.Index());
  HDC composition = window.Entry().compositionDc;
  // (115, 70) lies in the inner child, which covers x 110 to 129 and y 65 to 74. (170, 70) lies to
  // the right of the control, whose last column is 159. Both are read before the copy, to compare
  // with afterwards.
  const COLORREF underInner = GetPixel(composition, 115, 70);
  const COLORREF outside = GetPixel(composition, 170, 70);

  skin::ScopedRegisteredDc image = skin::BeginControlImage(control, {0, 0, 60, 30});
  RECT all{0, 0, 60, 30};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(image.Get(), &all, red);
  DeleteObject(red);
  skin::ComposeControlImage(control, image.Get());
  CHECK(GetPixel(composition, 100, 60) == RGB(255, 0, 0));
  CHECK(GetPixel(composition, 159, 89) == RGB(255, 0, 0));
  CHECK(GetPixel(composition, 115, 70) == underInner);
  CHECK(GetPixel(composition, 170, 70) == outside);
  // The clip is reset: a later copy reaches the child's place again.
  ShowWindow(inner, SW_HIDE);
  skin::ComposeControlImage(control, image.Get());
  CHECK(GetPixel(composition, 115, 70) == RGB(255, 0, 0));
}

TEST_CASE("children left out by the two clipping rules") {
  SkinnedWindow window;
  HWND skinned = Child(window.Hwnd(), 10, 40, 30, 30);
  Child(window.Hwnd(), 60, 40, 30, 30);                      // not skinned
  Child(window.Hwnd(), 110, 40, 30, 30, WS_EX_TRANSPARENT);  // draws over what is behind it
  HWND hidden = Child(window.Hwnd(), 160, 40, 30, 30);
  ShowWindow(hidden, SW_HIDE);
  skin::SetPropValue(skinned, skin::kPropWindowIndex, window.Index());
  struct Case {
    skin::ChildClip rule;
    bool skinnedOut, unskinnedOut, transparentOut;
  };
  const Case cases[] = {{skin::ChildClip::kVisibleOpaque, true, true, false},
                        {skin::ChildClip::kUnskinned, false, true, true}};
  for (const Case& c : cases) {
    CAPTURE(static_cast<int>(c.rule));
    // A new DC for each rule, released at the end of the pass, so the first rule's clip cannot
    // affect the second.
    skin::ScopedWindowDc dc = skin::ClippedWindowDc(window.Hwnd(), c.rule);
    // Each probe is the centre of a 30 x 30 child: the one at x 10 is probed at 25, the one at 60
    // at 75. A point that is not visible was cut out of the clip. (300, 300) lies on no child.
    CHECK(!PtVisible(dc.Get(), 25, 55) == c.skinnedOut);
    CHECK(!PtVisible(dc.Get(), 75, 55) == c.unskinnedOut);
    CHECK(!PtVisible(dc.Get(), 125, 55) == c.transparentOut);
    CHECK(PtVisible(dc.Get(), 175, 55));  // hidden children never count
    CHECK(PtVisible(dc.Get(), 300, 300));
  }
}

TEST_CASE("hot tracking repaints once per entry, telling control kinds apart") {
  SkinnedWindow window;
  HWND button = Child(window.Hwnd(), 10, 40, 30, 30);
  HWND edit = Child(window.Hwnd(), 60, 40, 30, 30);
  for (HWND control : {button, edit}) {
    skin::SetPropValue(control, skin::kPropWindowIndex, window.Index());
    // Control indexes count from 1, because a hot index of 0 means that no control is hot.
    skin::SetPropValue(control, skin::kPropIndex, 1);  // both first of their kind
  }
  CHECK(skin::EnterHotControl(button, skin::kClassButton));
  // The button is already hot, so false tells the caller that there is nothing to repaint.
  CHECK_FALSE(skin::EnterHotControl(button, skin::kClassButton));
  CHECK(skin::EnterHotControl(edit, skin::kClassEdit));  // same index, other kind
  CHECK(window.Entry().hotClass == skin::kClassEdit);
  CHECK(window.Entry().hotIndex == 1);
  skin::LeaveHotControl(edit);
  CHECK(window.Entry().hotIndex == 0);
  // Leaving cleared the hot index, so the same control counts as newly entered.
  CHECK(skin::EnterHotControl(edit, skin::kClassEdit));
}

TEST_CASE("a control moving inside a registered container marks it") {
  SkinnedWindow window;
  HWND container = Child(window.Hwnd(), 10, 40, 200, 60);
  HWND inside = Child(container, 5, 5, 30, 20);
  HWND outside = Child(window.Hwnd(), 300, 40, 30, 20);
  skin::SetPropValue(container, skin::kPropWindowIndex, window.Index());
  window.Entry().containerSkins[0].hwnd = container;
  // This control is a sibling of the container and not inside it, so the flag must stay 0.
  skin::MarkContainerDirty(outside);
  CHECK(window.Entry().containerSkins[0].childMoved == 0);
  skin::MarkContainerDirty(inside);
  CHECK(window.Entry().containerSkins[0].childMoved == 1);
}

TEST_CASE("a control's font") {
  skintest::StartSkin();
  HWND button = CreateWindowExA(0, "BUTTON", "x", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  const skin::ControlFont none = skin::ReadControlFont(button);
  CHECK(none.name == "宋体");
  CHECK(none.size == 12);
  CHECK(none.style == 0);

  // The size is the em height GDI draws the control's text with, whatever the face's
  // cell height and weight class; the style is the font's own.
  struct Case {
    const char* face;
    int height;
    int weight;
    BOOL italic;
    int style;
  };
  const Case cases[] = {
      {"宋体", -16, FW_BOLD, FALSE, 1},
      {"宋体", -12, FW_NORMAL, FALSE, 0},
      {"WenQuanYi Zen Hei", -12, FW_NORMAL, FALSE, 0},  // a medium-weight face, cell 16 for em 12
      {"WenQuanYi Micro Hei", -12, FW_NORMAL, TRUE, 2},
      {"WenQuanYi Zen Hei", 16, FW_NORMAL, FALSE, 0},  // a cell height
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.face));
    CAPTURE(c.height);
    HFONT font = CreateFontW(c.height, 0, 0, 0, c.weight, c.italic, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, text::WideFromGbk(c.face).c_str());
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    const skin::ControlFont read = skin::ReadControlFont(button);
    CHECK(read.size == (c.height < 0 ? -c.height : metrics.tmHeight - metrics.tmInternalLeading));
    CHECK(read.style == c.style);
    CHECK_FALSE(read.name.empty());
    SendMessageW(button, WM_SETFONT, 0, FALSE);
    DeleteObject(font);
  }
  DestroyWindow(button);
}
