#include "skin/controls/static_skin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/gdi_font.h"
#include "graphics/gdi_graphics.h"
#include "graphics/gdi_string_format.h"
#include "graphics/gdi_image.h"
#include "graphics/gdiplus_modes.h"
#include "skin/controls/control_skin_entry_points.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/controls/control_subclass.h"
#include "skin/window/skin_theme.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/window_properties.h"
#include "ui/control_state.h"

namespace skin {
namespace {

constexpr int kDefaultFontSize = 12;
constexpr COLORREF kBlack = 0;
constexpr COLORREF kWhite = 0xFFFFFF;

// Indexes count from 1: index 3 is staticSkins[2], and an index of 0 or beyond the size gives
// null.
StaticSkinEntry* StaticEntryAt(SkinWindowEntry* record, int entryIndex) {
  if (!record || entryIndex < 1 || entryIndex > static_cast<int>(record->staticSkins.size())) return nullptr;
  return &record->staticSkins[entryIndex - 1];
}

StaticSkinEntry* StaticEntryOf(HWND control) {
  return StaticEntryAt(SkinWindowAt(GetPropIndex(control, kPropWindowIndex)), GetPropIndex(control, kPropIndex));
}

bool IsListed(const SkinWindowEntry& record, HWND control) {
  return std::any_of(record.staticSkins.begin(), record.staticSkins.end(),
                     [control](const StaticSkinEntry& entry) { return entry.hwnd == control; });
}

// The blank entry the record starts with, or a new one.
int TakeOrAppendEntry(SkinWindowEntry& record) {
  if (record.staticSkins.size() == 1 && record.staticSkins[0].hwnd == nullptr) return 1;
  record.staticSkins.emplace_back();
  return static_cast<int>(record.staticSkins.size());
}

std::string ControlText(HWND control) {
  return ui::HwndGetText(control);
}

// The text's layout box: wider than the control (the take-over widens text statics
// to match) and, as the glow is drawn up to 2 pixels lower, 2 pixels taller.
float LayoutWidth(const StaticSkinEntry& entry, int clientWidth) {
  return static_cast<float>(clientWidth + entry.fontSize + 10);
}
constexpr int kGlowDrop = 2;

// The height the glow text needs: the dialog sized the static by GDI's line height,
// GDI+ lays lines out a little taller and draws whole lines only, so a static of
// the dialog's height could lose its last line.
int GlowTextHeight(const StaticSkinEntry& entry, int clientWidth) {
  HDC screen = GetDC(nullptr);
  graphics::GdiGraphics graphics;
  graphics.CreateFromHDC(screen);
  graphics::GdiFont font;
  graphics::GdiStringFormat format;
  format.CreateStringFormat(graphics::kStringFormatLineLimit);
  Gdiplus::RectF bounds{};
  int height = 0;
  if (font.CreateFontOrFallback(entry.fontName, static_cast<float>(entry.fontSize), entry.fontStyle) &&
      graphics.MeasureString(ControlText(entry.hwnd), font, Gdiplus::RectF(0, 0, LayoutWidth(entry, clientWidth), 1e5f),
                             format, bounds))
    height = static_cast<int>(std::ceil(bounds.Height)) + kGlowDrop;
  graphics.DeleteGraphics();
  ReleaseDC(nullptr, screen);
  return height;
}

// Wider by `extraWidth` and, where the glow text needs it, taller.
void FitTextStatic(const StaticSkinEntry& entry, HWND parent, int extraWidth) {
  RECT rect{};
  GetWindowRect(entry.hwnd, &rect);
  // SetWindowPos takes a child's position relative to the parent's client area, so both corners
  // are mapped from the screen.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  RECT client{};
  GetClientRect(entry.hwnd, &client);
  const int width = rect.right - rect.left + extraWidth;
  // Measured at the width the control is about to get. Only growth is possible: 32 needed in a
  // client height of 26 adds 6, while a control already tall enough keeps its height.
  const int taller = std::max(0, GlowTextHeight(entry, client.right + extraWidth) - static_cast<int>(client.bottom));
  SetWindowPos(entry.hwnd, nullptr, rect.left, rect.top, width, rect.bottom - rect.top + taller,
               SWP_NOZORDER | SWP_NOOWNERZORDER);
}

void TakeOver(int windowIndex, SkinWindowEntry& record, HWND control, HWND parent, int extraWidth) {
  const int entryIndex = TakeOrAppendEntry(record);
  StaticSkinEntry& entry = record.staticSkins[entryIndex - 1];
  entry.hwnd = control;
  ControlFont font = ReadControlFont(control);
  if (font.name.empty()) font = ReadControlFont(parent);
  entry.fontName = font.name.empty() ? "宋体" : font.name;
  entry.fontSize = font.size != 0 ? font.size : kDefaultFontSize;
  entry.fontStyle = font.style;
  const StaticLook look = StaticLookOfStyle(GetWindowLongPtrW(control, GWL_STYLE));
  entry.staticKind = look.kind;
  entry.imageMode = look.imageMode;
  if (entry.staticKind == kStaticText) FitTextStatic(entry, parent, extraWidth);
  SetPropValue(control, kPropIndex, entryIndex);
  SetPropValue(control, kPropWindowIndex, windowIndex);
  entry.oldWndProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StaticWindowProc)));
  SetPropValue(control, kPropOldProc, reinterpret_cast<INT_PTR>(entry.oldWndProc));
}

