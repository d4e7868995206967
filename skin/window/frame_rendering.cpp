#include "skin/window/frame_rendering.h"

#include <algorithm>
#include <string>

#include "graphics/gdi_brush.h"
#include "graphics/gdi_font.h"
#include "graphics/gdi_image.h"
#include "graphics/gdi_path.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdi_string_format.h"
#include "graphics/gdiplus_modes.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/window/colour.h"
#include "skin/window/dib_bitmap.h"
#include "skin/window/dib_surface.h"
#include "skin/window/shapes.h"
#include "skin/window/skin_theme.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/window_properties.h"
#include "skin/window/window_region.h"
#include "ui/control_state.h"

namespace skin {
namespace {

SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// The width left for the title: a client width of 600 with a button strip of 100 gives 484. A very
// narrow window can make it negative.
int TitleWidth(const SkinWindowEntry& entry) {
  return ClientSize(entry.hwnd).cx - entry.buttonStripWidth - 16;
}

bool SameSize(SIZE a, SIZE b) { return a.cx == b.cx && a.cy == b.cy; }

// Gives the window its rounded region and returns the client size the region was made
// for. The region step changes the window's frame, and the full-screen correction of
// WM_WINDOWPOSCHANGED may resize the window meanwhile: the region then follows the new
// size, and so does the picture composed after it.
SIZE SetRoundedRegion(HWND window) {
  constexpr int kRounds = 3;  // the correction resizes once; a few rounds end any chain
  SIZE size = ClientSize(window);
  for (int round = 0; round < kRounds; ++round) {
    SetWindowRgn(window, nullptr, TRUE);
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GiveWindowRegion(window, ui::UniqueRegion(CreateRoundRectRgn(0, 0, size.cx + 1, size.cy + 1, 5, 5)));
    const SIZE now = ClientSize(window);
    if (SameSize(now, size)) break;
    size = now;
  }
  return size;
}

// A new bitmap for the window image; the record keeps the DC for the window's life.
void RenewWindowImage(SkinWindowEntry& entry, SIZE size) {
  if (!entry.backgroundDc) {
    entry.backgroundDc = MemoryDc::CreateWithDib(size.cx, size.cy);
  } else {
    entry.backgroundDc.ReplaceBitmap(CreateDibBitmap(size.cx, size.cy));
  }
  // Stored once and kept through later renewals, while the property below follows each new bitmap.
  if (!GetPropHandle(entry.hwnd, kPropFirstImageBitmap))
    SetPropHandle(entry.hwnd, kPropFirstImageBitmap, entry.backgroundDc.Previous());
  SetPropHandle(entry.hwnd, kPropImageBitmap, entry.backgroundDc.Bitmap());
}

void RenewCaptionBand(SkinWindowEntry& entry, SIZE size) {
  entry.captionBandDc = MemoryDc::CreateWithDib(size.cx, entry.captionHeight);
  BitBlt(entry.captionBandDc.Dc(), 0, 0, size.cx, entry.captionHeight, entry.backgroundDc.Dc(), 0, 0,
         SRCCOPY);
}

SIZE SelectedBitmapSize(HDC dc) {
  BITMAP bitmap{};
  if (!GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof(bitmap), &bitmap)) return {0, 0};
  return {bitmap.bmWidth, bitmap.bmHeight};
}

void RenewCompositionImage(SkinWindowEntry& entry, SIZE size) {
  const SIZE kept = entry.compositionDc ? SelectedBitmapSize(entry.compositionDc) : SIZE{0, 0};
  // A clip region left on the kept DC would hold back part of the copy, so it is removed before
  // the DC is reused.
  if (entry.compositionDc && kept.cx == size.cx && kept.cy == size.cy) {
    // The copy below overwrites every pixel of a kept image of the same size, which
    // costs far less than a new full-size DIB.
    SelectClipRgn(entry.compositionDc, nullptr);
  } else {
    if (entry.compositionDc) ReleaseMemoryDc(entry.compositionDc);
    // The record holds a bare handle, so ownership is taken out of the scoped object here and the
    // old DC is released by hand above.
    entry.compositionDc = ScopedRegisteredDc::Create(size.cx, size.cy).Release();
  }
  BitBlt(entry.compositionDc, 0, 0, size.cx, size.cy, entry.backgroundDc.Dc(), 0, 0, SRCCOPY);
}

// Tiles across only, in a strip as high as the picture. Every second copy is mirrored, so
// neighbouring edges match: a 100 x 40 picture in a 250 wide window gives a normal copy at 0, a
// mirrored one at 100 and half a normal one at 200. Below row 40 the theme colour stays visible.
void PaintTiledStrip(graphics::GdiGraphics& graphics, const graphics::GdiImage& picture, int width) {
  const int height = static_cast<int>(picture.GetImageHeight());
  graphics::GdiBitmap strip;
  if (!strip.CreateBitmapFromScan0(width, height)) return;
  {
    graphics::GdiGraphics onStrip;
    onStrip.GetImageGraphicsContext(strip);
    graphics::GdiTextureBrush texture;
    texture.CreateTexture(picture, graphics::kWrapTileFlipX);
    onStrip.FillRectangle(texture, 0, 0, static_cast<float>(width), static_cast<float>(height));
  }
  graphics.DrawImage(strip, 0, 0);
}

// Skips empty records and controls whose parent is another window, such as a container on this
// one.
template <typename Entry>
void InvalidateOwnControls(const std::vector<Entry>& list, HWND window, BOOL erase) {
  for (const Entry& control : list) {
    if (control.hwnd && GetParent(control.hwnd) == window) InvalidateRect(control.hwnd, nullptr, erase);
  }
}

}  // namespace

