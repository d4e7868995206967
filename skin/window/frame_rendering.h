#pragma once
// The picture of a skinned window: theme background, two-line rounded frame, icon,
// outlined title and caption buttons. The window image lives in the record's
// backgroundDc; the caption painters update one part of it and copy only that part to
// the screen.
#include <windows.h>

#include <optional>
#include <string_view>

#include "graphics/gdi_graphics.h"
#include "skin/window/dib_surface.h"

namespace skin {

// Full composition of record `index`'s window image. With `toScreen` it also sets the
// rounded region and copies the picture to the window (through `dc` when given).
void ComposeWindowImage(int index, HDC dc, bool toScreen);
void PaintBackground(DibSurface& surface, int index);
void PaintFrameBorder(int index, graphics::GdiGraphics& graphics);

// Icon and title. Outside a composition (`graphics` null) the painter opens its own
// surface on the window image and copies the title area to the screen. `text` replaces
// the window text when given.
void PaintTitle(int index, graphics::GdiGraphics* graphics,
                std::optional<std::string_view> text = std::nullopt);

struct OutlinedTextStyle {
  int offset = 1;
  std::string_view fontName = "宋体";
  int fontStyle = 0;
  float fontSize = 13;
  int alignment = 0;
  int lineAlignment = 0;
};
void DrawOutlinedText(graphics::GdiGraphics& graphics, std::string_view text, float x, float y, float w,
                      float h, COLORREF textColour, COLORREF haloColour,
                      const OutlinedTextStyle& style = {});

// Caption button `n` (1-based), normal look with `hoverAlpha` 0, or pressed. Outside a
// composition (`graphics` null) the button's rectangle is copied to the screen.
void PaintCaptionButton(int index, int n, graphics::GdiGraphics* graphics, bool pressed = false,
                        int hoverAlpha = 0);
void PaintCaptionButtonGlow(graphics::GdiGraphics& graphics, int index, int n, int alpha);
void PaintCaptionSeparators(int index, int n, graphics::GdiGraphics& graphics);
// Puts back the caption band (without icon, title and buttons) over (l, t, r, b).
void RestoreFromCaptionBand(int index, const RECT& rect);
// Invalidates the skinned controls placed directly on the window.
void RepaintChildControls(int index);

}  // namespace skin