SIZE ClientSize(HWND control) {
  RECT client{};
  GetClientRect(control, &client);
  return {client.right, client.bottom};
}

HANDLE StaticImage(HWND control) {
  HANDLE image = reinterpret_cast<HANDLE>(SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
  if (!image) image = reinterpret_cast<HANDLE>(SendMessageW(control, STM_GETICON, 0, 0));
  return image;
}

bool IsBlank(const std::string& text) {
  // Empty text counts as blank, since all_of is true for no characters; a tab or line break does
  // not.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

void DrawText(graphics::GdiGraphics& graphics, const StaticSkinEntry& entry, SIZE size) {
  GlowTextOptions options;
  options.blurDivisor = 4;
  options.fontName = entry.fontName;
  options.fontStyle = entry.fontStyle;
  options.fontSize = static_cast<float>(entry.fontSize);
  options.alignment = graphics::kStringAlignNear;
  options.lineAlignment = graphics::kStringAlignNear;
  options.wrap = true;
  options.ellipsis = false;
  DrawGlowText(graphics, ControlText(entry.hwnd), -2, 0, LayoutWidth(entry, size.cx), static_cast<float>(size.cy),
               kBlack, kWhite, options);
}

void DrawBitmap(graphics::GdiGraphics& graphics, const StaticSkinEntry& entry, SIZE size) {
  HANDLE handle = StaticImage(entry.hwnd);
  if (!handle) return;
  graphics::GdiBitmap picture;
  if (!picture.CreateBitmapFromHBITMAP(static_cast<HBITMAP>(handle)) &&
      !picture.CreateBitmapFromHICON(static_cast<HICON>(handle)))
    return;
  const float w = static_cast<float>(picture.GetImageWidth()), h = static_cast<float>(picture.GetImageHeight());
  const float cw = static_cast<float>(size.cx), ch = static_cast<float>(size.cy);
  switch (entry.imageMode) {
    case kImageStretched: graphics.DrawImageRectRect(picture, 0, 0, cw, ch); break;
    // A picture larger than the control gets a negative offset and is cut evenly on both sides: 20
    // and 32 give -6.
    case kImageCentred: graphics.DrawImageRectRect(picture, (cw - w) / 2, (ch - h) / 2, w, h); break;
    case kImageBottomRight: graphics.DrawImageRectRect(picture, cw - w, ch - h, w, h); break;
    default: graphics.DrawImageRectRect(picture, 0, 0, w, h); break;
  }
}

void DrawIconImage(HDC dc, const StaticSkinEntry& entry, SIZE size) {
  HICON icon = reinterpret_cast<HICON>(SendMessageW(entry.hwnd, STM_GETICON, 0, 0));
  if (entry.imageMode == kImageStretched) {
    DrawIconEx(dc, 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
  } else {
    DrawIcon(dc, 0, 0, icon);
  }
}

// A blank text static (a frame, a rectangle, a spacer) paints itself over the box's picture.
bool PaintsItself(HWND control, const StaticSkinEntry& entry) {
  return entry.staticKind == kStaticText && IsBlank(ControlText(control));
}

// An image static without an image shows the box's picture alone: left to itself it
// would fill its rectangle with the dialog's ground brush, a white block on the
// picture where a box has no icon.
bool ShowsPictureOnly(HWND control, const StaticSkinEntry& entry) {
  return entry.staticKind != kStaticText && StaticImage(control) == nullptr;
}

void PaintPictureOnly(HWND control) {
  const SIZE size = ClientSize(control);
  ScopedRegisteredDc image = BeginControlImage(control, RECT{0, 0, size.cx, size.cy});
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(control, &paint);
  // BeginPaint and EndPaint run even without an image, so the area is marked as painted either
  // way.
  if (image) BitBlt(dc, 0, 0, size.cx, size.cy, image.Get(), 0, 0, SRCCOPY);
  EndPaint(control, &paint);
}

void PaintItselfOverBackground(HWND control) {
  const SIZE size = ClientSize(control);
  ScopedRegisteredDc image = BeginControlImage(control, RECT{0, 0, size.cx, size.cy});
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(control, &paint);
  CallPreviousProcedure(control, WM_PAINT, reinterpret_cast<WPARAM>(image.Get()), 0);
  BitBlt(dc, 0, 0, size.cx, size.cy, image.Get(), 0, 0, SRCCOPY);
  EndPaint(control, &paint);
}

LRESULT OnPaint(HWND control, StaticSkinEntry& entry, UINT message, WPARAM wParam, LPARAM lParam) {
  if (ShowsPictureOnly(control, entry)) {
    PaintPictureOnly(control);
  } else if (PaintsItself(control, entry)) {
    PaintItselfOverBackground(control);
  } else {
    PAINTSTRUCT paint;
    BeginPaint(control, &paint);
    PaintStatic(GetPropIndex(control, kPropWindowIndex), GetPropIndex(control, kPropIndex));
    EndPaint(control, &paint);
  }
  return DefWindowProcW(control, message, wParam, lParam);
}

LRESULT OnEraseBackground(HWND control, WPARAM wParam) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  // Fills nothing, and as the message is not passed on, the old procedure does not erase either.
  SetBkMode(dc, TRANSPARENT);
  return static_cast<LRESULT>(SetTextColor(dc, static_cast<COLORREF>(GetPropValue(control, kPropTextColour))));
}

}  // namespace

StaticLook StaticLookOfStyle(LONG_PTR style) {
  StaticLook look;
  // SS_ICON is 3. SS_BITMAP is 0xE, whose two lowest bits give 2, so it fails this test and
  // reaches the next.
  if ((style & 0x3) == 0x3) {
    look.kind = kStaticIcon;
  } else if ((style & 0xE) == 0xE) {
    look.kind = kStaticBitmap;
  } else {
    return look;
  }
  // Only image statics get here. When several bits are set the first match wins: SS_CENTERIMAGE
  // with SS_REALSIZECONTROL is centred, not stretched.
  if (style & SS_CENTERIMAGE) {
    look.imageMode = kImageCentred;
  } else if (style & SS_REALSIZECONTROL) {
    look.imageMode = kImageStretched;
  } else if (style & SS_RIGHTJUST) {
    look.imageMode = kImageBottomRight;
  }
  return look;
}

void SkinStatics(int windowIndex, HWND parent, int extraWidth) {
  if (!Theme().skinControls) return;
  SkinWindowEntry* record = SkinWindowAt(windowIndex);
  if (!record) return;
  for (HWND child = FindWindowExW(parent, nullptr, L"Static", nullptr); child;
       child = FindWindowExW(parent, child, L"Static", nullptr)) {
    if (!IsListed(*record, child)) TakeOver(windowIndex, *record, child, parent, extraWidth);
  }
}

void PaintStatic(int windowIndex, int entryIndex) {
  const StaticSkinEntry* entry = StaticEntryAt(SkinWindowAt(windowIndex), entryIndex);
  if (!entry) return;
  HWND control = entry->hwnd;
  const SIZE size = ClientSize(control);
  ControlImagePaint paint(control, RECT{0, 0, size.cx, size.cy});
  if (!paint) return;
  if (entry->staticKind == kStaticText)
    DrawText(paint.Graphics(), *entry, size);
  else if (entry->staticKind == kStaticBitmap)
    DrawBitmap(paint.Graphics(), *entry, size);
  else
    DrawIconImage(paint.Dc(), *entry, size);
  ScopedWindowDc dc = ClippedWindowDc(control);
  paint.Show(dc.Get());
}

LRESULT CALLBACK StaticWindowProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  StaticSkinEntry* entry = StaticEntryOf(control);
  if (!entry || entry->hwnd != control) return CallPreviousProcedure(control, message, wParam, lParam);
  switch (message) {
    case WM_PAINT:
      return OnPaint(control, *entry, message, wParam, lParam);
    case WM_SETTEXT:
      PaintStatic(GetPropIndex(control, kPropWindowIndex), GetPropIndex(control, kPropIndex));
      break;
    case WM_ERASEBKGND:
      return OnEraseBackground(control, wParam);
    case WM_MOVE:
      InvalidateRect(control, nullptr, TRUE);
      break;
    case WM_WINDOWPOSCHANGING:
      MarkContainerDirty(control);
      break;
  }
  // At WM_NCDESTROY this also forgets the control: the brush and bitmap of the window's
  // colour answers go with its entry.
  return CallPreviousProcedure(control, message, wParam, lParam);
}

}  // namespace skin