void ComposeWindowImage(int index, HDC dc, bool toScreen) {
  SkinWindowEntry* entry = SkinWindowAt(index);
  if (!entry) return;
  const SIZE size = toScreen ? SetRoundedRegion(entry->hwnd) : ClientSize(entry->hwnd);
  RenewWindowImage(*entry, size);
  ++entry->imageGeneration;
  {
    DibSurface surface(entry->backgroundDc.Bitmap());
    graphics::GdiGraphics& graphics = surface.Graphics();
    PaintBackground(surface, index);
    PaintFrameBorder(index, graphics);
    RenewCaptionBand(*entry, size);
    PaintTitle(index, &graphics);
    for (int n = 1; n <= static_cast<int>(entry->captionButtons.size()); ++n)
      PaintCaptionButton(index, n, &graphics);
  }
  RenewCompositionImage(*entry, size);
  if (toScreen) {
    ScopedWindowDc own;
    HDC target = dc;
    if (!target) {
      own = ScopedWindowDc(entry->hwnd);
      target = own.Get();
    }
    ExcludeVisibleChildren(entry->hwnd, target);
    BitBlt(target, 0, 0, size.cx, size.cy, entry->backgroundDc.Dc(), 0, 0, SRCCOPY);
    if (target == dc) SelectClipRgn(dc, nullptr);
  }
  // A size that changed since is pictured by the next WM_PAINT, which its WM_SIZE asked for.
  if (SameSize(ClientSize(entry->hwnd), size)) entry->needsRedraw = 0;
  entry->imageWidth = size.cx;
  entry->imageHeight = size.cy;
  if (toScreen) RepaintChildControls(index);
}

void PaintBackground(DibSurface& surface, int index) {
  const SkinWindowEntry* entry = SkinWindowAt(index);
  if (!entry || !surface) return;
  SkinTheme& theme = Theme();
  const SIZE size = ClientSize(entry->hwnd);
  // The colour goes on first because the picture may be absent, translucent or smaller than the
  // window.
  surface.FillOpaque(theme.themeColour);
  const graphics::GdiImage* decoded = theme.decodedThemeImage.Decode(theme.themeImage);
  if (!decoded) return;
  const graphics::GdiImage& picture = *decoded;
  graphics::GdiGraphics& graphics = surface.Graphics();
  const float iw = static_cast<float>(picture.GetImageWidth());
  const float ih = static_cast<float>(picture.GetImageHeight());
  const float cw = static_cast<float>(size.cx), ch = static_cast<float>(size.cy);
  // With an 800 x 600 client area and a 200 x 100 picture, mode 1 draws at x = 600, mode 2 at
  // (300, 250), and mode 3 stretches to the full area. In mode 2 a picture larger than the window
  // gets negative coordinates, so its middle shows.
  switch (theme.themeMode) {
    case 0:
      graphics.DrawImageRectRect(picture, 0, 0, iw, ih, graphics::kUnitPixel);
      break;
    case 1:
      graphics.DrawImageRectRect(picture, cw - iw, 0, iw, ih, graphics::kUnitPixel);
      break;
    case 2:
      graphics.DrawImageRectRect(picture, (cw - iw) / 2, (ch - ih) / 2, iw, ih, graphics::kUnitPixel);
      break;
    case 3:
      graphics.DrawImageRectRect(picture, 0, 0, cw, ch, graphics::kUnitPixel);
      break;
    case 4:
      PaintTiledStrip(graphics, picture, size.cx);
      break;
    default:
      break;
  }
}

void PaintFrameBorder(int index, graphics::GdiGraphics& graphics) {
  const SkinWindowEntry* entry = SkinWindowAt(index);
  if (!entry) return;
  const SIZE size = ClientSize(entry->hwnd);
  const float cw = static_cast<float>(size.cx), ch = static_cast<float>(size.cy);
  graphics::GdiPath outer;
  outer.CreatePath();
  AddRoundedRect(outer, 0, 0, cw - 1, ch - 1, 7);
  graphics::GdiPen dark;
  dark.CreatePen1(ColorToArgb(0x000000, 180), 2);
  graphics::GdiPath inner;
  inner.CreatePath();
  AddRoundedRect(inner, 1, 1, cw - 3, ch - 3, 6);
  graphics::GdiPen light;
  light.CreatePen1(ColorToArgb(0xFFFFFF, 180), 1);
  // The light line goes on last, one pixel further in than the dark one. At alpha 180 both let the
  // background show through.
  graphics.DrawPath(dark, outer);
  graphics.DrawPath(light, inner);
}

