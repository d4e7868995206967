#include "graphics/gdi_font.h"
#include "graphics/gdiplus_modes.h"
#include "skin/controls/control_skin_framework.h"

namespace skin {
namespace {

// The em height in pixels GDI renders `font` with, which is the em size the control
// laid its text out with. GDI+'s own conversion of a GDI font is not used for it: it
// takes the face's cell height less its internal leading, a pixel more than the em for
// some faces, and its style from the face's weight class, which calls a medium-weight
// face bold; text drawn from those wraps where the control did not.
int EmHeightOf(HDC dc, HFONT font, const LOGFONTW& logFont) {
  if (logFont.lfHeight < 0) return -logFont.lfHeight;
  HGDIOBJ previous = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  const BOOL measured = GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  return measured ? static_cast<int>(metrics.tmHeight - metrics.tmInternalLeading) : 0;
}

int StyleOf(const LOGFONTW& logFont) {
  int style = 0;
  if (logFont.lfWeight >= FW_SEMIBOLD) style |= graphics::kFontStyleBold;
  if (logFont.lfItalic) style |= graphics::kFontStyleItalic;
  if (logFont.lfUnderline) style |= graphics::kFontStyleUnderline;
  if (logFont.lfStrikeOut) style |= graphics::kFontStyleStrikeout;
  return style;
}

}  // namespace

ControlFont ReadControlFont(HWND control) {
  ControlFont result;
  auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW logFont{};
  if (!font || GetObjectType(font) != OBJ_FONT ||
      GetObjectW(font, sizeof logFont, &logFont) != static_cast<int>(sizeof logFont))
    return result;
  ScopedWindowDc dc(control);
  const int emHeight = EmHeightOf(dc.Get(), font, logFont);
  result.size = emHeight > 0 ? emHeight : 12;
  result.style = StyleOf(logFont);
  // The family GDI+ finds for the font: a face Wine stands in for another answers
  // with the name of the face it draws.
  graphics::GdiFont gdiFont;
  graphics::GdiFontFamily family;
  if (gdiFont.CreateFontFromDC(dc.Get(), font) && gdiFont.GetFamily(family)) result.name = family.GetFamilyName();
  if (result.name.empty()) result.name = "宋体";
  return result;
}

}  // namespace skin
