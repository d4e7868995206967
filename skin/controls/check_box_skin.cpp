#include "skin/controls/check_box_skin.h"

#include <vector>

#include "graphics/gdi_brush.h"
#include "graphics/gdi_font.h"
#include "graphics/gdi_image.h"
#include "graphics/gdi_string_format.h"
#include "graphics/gdiplus_modes.h"
#include "skin/controls/button_window_proc.h"
#include "skin/controls/check_glyph.h"
#include "skin/controls/control_canvas.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/controls/control_paint.h"
#include "skin/controls/control_subclass.h"
#include "skin/window/colour.h"
#include "skin/window/skin_theme.h"

namespace skin {
namespace {

constexpr int kGlyphWidth = 13;

// Of the low four style bits this accepts 2 and 3, the plain and automatic check boxes, but also
// 0xA and 0xB; the three-state styles 5 and 6 fail.
bool IsCheckBoxStyle(LONG_PTR style) { return (style & 0x2) != 0 && (style & 0x4) == 0; }
bool IsAutoRadioStyle(LONG_PTR style) { return (style & 0xF) == BS_AUTORADIOBUTTON; }

// The glow ring around the box or circle while the mouse is over it: `ring` is the
// outline of the glow, clipped so that only what lies outside `glyph` is painted.
void PaintHoverRing(graphics::GdiGraphics& g, const graphics::GdiPath& glyph,
                    const graphics::GdiPath& ring) {
  g.SetClipPath(glyph, graphics::kCombineReplace);
  g.SetClipPath(ring, graphics::kCombineXor);
  FillPathGlow(g, ring, ColorToArgb(0xFFFFFF, 255), ColorToArgb(0xFFFFFF, 0), 0.4f);
  FillPathGlow(g, ring, ColorToArgb(Theme().accentColour, 255), ColorToArgb(0xFFFFFF, 0), 0.3f);
  g.ResetClip();
}

void PaintCheckGlyph(graphics::GdiGraphics& g, HWND box, float x, float y, int height, float y0,
                     int state) {
  const COLORREF accent = Theme().accentColour;
  FillSolidRect(g, x + 3, y0 + 1, 11, 11, ColorToArgb(0xFFFFFF, 255));
  const graphics::GdiPath inside = RectanglePath(x + 3, y0 + 1, 11, 11);
  FillGradient(g, inside, x, y0, x, y0 + 12, ColorToArgb(0, 70), ColorToArgb(0xFFFFFF, 255));
  const graphics::GdiPath boxPath = RectanglePath(x + 2, y0, 12, 12);
  if (state & kControlHot) {
    PaintHoverRing(g, boxPath, RoundedPath(x - 1, y0 - 3, 18, 18, 6));
    const float top = y + (height - 11) / 2.0f;
    FillGradient(g, boxPath, x, top, x + 12, top + 12, ColorToArgb(accent, 90), ColorToArgb(0xFFFFFF, 30));
  }
  StrokePath(g, boxPath, ColorToArgb(0, 150));
  StrokeRect(g, x + 4, y0 + 1, 9, 10, ColorToArgb(0xFFFFFF, 255));
  if (SendMessageW(box, BM_GETCHECK, 0, 0) != BST_CHECKED) return;
  // Drawn twice: the second pass deepens the tick's translucent pixels.
  graphics::GdiBitmap tick;
  const std::vector<unsigned char> png = TintCheckGlyph();
  if (!tick.CreateBitmapFromStream(png)) return;
  g.DrawImage(tick, x + 2, y0);
  g.DrawImage(tick, x + 2, y0);
}

void PaintRadioGlyph(graphics::GdiGraphics& g, HWND radio, float x, float y, int height, float y0,
                     int state) {
  const COLORREF accent = Theme().accentColour;
  g.SetSmoothingMode(graphics::kSmoothingAntiAlias);
  const graphics::GdiPath circle = EllipsePath(x + 2, y0, 12, 12);
  FillSolid(g, circle, ColorToArgb(0xFFFFFF, 255));
  FillGradient(g, circle, x + 3, y0 + 1, x + 10, y0 + 11, ColorToArgb(0, 100), ColorToArgb(0, 0));
  if (state & kControlHot) {
    PaintHoverRing(g, circle, EllipsePath(x - 1, y0 - 3, 18, 18));
    FillGradient(g, circle, x + 3, y0 + 1, x + 11, y0 + 12, ColorToArgb(accent, 100), ColorToArgb(0, 0));
  }
  StrokePath(g, circle, ColorToArgb(0, 200));
  StrokePath(g, EllipsePath(x + 3, y + (height - 11) / 2.0f + 1, 9, 9), ColorToArgb(0xFFFFFF, 255));
  if (SendMessageW(radio, BM_GETCHECK, 0, 0) != BST_CHECKED) return;
  const graphics::GdiPath dot = EllipsePath(x + 5, y0 + 3, 6, 6);
  StrokePath(g, dot, ColorToArgb(0, 150));
  StrokePath(g, dot, ColorToArgb(accent, 150));
  FillPathGlow(g, dot, ColorToArgb(0xFFFFFF, 80), ColorToArgb(accent, 255), 0.0f);
}

void PaintCaption(graphics::GdiGraphics& g, HWND control, const ButtonSkinEntry& entry, float x,
                  int width, int height, int glyphWidth) {
  graphics::GdiSolidBrush brush;
  brush.CreateSolidFill(ColorToArgb(ControlTextColour(control), 255));
  graphics::GdiFont font;
  font.CreateFontOrFallback(entry.fontName, static_cast<float>(entry.fontSize), entry.fontStyle, graphics::kUnitPixel);
  graphics::GdiStringFormat format;
  format.CreateStringFormat();
  format.SetStringFormatAlign(graphics::kStringAlignNear);
  format.SetStringFormatLineAlign(graphics::kStringAlignCentre);
  const Gdiplus::RectF layout(x + static_cast<float>(glyphWidth + 2), 2,
                              static_cast<float>(width - glyphWidth - 6), static_cast<float>(height));
  g.DrawString(entry.text, font, brush, layout, format);
}

using GlyphPainter = void (*)(graphics::GdiGraphics&, HWND, float, float, int, float, int);

void PaintBoxControl(HWND control, int state, GlyphPainter paintGlyph) {
  const ButtonSkinEntry* entry = FindButtonEntry(control);
  if (!entry) return;
  RECT rect;
  GetClientRect(control, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const float x = static_cast<float>(rect.left);
  const float y = static_cast<float>(rect.top);
  // Centres the 12-pixel glyph vertically: a height of 20 gives y + 4, and 17 gives y + 2.5, as
  // the division is done in floating point.
  const float y0 = y + (height - 12) / 2.0f;
  ControlCanvas canvas(control, rect);
  if (!canvas.Ready()) return;
  int glyphWidth = 0;
  // The disabled plate takes the place of the glyph, so glyphWidth stays 0 and the caption moves
  // left into the free space.
  if (state & kControlDisabled) {
    PaintDisabledPlate(canvas.Graphics(), x, y, width, height);
  } else {
    paintGlyph(canvas.Graphics(), control, x, y, height, y0, state);
    glyphWidth = kGlyphWidth;
  }
  PaintCaption(canvas.Graphics(), control, *entry, x, width, height, glyphWidth);
  canvas.FinishOnControl();
}

}  // namespace

void PaintCheckBox(HWND box, int state) { PaintBoxControl(box, state, PaintCheckGlyph); }

void PaintRadioButton(HWND radio, int state) { PaintBoxControl(radio, state, PaintRadioGlyph); }

void SkinCheckAndRadioButtons(int windowIndex, HWND parent) {
  SkinWindowEntry* window = SkinWindowAt(windowIndex);
  if (!window || !Theme().skinControls) return;
  for (HWND button = FindWindowExW(parent, nullptr, L"BUTTON", nullptr); button;
       button = FindWindowExW(parent, button, L"BUTTON", nullptr)) {
    const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
    const bool radio = IsAutoRadioStyle(style);
    if (!(radio || IsCheckBoxStyle(style)) || (style & 0xB) == 0xB) continue;
    if (FindEntryIndex(window->buttonSkins, button) > 0) continue;
    const int index = TakeEntry(window->buttonSkins);
    ButtonSkinEntry& entry = window->buttonSkins[index - 1];
    entry.text = WindowText(button);
    entry.ownerWindow = parent;
    entry.haloColour = -1;
    entry.buttonKind = radio ? kRadioButton : kCheckBox;
    SubclassControl(button, windowIndex, index, ButtonWindowProc, entry);
    const ControlFont font = ReadControlFont(button);
    entry.fontName = font.name;
    entry.fontSize = font.size;
    entry.fontStyle = font.style;
  }
}

}  // namespace skin
