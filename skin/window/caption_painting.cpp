// The caption buttons: normal look with an optional hover glow, pressed look, and the
// separators between them.
#include "graphics/gdi_brush.h"
#include "graphics/gdi_path.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdiplus_modes.h"
#include <optional>

#include "skin/window/colour.h"
#include "skin/window/dib_surface.h"
#include "skin/window/frame_rendering.h"
#include "skin/window/paint_helpers.h"
#include "skin/window/shapes.h"
#include "skin/window/skin_theme.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/window_dc.h"

namespace skin {
namespace {

// A COLORREF keeps red in its lowest byte, so 0x0000FF is red, not blue.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

struct ButtonBox {
  int x, y, w, h;
};

// The painted box lies one pixel left of the hit-test rectangle and one below the strip's top:
// rect.x 800 and buttonStripY 2 give x 799, y 3. Drawing and the copy to the screen share this box
// and have to stay in step.
ButtonBox BoxOf(const SkinWindowEntry& entry, const CaptionButton& button) {
  return {static_cast<int>(button.rect.x - 1), entry.buttonStripY + 1, button.width, button.height};
}

// Returns a reference into the button, so it is valid only as long as the button list is
// unchanged.
const std::vector<unsigned char>& GlyphOf(const SkinWindowEntry& entry, const CaptionButton& button) {
  return button.kind == kCaptionMaximize && entry.maximized ? button.altGlyph : button.glyph;
}

// Source and target use the same coordinates, because the background image is laid out like the
// window it is copied to.
void CopyToScreen(HWND window, HDC image, const ButtonBox& box) {
  ScopedWindowDc dc(window);
  BitBlt(dc.Get(), box.x, box.y, box.w, box.h, image, box.x, box.y, SRCCOPY);
}

void PaintPressed(SkinWindowEntry& entry, int index, const CaptionButton& button) {
  const ButtonBox box = BoxOf(entry, button);
  {
    // Brings back the bare caption first; the layers below are partly transparent and would
    // otherwise mix with the old glow and glyph.
    RestoreFromCaptionBand(index, {box.x, box.y, box.x + box.w, box.y + box.h});
    // Lives only inside this block, so that GDI+ has finished drawing before BitBlt reads the same
    // bitmap.
    DibSurface surface(entry.backgroundDc.Bitmap());
    graphics::GdiGraphics& graphics = surface.Graphics();
    graphics::GdiPath shape;
    shape.CreatePath();
    const bool close = button.kind == kCaptionClose;
    if (close) {
      AddTopRightRoundedOutline(shape, box.x, box.y, box.w, box.h, 5);
    } else {
      shape.AddPathRectangle(static_cast<float>(box.x), static_cast<float>(box.y),
                             static_cast<float>(box.w), static_cast<float>(box.h));
    }
    const float x = static_cast<float>(box.x), y = static_cast<float>(box.y);
    graphics.FillPath(Gradient(x, y, x, y + static_cast<float>(box.h),
                               close ? ColorToArgb(kRed, 255) : ColorToArgb(kBlack, 80),
                               close ? ColorToArgb(kWhite, 30) : ColorToArgb(kWhite, 5)),
                      shape);
    // The glyph of the button under the mouse, which is the pressed one.
    const int hot = Theme().hotCaptionButton;
    // A number of 0 or beyond the list falls back to the button being painted.
    const CaptionButton& shown =
        hot >= 1 && hot <= static_cast<int>(entry.captionButtons.size()) ? entry.captionButtons[hot - 1] : button;
    DrawPicture(graphics, GlyphOf(entry, shown), x, y, static_cast<float>(box.w - 1), static_cast<float>(box.h));
  }
  CopyToScreen(entry.hwnd, entry.backgroundDc.Dc(), box);
}

}  // namespace

// With a `graphics` given, the button is only drawn there and the caller has to show it; with null
// it is drawn into the background image and copied to the screen at once. The pressed look always
// takes the second way and ignores `graphics` and `hoverAlpha`. A number outside 1 to the button
// count, or a window without a background image, is ignored.
void PaintCaptionButton(int index, int n, graphics::GdiGraphics* graphics, bool pressed, int hoverAlpha) {
  SkinWindowEntry* entry = SkinWindowAt(index);
  if (!entry || !entry->backgroundDc || n < 1 || n > static_cast<int>(entry->captionButtons.size())) return;
  const CaptionButton& button = entry->captionButtons[n - 1];
  if (pressed) {
    PaintPressed(*entry, index, button);
    return;
  }
  const ButtonBox box = BoxOf(*entry, button);
  std::optional<DibSurface> own;
  if (!graphics) {
    own.emplace(entry->backgroundDc.Bitmap());
    own->Graphics().SetSmoothingMode(graphics::kSmoothingAntiAlias);
    graphics = &own->Graphics();
  }
  // Called even for alpha 0, since it also restores the background that the glyph and the gradient
  // go onto.
  PaintCaptionButtonGlow(*graphics, index, n, hoverAlpha);
  const float x = static_cast<float>(box.x), y = static_cast<float>(box.y);
  const float w = static_cast<float>(box.w), h = static_cast<float>(box.h);
  graphics->FillRectangle(Gradient(x, y, x, y + h, ColorToArgb(kWhite, 50), ColorToArgb(kBlack, 0)), x - 1,
                          y, w + 1, h - 1);
  DrawPicture(*graphics, GlyphOf(*entry, button), x, y, w, h);
  // Comes last because the restore in PaintCaptionButtonGlow wipes the separator too: with rect.x
  // 800 it clears from x 798, the very column of the button's left separator.
  PaintCaptionSeparators(index, n, *graphics);
  if (own) {
    // Ends the GDI+ surface before the copy, for the same reason as the block in PaintPressed.
    own.reset();
    CopyToScreen(entry->hwnd, entry->backgroundDc.Dc(), box);
  }
}

// Stacks three layers that all fade out towards the bottom: a dark shade, the colour and a light
// outline. Their strengths follow `alpha`: 150 gives 30 for the shade, 150 for the colour and 120
// for the outline.
void PaintCaptionButtonGlow(graphics::GdiGraphics& graphics, int index, int n, int alpha) {
  SkinWindowEntry* entry = SkinWindowAt(index);
  if (!entry || n < 1 || n > static_cast<int>(entry->captionButtons.size())) return;
  const CaptionButton& button = entry->captionButtons[n - 1];
  const int w = button.width, h = button.height;
  const int x = static_cast<int>(button.rect.x - 1), y = static_cast<int>(button.rect.y);
  // Reaches one pixel past the button on the left, right and bottom. Without it each fade step
  // would add to the one before, and a fade-out could never get darker glow off the caption.
  RestoreFromCaptionBand(index, {x - 1, y, x + w + 1, y + h + 1});
  if (alpha <= 0) return;  // every layer below would be fully transparent

  const float fx = static_cast<float>(x), top = static_cast<float>(y);
  const float bottom = static_cast<float>(y + h + 1);
  const bool close = button.kind == kCaptionClose;
  graphics::GdiPath rounded;
  rounded.CreatePath();
  AddTopRoundedOutline(rounded, x, y, w, h, 1);
  graphics.FillPath(Gradient(fx, top, fx, bottom, ColorToArgb(kBlack, alpha / 5), ColorToArgb(kWhite, 0)),
                    rounded);
  // The close button glows red with a rounder top right corner; the others use the theme's accent
  // colour.
  if (close) {
    graphics::GdiPath closeShape;
    closeShape.CreatePath();
    AddTopRightRoundedOutline(closeShape, x, y, w, h, 5);
    graphics.FillPath(Gradient(fx, top, fx, bottom, ColorToArgb(kRed, alpha), ColorToArgb(kWhite, 0)),
                      closeShape);
  } else {
    graphics.FillPath(
        Gradient(fx, top, fx, bottom, ColorToArgb(Theme().accentColour, alpha), ColorToArgb(kWhite, 0)),
        rounded);
  }
  graphics::GdiPath outline;
  outline.CreatePath();
  // The outline covers the upper four fifths: a height of 18 gives 14.4, cut to 14.
  const int outlineHeight = static_cast<int>(0.8 * h);
  if (close) {
    AddTopRightRoundedOutline(outline, x, y, w - 1, outlineHeight, 5);
  } else {
    AddTopRoundedOutline(outline, x, y, w - 1, outlineHeight, 1);
  }
  graphics::GdiPen pen;
  pen.CreatePen2(Gradient(fx, top, fx, bottom, ColorToArgb(kWhite, static_cast<int>(0.8 * alpha)),
                          ColorToArgb(kWhite, 0)),
                 1);
  graphics.DrawPath(pen, outline);
}

// Draws the line on the button's left and, unless it is the last button, the one on its right,
// which belongs to the next button. Both are needed because the two lines border the area that
// repainting a button restores.
void PaintCaptionSeparators(int index, int n, graphics::GdiGraphics& graphics) {
  const SkinWindowEntry* entry = SkinWindowAt(index);
  if (!entry || n < 1 || n > static_cast<int>(entry->captionButtons.size())) return;
  const float top = static_cast<float>(entry->buttonStripY);
  auto separator = [&](int button, int alpha) {
    // Truncated to a whole pixel so that the one pixel wide line keeps the same column on each
    // repaint.
    const float sx = static_cast<float>(static_cast<int>(entry->captionButtons[button - 1].rect.x - 2));
    graphics::GdiPen pen;
    pen.CreatePen2(Gradient(sx, top, sx, top + static_cast<float>(entry->buttonStripHeight - 3),
                            ColorToArgb(kBlack, alpha), ColorToArgb(kBlack, 0)),
                   1);
    graphics.DrawLine(pen, sx, top + 1, sx, top + static_cast<float>(entry->buttonStripHeight - 4));
  };
  // The line before the first button is darker, 100 against 60, as it also closes the strip on the
  // left.
  separator(n, n == 1 ? 100 : 60);
  if (n < static_cast<int>(entry->captionButtons.size())) separator(n + 1, 60);
}

}  // namespace skin