void PaintTitle(int index, graphics::GdiGraphics* graphics, std::optional<std::string_view> text) {
  SkinWindowEntry* entry = SkinWindowAt(index);
  if (!entry || !entry->backgroundDc) return;  // nothing composed yet
  const int w = TitleWidth(*entry);
  std::optional<DibSurface> own;
  if (!graphics) {
    RestoreFromCaptionBand(index, {9, 4, 9 + w, 46});
    own.emplace(entry->backgroundDc.Bitmap());
    graphics = &own->Graphics();
  }
  DrawIconEx(entry->backgroundDc.Dc(), 9, 4, Theme().windowIcon, 17, 17, 0, nullptr, DI_NORMAL);
  GdiFlush();
  std::string title;
  if (text) {
    title.assign(*text);
  } else {
    title = ui::HwndGetText(entry->hwnd);
  }
  DrawOutlinedText(*graphics, title, 29, 6, static_cast<float>(w), 42, entry->titleColour,
                   entry->titleHaloColour,
                   {.offset = 1,
                    .fontName = entry->titleFontName,
                    .fontStyle = entry->titleBold ? graphics::kFontStyleBold : 0,
                    .fontSize = static_cast<float>(entry->titleFontSize)});
  if (own) {
    own.reset();
    ScopedWindowDc dc = ClippedWindowDc(entry->hwnd);
    BitBlt(dc.Get(), 9, 3, w, 42, entry->backgroundDc.Dc(), 9, 3, SRCCOPY);
  }
}

void DrawOutlinedText(graphics::GdiGraphics& graphics, std::string_view text, float x, float y, float w,
                      float h, COLORREF textColour, COLORREF haloColour,
                      const OutlinedTextStyle& style) {
  graphics::GdiFont font;
  font.CreateFontOrFallback(style.fontName, style.fontSize, style.fontStyle);
  graphics::GdiStringFormat format;
  format.CreateStringFormat(graphics::kStringFormatLineLimit);
  format.SetStringFormatAlign(style.alignment);
  format.SetStringFormatLineAlign(style.lineAlignment);
  graphics::GdiSolidBrush halo;
  halo.CreateSolidFill(ColorToArgb(haloColour, 150));
  const float d = static_cast<float>(style.offset);
  const float offsets[4][2] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}};
  for (const auto& offset : offsets)
    graphics.DrawString(text, font, halo, Gdiplus::RectF(x + offset[0], y + offset[1], w, h), format);
  graphics::GdiSolidBrush body;
  body.CreateSolidFill(ColorToArgb(textColour, 255));
  graphics.DrawString(text, font, body, Gdiplus::RectF(x, y, w, h), format);
}

// Only rows inside the saved band can be restored. With a caption height of 30, a rectangle from 4
// to 46 restores rows 4 to 29 and leaves the rest as it is; one that starts below the band does
// nothing.
void RestoreFromCaptionBand(int index, const RECT& rect) {
  SkinWindowEntry* entry = SkinWindowAt(index);
  if (!entry || !entry->captionBandDc) return;
  const LONG bottom = std::min<LONG>(rect.bottom, entry->captionHeight);
  if (bottom <= rect.top) return;
  BitBlt(entry->backgroundDc.Dc(), rect.left, rect.top, rect.right - rect.left, bottom - rect.top,
         entry->captionBandDc.Dc(), rect.left, rect.top, SRCCOPY);
  GdiFlush();  // GDI+ draws over these pixels next
}

void RepaintChildControls(int index) {
  const SkinWindowEntry* entry = SkinWindowAt(index);
  if (!entry) return;
  HWND window = entry->hwnd;
  for (const ListSkinEntry& list : entry->listSkins) {
    if (!list.hwnd || GetParent(list.hwnd) != window) continue;
    InvalidateRect(list.hwnd, nullptr, TRUE);
    // A list's child windows are windows of their own, so invalidating the list does not reach
    // them. Hidden ones are skipped.
    for (HWND child = GetWindow(list.hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (IsWindowVisible(child)) InvalidateRect(child, nullptr, TRUE);
    }
  }
  InvalidateOwnControls(entry->comboSkins, window, TRUE);
  InvalidateOwnControls(entry->editSkins, window, TRUE);
  // From here on the controls repaint without having their background erased first.
  InvalidateOwnControls(entry->buttonSkins, window, FALSE);
  InvalidateOwnControls(entry->trackbarSkins, window, FALSE);
  InvalidateOwnControls(entry->progressSkins, window, FALSE);
  InvalidateOwnControls(entry->upDownSkins, window, FALSE);
}

}  // namespace skin
