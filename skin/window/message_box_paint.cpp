#include "skin/window/message_box_paint.h"

#include <vector>

#include "graphics/gdi_brush.h"
#include "graphics/gdi_image.h"
#include "graphics/gdi_path.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdiplus_modes.h"
#include "skin/window/colour.h"
#include "skin/window/halo_text.h"
#include "skin/window/message_box_skin.h"
#include "skin/window/paint_helpers.h"
#include "skin/window/shapes.h"
#include "skin/window/skin_theme.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/window_properties.h"
#include "ui/control_state.h"

namespace skin {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr COLORREF kRed = 0x0000FF;
constexpr int kThemeWashAlpha = 150;
constexpr int kWhiteWashAlpha = 100;

SIZE WindowSize(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

float F(int value) { return static_cast<float>(value); }

// The picture at its own size in pixels.
void DrawPictureAt(graphics::GdiGraphics& graphics, const std::vector<unsigned char>& bytes, float x, float y) {
  // With no picture, or bytes that do not decode, nothing is drawn and the colour already on the
  // image stays.
  if (bytes.empty()) return;
  graphics::GdiImage picture;
  if (!picture.LoadImageFromStream(bytes)) return;
  graphics.DrawImageRectRect(picture, x, y, F(static_cast<int>(picture.GetImageWidth())),
                             F(static_cast<int>(picture.GetImageHeight())), graphics::kUnitPixel);
}

void FillRect(graphics::GdiGraphics& graphics, Gdiplus::ARGB colour, float x, float y, float w, float h) {
  graphics::GdiSolidBrush brush;
  brush.CreateSolidFill(colour);
  graphics.FillRectangle(brush, x, y, w, h);
}

void FillVerticalGradient(graphics::GdiGraphics& graphics, float y1, float y2, Gdiplus::ARGB from,
                          Gdiplus::ARGB to, float x, float y, float w, float h) {
  graphics.FillRectangle(Gradient(0, y1, 0, y2, from, to), x, y, w, h);
}

void DrawLine(graphics::GdiGraphics& graphics, Gdiplus::ARGB colour, float x1, float y1, float x2, float y2) {
  graphics::GdiPen pen;
  pen.CreatePen1(colour, 1);
  graphics.DrawLine(pen, x1, y1, x2, y2);
}

void DrawRoundedOutline(graphics::GdiGraphics& graphics, Gdiplus::ARGB colour, float x, float y, float w,
                        float h, int corner) {
  graphics::GdiPath path;
  path.CreatePath(0);
  AddRoundedRect(path, x, y, w, h, corner);
  graphics::GdiPen pen;
  pen.CreatePen1(colour, 1);
  graphics.DrawPath(pen, path);
}

// The theme's ground: its colour, the picture and two washes over the whole window.
void DrawGround(graphics::GdiGraphics& graphics, SIZE size) {
  const SkinTheme& theme = Theme();
  // The order matters: clearing wipes what is there, and the washes must lie over the picture.
  // Alpha 150 of 255 leaves 41 % of the picture and alpha 100 then leaves 61 % of that, so about a
  // quarter shows through.
  graphics.GraphicsClear(ColorToArgb(theme.themeColour));
  DrawPictureAt(graphics, theme.themeImage, 0, 0);
  FillRect(graphics, ColorToArgb(theme.themeColour, kThemeWashAlpha), 0, 0, F(size.cx), F(size.cy));
  FillRect(graphics, ColorToArgb(kWhite, kWhiteWashAlpha), 0, 0, F(size.cx), F(size.cy));
}

// Body and footer gradients, the line between them, the outline and its highlight.
void DrawBodyAndFrame(graphics::GdiGraphics& graphics, SIZE size) {
  const int w = size.cx, h = size.cy;
  // Cut down to whole pixels: a box 160 high gets a footer of 51, so the body fills y 25 to 109
  // and the two dividing lines lie at 109 and 108. The body's gradient runs on to 114, so it is
  // cut off shortly before its end colour.
  const int footer = static_cast<int>(h * kMessageBoxFooterShare);
  const int caption = kMessageBoxCaptionHeight;
  FillVerticalGradient(graphics, F(caption), F(h - footer + 5), ColorToArgb(kWhite, 120), ColorToArgb(kWhite, 200),
                       0, F(caption), F(w), F(h - footer - caption));
  FillVerticalGradient(graphics, F(h - footer), F(h), ColorToArgb(kWhite, 160), ColorToArgb(kWhite, 80), 0,
                       F(h - footer), F(w), F(footer));
  DrawLine(graphics, ColorToArgb(kBlack, 30), 5, F(h - footer), F(w - 5), F(h - footer));
  DrawLine(graphics, ColorToArgb(kWhite, 30), 5, F(h - footer - 1), F(w - 5), F(h - footer - 1));
  // One less than the size puts the line on the last column and row: at width 200 the dark outline
  // spans x 0 to 199 and the light one, a pixel further in, 1 to 198.
  DrawRoundedOutline(graphics, ColorToArgb(kBlack, 120), 0, 0, F(w - 1), F(h - 1), 5);
  DrawRoundedOutline(graphics, ColorToArgb(kWhite, 180), 1, 1, F(w - 3), F(h - 3), 3);
}

void DrawTitle(graphics::GdiGraphics& graphics, HWND window, SIZE size) {
  HaloTextStyle style;
  style.textColour = kBlack;
  style.haloColour = kWhite;
  style.blurFactor = 4;
  style.fontName = "黑体";
  style.fontSize = 12;
  style.alignment = graphics::kStringAlignNear;
  style.lineAlignment = graphics::kStringAlignCentre;
  DrawHaloText(graphics, WindowTextOf(window), 8, -3, F(size.cx), 30, style);
}

// A new window image in the record's background DC, the previous one freed. The
// properties keep the DC's first bitmap and the current image, as for every skinned
// window.
void RenewWindowImage(SkinWindowEntry& record, SIZE size) {
  // The assignment frees the old DC and bitmap, so handles copied from them are dead and both
  // properties must be set again.
  record.backgroundDc = MemoryDc::CreateWithDib(size.cx, size.cy);
  SetPropHandle(record.hwnd, kPropFirstImageBitmap, record.backgroundDc.Previous());
  SetPropHandle(record.hwnd, kPropImageBitmap, record.backgroundDc.Bitmap());
}

void DrawHotCloseButton(graphics::GdiGraphics& graphics, int bx, int by, int bw, int bh) {
  graphics::GdiPath plate;
  plate.CreatePath(0);
  // The plate is translucent and goes over the image as it stands, so drawing it twice would
  // deepen the colour. A 36 x 22 button gets a 24 x 18 plate.
  AddRoundedRect(plate, F(bx + 6), F(by + 2), F(bw - 12), F(bh - 4), 5);
  graphics.FillPath(Gradient(F(bx + 3), F(by + 2), F(bx + 3), F(by + bh - 2), ColorToArgb(kWhite, 10),
                             ColorToArgb(kRed, 200)),
                    plate);
  graphics::GdiPen edge;
  edge.CreatePen1(ColorToArgb(kBlack, 100), 1);
  graphics.DrawPath(edge, plate);
  DrawRoundedOutline(graphics, ColorToArgb(kWhite, 130), F(bx + 7), F(by + 3), F(bw - 14), F(bh - 6), 3);
}

}  // namespace

ScopedWindowDc GetFrameDcExcludingChildren(HWND window) {
  ScopedWindowDc dc(window, true);
  for (HWND child = FindWindowExW(window, nullptr, nullptr, nullptr); child;
       child = FindWindowExW(window, child, nullptr, nullptr)) {
    if (!IsWindowVisible(child)) continue;
    const RECT rect = ChildRectInParent(child);
    ExcludeClipRect(dc.Get(), rect.left, rect.top, rect.right, rect.bottom);
  }
  return dc;
}

RECT ChildRectInParent(HWND window) {
  if (FindSkinnedWindow(window) >= 1) return {};
  RECT rect{}, parent{};
  GetWindowRect(window, &rect);
  GetWindowRect(GetParent(window), &parent);
  OffsetRect(&rect, -parent.left, -parent.top);
  return rect;
}

std::string WindowTextOf(HWND window) {
  return ui::HwndGetText(window);
}

void PaintMessageBox(HWND window) {
  const int index = GetPropIndex(window, kPropIndex);
  SkinWindowEntry* record = SkinWindowAt(index);
  if (!record) return;
  const SIZE size = WindowSize(window);
  RenewWindowImage(*record, size);
  {
    // The block ends the GDI+ object before BitBlt reads the same DC, as GDI+ may still hold
    // drawing back.
    graphics::GdiGraphics graphics;
    graphics.CreateFromHDC(record->backgroundDc.Dc());
    DrawGround(graphics, size);
    DrawBodyAndFrame(graphics, size);
    DrawTitle(graphics, window, size);
    for (int i = 1; i <= static_cast<int>(record->captionButtons.size()); ++i)
      PaintMessageBoxCloseButton(index, i, graphics, true, false);
  }
  ScopedWindowDc screen = GetFrameDcExcludingChildren(window);
  BitBlt(screen.Get(), 0, 0, size.cx, size.cy, record->backgroundDc.Dc(), 0, 0, SRCCOPY);
}

void PaintMessageBoxCloseButton(int index, int button, graphics::GdiGraphics& graphics, bool duringPaint,
                                bool hot) {
  SkinWindowEntry* record = SkinWindowAt(index);
  if (!record || button < 1 || button > static_cast<int>(record->captionButtons.size())) return;
  const CaptionButton& caption = record->captionButtons[button - 1];
  const int bx = static_cast<int>(caption.rect.x), by = static_cast<int>(caption.rect.y);
  const int bw = static_cast<int>(caption.rect.width), bh = static_cast<int>(caption.rect.height);
  if (!duringPaint) {
    if (!record->backgroundDc) return;  // nothing painted yet: the first paint draws it
    graphics.CreateFromHDC(record->backgroundDc.Dc());
    graphics.SetClipRect(F(bx), F(by + 2), F(bw - 2), F(bh), graphics::kCombineReplace);
    if (hot) {
      DrawHotCloseButton(graphics, bx, by, bw, bh);
    } else {
      DrawGround(graphics, WindowSize(record->hwnd));
    }
  }
  DrawPicture(graphics, caption.glyph, F(bx), F(by + 3), F(caption.width), F(caption.height));
  if (!duringPaint) {
    graphics.DeleteGraphics();
    ScopedWindowDc screen = GetFrameDcExcludingChildren(record->hwnd);
    BitBlt(screen.Get(), bx, by, bw, bh, record->backgroundDc.Dc(), bx, by, SRCCOPY);
  }
}

}  // namespace skin
