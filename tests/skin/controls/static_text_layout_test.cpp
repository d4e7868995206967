#include <string>

#include "doctest.h"
#include "skin/controls/control_skin_entry_points.h"
#include "tests/skin/controls/skinned_window_fixture.h"
#include "text/wide_text.h"

using skintest::SkinnedWindowFixture;

namespace {

struct TextLayout {
  RECT rect{};     // the static's client size as the dialog would make it
  int lineHeight;  // GDI's line height for the font
};

// Sizes a text the way a message box sizes its message: DrawText measuring it with
// the static's font, breaking lines at words.
TextLayout MeasureLikeTheSystem(HFONT font, const std::string& text) {
  TextLayout layout{{0, 0, 400, 0}, 0};
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  DrawTextW(screen, text::WideFromGbk(text).c_str(), -1, &layout.rect, DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  layout.lineHeight = metrics.tmHeight;
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return layout;
}

// The lowest client row of `control` holding a near-black pixel, or -1.
int LowestDarkRow(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  for (int y = client.bottom - 1; y >= 0; --y)
    for (int x = 0; x < client.right; ++x)
      if (skintest::Brightness(SkinnedWindowFixture::Pixel(control, x, y)) < 60) return y;
  return -1;
}

// The rightmost client column of `control` holding a near-black pixel, or -1.
int RightmostDarkColumn(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  for (int x = client.right - 1; x >= 0; --x)
    for (int y = 0; y < client.bottom; ++y)
      if (skintest::Brightness(SkinnedWindowFixture::Pixel(control, x, y)) < 60) return x;
  return -1;
}

}  // namespace

TEST_CASE("a one-line message stays on one line in the skinned static") {
  struct Case {
    const char* face;
    const char* text;
  };
  // WenQuanYi Zen Hei has a 16-pixel cell for its 12-pixel em and a medium weight;
  // text drawn in a font rebuilt from those would need a second line.
  const Case cases[] = {
      {"WenQuanYi Zen Hei", "请输入关键字！"},
      {"WenQuanYi Zen Hei", "请在编辑框里写入网址"},
      {"宋体", "请输入关键字！"},
      {"WenQuanYi Micro Hei", "请输入关键字！"},
  };
  for (const Case& c : cases) {
    CAPTURE(std::string(c.face));
    CAPTURE(std::string(c.text));
    HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, text::WideFromGbk(c.face).c_str());
    const TextLayout layout = MeasureLikeTheSystem(font, c.text);
    REQUIRE(layout.rect.bottom == layout.lineHeight);  // one line for the system
    {
      SkinnedWindowFixture fixture;
      HWND text = fixture.Add({"Static", c.text, SS_LEFT | SS_NOPREFIX, 0, 20, 40, layout.rect.right, layout.rect.bottom});
      SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
      fixture.SkinAndShow();
      skin::SkinStatics(fixture.Index(), fixture.window, 6);
      InvalidateRect(text, nullptr, TRUE);
      fixture.Settle();
      const int lowest = LowestDarkRow(text);
      CHECK(lowest >= layout.lineHeight / 2);  // the text is there
      // The glow draws the text a pixel lower and its halo a pixel below that.
      CHECK(lowest < layout.lineHeight + 2);
      // and all of it: the last character reaches the end of the system's line.
      CHECK(RightmostDarkColumn(text) >= layout.rect.right - 8);
    }
    DeleteObject(font);
  }
}
