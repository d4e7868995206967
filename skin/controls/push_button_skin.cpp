#include "skin/controls/control_skin_entry_points.h"

#include <string>

#include "graphics/gdi_brush.h"
#include "graphics/gdi_font.h"
#include "graphics/gdi_string_format.h"
#include "graphics/gdiplus_modes.h"
#include "skin/controls/button_window_proc.h"
#include "skin/controls/control_canvas.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/controls/control_paint.h"
#include "skin/controls/control_subclass.h"
#include "skin/window/colour.h"
#include "skin/window/skin_theme.h"

namespace skin {
namespace {

// The focus glow keeps one cyan whatever the theme's accent is.
constexpr COLORREF kFocusGlow = 0xDDCA22;

// A button showing a picture (BS_BITMAP, BS_ICON) keeps its own painting: the plate
// has no place for the picture.
bool IsPushButtonStyle(LONG_PTR style) {
  if (style & (BS_BITMAP | BS_ICON)) return false;
  // The low four bits hold the button type. 0 and 1 (plain and default) pass, as does 8; check box
  // types 2 and 3 fail on 0x2, radio types 4 and 9 on 0x4 and 0x9, and owner-drawn 0xB fails too,
  // so a button that is already owner-drawn is left alone.
  return (style & 0xB) != 0xB && (style & 0x2) == 0 && (style & 0x9) != 0x9 && (style & 0x4) == 0;
}

// The upper half of the plate with rounded top corners, open at the bottom edge.
graphics::GdiPath TopHighlightPath(float x, float y, int width, int height) {
  const float w = static_cast<float>(width - 1);
  // Rounded down to whole pixels: a height of 25 gives 12.
  const float h = static_cast<float>(static_cast<int>(height * 0.5));
  graphics::GdiPath path;
  path.CreatePath();
  path.AddPathLine(x, y + h, x, y + 5);
  path.AddPathArc(x, y, 5, 5, 180, 90);
  path.AddPathLine(x + 5, y, x + w - 5, y);
  path.AddPathArc(x + w - 5, y, 5, 5, 270, 90);
  path.AddPathLine(x + w, y + 5, x + w, y + h);
  path.ClosePathFigure();
  return path;
}

void PaintPlate(graphics::GdiGraphics& g, float x, float y, int width, int height, int state) {
  const COLORREF accent = Theme().accentColour;
  const float W = static_cast<float>(width);
  const float H = static_cast<float>(height);
  const graphics::GdiPath body = RoundedPath(x, y, W - 1, H - 1, 5);
  FillSolid(g, body, ColorToArgb(0xFFFFFF, 120));
  if (state & kControlDisabled) {
    PaintDisabledPlate(g, x, y, width, height);
    return;
  }
  FillGradient(g, body, x, y, x, y + H - 1, ColorToArgb(0xFFFFFF, 0), ColorToArgb(0x808080, 60));
  FillGradient(g, TopHighlightPath(x, y, width, height), x, y, x, y + H * 0.5f,
               ColorToArgb(0xFFFFFF, 50), ColorToArgb(0xFFFFFF, 10));
  if (state & kControlHot) {
    FillGradient(g, body, x, y, x, y + H - 1, ColorToArgb(accent, 60), ColorToArgb(0xFFFFFF, 80));
    FillGradient(g, body, x, y, x, y + H - 1, ColorToArgb(0xFFFFFF, 100), ColorToArgb(accent, 30));
    StrokePath(g, body, ColorToArgb(0, 150));
    StrokePath(g, body, ColorToArgb(accent, 100));
  } else if (state & kControlFocused) {
    // Only the inner half of each stroke stays inside the clip: a glow growing inwards.
    g.SetClipPath(body, graphics::kCombineReplace);
    for (float width = 1; width <= 3; ++width) StrokePath(g, body, ColorToArgb(kFocusGlow, 120), width);
    g.ResetClip();
    StrokePath(g, body, ColorToArgb(0, 80));
  } else {
    StrokePath(g, body, ColorToArgb(0, 120));
  }
  if (state & kControlPressed) {
    FillGradient(g, RoundedPath(x + 2, y + 2, W - 3, H - 3, 5), 2, 2, 2, H - 2,
                 ColorToArgb(accent, 60), ColorToArgb(0xFFFFFF, 100));
  }
}

void PaintCaption(graphics::GdiGraphics& g, HWND button, const ButtonSkinEntry& entry, int width,
                  int height) {
  graphics::GdiSolidBrush brush;
  brush.CreateSolidFill(ColorToArgb(ControlTextColour(button), 255));
  graphics::GdiFont font;
  font.CreateFontOrFallback(entry.fontName, static_cast<float>(entry.fontSize), entry.fontStyle);
  graphics::GdiStringFormat format;
  format.CreateStringFormat();
  format.SetStringFormatAlign(graphics::kStringAlignCentre);
  format.SetStringFormatLineAlign(graphics::kStringAlignCentre);
  g.DrawString(entry.text, font, brush,
               Gdiplus::RectF(0, 2, static_cast<float>(width), static_cast<float>(height)), format);
}

}  // namespace

void PaintPushButton(HWND button, HDC dc, int state, const RECT& rect) {
  const ButtonSkinEntry* entry = FindButtonEntry(button);
  if (!entry) return;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  ControlCanvas canvas(button, rect);
  if (!canvas.Ready()) return;
  const float x = static_cast<float>(rect.left);
  const float y = static_cast<float>(rect.top);
  PaintPlate(canvas.Graphics(), x, y, width, height, state);
  PaintCaption(canvas.Graphics(), button, *entry, width, height);
  canvas.Finish(dc);
}

void SkinPushButtons(int windowIndex, HWND parent) {
  SkinWindowEntry* window = SkinWindowAt(windowIndex);
  if (!window || !Theme().skinControls) return;
  for (HWND button = FindWindowExW(parent, nullptr, L"BUTTON", nullptr); button;
       button = FindWindowExW(parent, button, L"BUTTON", nullptr)) {
    const LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
    if (!IsPushButtonStyle(style) || FindEntryIndex(window->buttonSkins, button) > 0) continue;
    const int index = TakeEntry(window->buttonSkins);
    ButtonSkinEntry& entry = window->buttonSkins[index - 1];
    entry.buttonKind = kPushButton;
    entry.haloColour = -1;
    entry.text = WindowText(button);
    SubclassControl(button, windowIndex, index, ButtonWindowProc, entry);
    SetWindowLongPtrW(button, GWL_STYLE, style | BS_OWNERDRAW);
    const ControlFont font = ReadControlFont(button);
    entry.fontName = font.name.empty() ? "宋体" : font.name;
    entry.fontSize = font.size == 0 ? 12 : font.size;
    entry.fontStyle = font.style;
  }
}

}  // namespace skin
