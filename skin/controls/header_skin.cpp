#include "skin/controls/header_skin.h"

#include <commctrl.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/gdi_brush.h"
#include "graphics/gdi_font.h"
#include "graphics/gdi_image.h"
#include "graphics/gdi_pen.h"
#include "graphics/gdi_string_format.h"
#include "graphics/gdiplus_modes.h"
#include "skin/controls/control_canvas.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/controls/control_paint.h"
#include "skin/controls/control_subclass.h"
#include "skin/controls/kept_picture.h"
#include "skin/window/colour.h"
#include "skin/window/skin_theme.h"
#include "ui/scoped_handles.h"
#include "text/wide_text.h"
#include "ui/window_class.h"

namespace skin {
namespace {

// In characters, with the terminating zero, so a caption is read up to 259 characters.
constexpr int kTextBufferSize = 260;

// Built anew for each message; it only borrows the window and entry and owns nothing.
struct HeaderContext {
  HWND header;
  SkinWindowEntry* window;
  HeaderSkinEntry* entry;
};

HeaderSkinEntry* FindHeaderEntry(HWND header, SkinWindowEntry** window = nullptr) {
  return ControlEntry(header, &SkinWindowEntry::headerSkins, window);
}

bool ParentIsListView(HWND header) {
  return ui::HwndHasClass(GetParent(header), L"SysListView32");
}

struct Column {
  RECT rect{};
  std::string text;
  int format = 0;
  int image = 0;
};

Column ReadColumn(HWND header, int position) {
  Column column;
  SendMessageW(header, HDM_GETITEMRECT, position, reinterpret_cast<LPARAM>(&column.rect));
  wchar_t text[kTextBufferSize] = {};
  HDITEMW item{};
  item.mask = HDI_TEXT | HDI_FORMAT | HDI_IMAGE | HDI_BITMAP;
  item.pszText = text;
  item.cchTextMax = kTextBufferSize;
  SendMessageW(header, HDM_GETITEMW, position, reinterpret_cast<LPARAM>(&item));
  column.text = text::GbkFromWide(text);
  column.format = item.fmt;
  column.image = item.iImage;
  return column;
}

// The column's icon from the header's image list, if it shows one.
ui::UniqueIcon ColumnIconOf(const HeaderSkinEntry& entry, const Column& column) {
  // ImageList_GetIcon creates a new icon that the caller must destroy, hence the owning return
  // type.
  if (!(column.format & HDF_IMAGE) || !entry.imageList) return {};
  return ui::UniqueIcon(ImageList_GetIcon(entry.imageList, column.image, ILD_TRANSPARENT));
}

// Both gradient points have x = 0, so the colour changes only from top to bottom.
void FillCell(graphics::GdiGraphics& g, const graphics::GdiPath& cell, float bottom, Gdiplus::ARGB from,
              Gdiplus::ARGB to) {
  FillGradient(g, cell, 0, 0, 0, bottom, from, to);
}

void DrawDivider(graphics::GdiGraphics& g, float x, float top, float bottom) {
  graphics::GdiLinearBrush shade;
  shade.CreateLineBrush(x, top, x, bottom, ColorToArgb(0, 60), ColorToArgb(0xFFFFFF, 50));
  graphics::GdiPen pen;
  pen.CreatePen2(shade, 1);
  g.DrawLine(pen, x, top, x, bottom);
}

// Gives the left edge of the icon, with the text following it. With width 100, icon 16, text 40
// and margin 6, right alignment gives 100 - 16 - 40 = 44 and centring (100 - 16 - 6 - 40) / 2 =
// 19. When icon, text and margin do not fit, as at width 60, both fall back to the left margin so
// that the start of the caption stays visible.
int IconLeft(int format, int width, int iconWidth, int textWidth, int margin) {
  if (format & HDF_RIGHT) {
    return textWidth + iconWidth + margin >= width ? margin : width - iconWidth - textWidth;
  }
  if ((format & HDF_CENTER) && textWidth + iconWidth + margin < width) {
    return (width - iconWidth - margin - textWidth) / 2;
  }
  return margin;
}

// Paints column `number` into the header's picture `cells`.
void PaintColumn(HDC cells, HWND header, const HeaderSkinEntry& entry, const Column& column, int number, int count,
                 int margin) {
  RECT r = column.rect;
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  int c = w;
  if (number == count && ParentIsListView(header)) {
    RECT parentClient;
    GetClientRect(GetParent(header), &parentClient);
    if (r.right < parentClient.right) {
      c = parentClient.right - r.left;
      r.right = r.left + c;
    }
  }
  ControlCanvas canvas(header, r);
  if (!canvas.Ready()) return;
  graphics::GdiGraphics& g = canvas.Graphics();
  const COLORREF accent = Theme().accentColour;
  const float top = static_cast<float>(r.top);
  const float bottom = top + static_cast<float>(h);
  const graphics::GdiPath cell = RectanglePath(0, top, static_cast<float>(c), static_cast<float>(h));
  const int washAlpha = Theme().controlWashTranslucent ? Theme().controlWashAlpha : 255;
  FillSolid(g, cell, ColorToArgb(0xFFFFFF, washAlpha));
  if (entry.hasButtons) {
    FillCell(g, cell, bottom, ColorToArgb(0xFFFFFF, 80), ColorToArgb(accent, 120));
    if (entry.hover && number == entry.hotItem) FillCell(g, cell, bottom, ColorToArgb(accent, 60), ColorToArgb(0, 30));
    if (number == entry.pressedItem) FillCell(g, cell, bottom, ColorToArgb(0, 30), ColorToArgb(0xFFFFFF, 120));
  } else {
    FillCell(g, cell, bottom, ColorToArgb(accent, 60), ColorToArgb(accent, 10));
  }
  DrawDivider(g, static_cast<float>(w - 1), top, bottom);

  int iconWidth = 0;
  int iconHeight = 0;
  const ui::UniqueIcon columnIcon = ColumnIconOf(entry, column);
  graphics::GdiBitmap icon;
  if (columnIcon.Get() && icon.CreateBitmapFromHICON(columnIcon.Get())) {
    iconWidth = static_cast<int>(icon.GetImageWidth());
    iconHeight = static_cast<int>(icon.GetImageHeight());
  }
  const int textWidth = MeasureHeaderText(column.text, entry.fontName, entry.fontSize, entry.fontStyle);
  const int x = IconLeft(column.format, w, iconWidth, textWidth, margin);
  if (!icon.IsEmpty()) g.DrawImage(icon, static_cast<float>(x), (h - iconHeight) / 2.0f);

  graphics::GdiFont font;
  if (font.CreateFontOrFallback(entry.fontName, static_cast<float>(entry.fontSize), entry.fontStyle)) {
    // One line per cell: a caption too long for its column ends in an ellipsis
    // instead of breaking onto a line the cell cannot show.
    graphics::GdiStringFormat format;
    format.CreateStringFormat(graphics::kStringFormatNoWrap | graphics::kStringFormatLineLimit);
    format.SetStringFormatTrimming(graphics::kTrimEllipsisCharacter);
    graphics::GdiSolidBrush ink;
    ink.CreateSolidFill(ColorToArgb(0, 255));
    g.DrawString(column.text, font, ink,
                 Gdiplus::RectF(static_cast<float>(x + iconWidth), 0, static_cast<float>(w - iconWidth - 2 * margin),
                                static_cast<float>(h)),
                 format);
  }
  canvas.EndDrawing();
  BitBlt(cells, r.left, r.top, c, h, canvas.Dc(), 0, 0, SRCCOPY);
}

LRESULT PassOn(const HeaderContext& c, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(c.entry->oldWndProc, c.header, message, wParam, lParam);
}

LRESULT OnMouseMove(const HeaderContext& c, WPARAM wParam, LPARAM lParam) {
  TrackMouseLeave(c.header);
  HeaderSkinEntry& e = *c.entry;
  c.window->mouseIndex = GetPropIndex(c.header, kPropIndex);
  e.hover = 1;
  e.hotItem = HeaderItemAt(c.header, lParam);
  c.window->hotClass = kClassHeader;
  // Repaints only when another column becomes hot: going from column 2 to 3 paints once, moving on
  // within 3 does not. While the button is down the hot column is still tracked but not painted.
  if (e.hotItem >= 1 && e.hotItem != e.paintedHotItem && !e.mouseDown) {
    PaintHeader(c.header);
    e.paintedHotItem = e.hotItem;
  } else if (e.hotItem == 0) {
    // Over a divider: no column is hot, so resizing does not light one up.
    const bool wasLit = e.paintedHotItem != 0;
    e.paintedHotItem = e.hotItem = e.hover = 0;
    if (wasLit) PaintHeader(c.header);
  }
  c.window->hotIndex = c.window->mouseIndex;
  return PassOn(c, WM_MOUSEMOVE, wParam, lParam);
}

LRESULT OnMouseLeave(const HeaderContext& c, WPARAM wParam, LPARAM lParam) {
  c.window->hotIndex = 0;
  // Cleared before painting, because PaintHeader reads these fields both for its key and for the
  // tints.
  c.entry->paintedHotItem = c.entry->hotItem = c.entry->hover = 0;
  PaintHeader(c.header);
  return PassOn(c, WM_MOUSELEAVE, wParam, lParam);
}

LRESULT OnPaint(const HeaderContext& c, WPARAM wParam, LPARAM lParam) {
  PAINTSTRUCT ps;
  BeginPaint(c.header, &ps);
  PaintHeader(c.header);
  EndPaint(c.header, &ps);
  return DefWindowProcW(c.header, WM_PAINT, wParam, lParam);
}

LRESULT Route(const HeaderContext& c, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      return OnMouseMove(c, wParam, lParam);
    case WM_MOUSELEAVE:
      return OnMouseLeave(c, wParam, lParam);
    case WM_LBUTTONDOWN:
      c.entry->mouseDown = 1;
      // hotItem is 0 over a divider, so starting to resize a column does not show it as pressed.
      // The state is set before the message is passed on, so a repaint that follows from it
      // already sees the press.
      if (c.entry->hotItem > 0) c.entry->pressedItem = c.entry->hotItem;
      break;
    case WM_LBUTTONUP:
      c.entry->mouseDown = 0;
      c.entry->pressedItem = 0;
      break;
    case WM_PAINT:
      return OnPaint(c, wParam, lParam);
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      // Reports the background as erased; the picture covers the whole client area, and erasing
      // first would flicker.
      return 1;
    case WM_MOVE:
      PaintHeader(c.header);
      break;
    default:
      break;
  }
  return PassOn(c, message, wParam, lParam);
}

void TakeOver(SkinWindowEntry& window, int windowIndex, HWND header, const ControlFont* font) {
  if (FindEntryIndex(window.headerSkins, header) > 0) return;  // a window skinned again
  const int index = TakeEntry(window.headerSkins);
  HeaderSkinEntry& entry = window.headerSkins[index - 1];
  entry.hasButtons = HasStyle(header, HDS_BUTTONS) ? 1 : 0;
  entry.imageList = reinterpret_cast<HIMAGELIST>(SendMessageW(header, HDM_GETIMAGELIST, 0, 0));
  if (font) {
    entry.fontName = font->name;
    entry.fontStyle = font->style;
    entry.fontSize = font->size;
  }
  SubclassControl(header, windowIndex, index, HeaderWindowProc, entry);
}

}  // namespace

int MeasureHeaderText(std::string_view text, std::string_view fontName, int fontSize, int fontStyle) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  int width = 1;
  {
    graphics::GdiGraphics g;
    graphics::GdiFont font;
    graphics::GdiStringFormat format;
    Gdiplus::RectF bounds;
    if (g.CreateFromHDC(dc) && font.CreateFontOrFallback(fontName, static_cast<float>(fontSize), fontStyle) &&
        format.CreateStringFormat() && g.MeasureString(text, font, Gdiplus::RectF(0, 0, 10000, 1000), format, bounds)) {
      width = static_cast<int>(std::floor(bounds.Width)) + 1;
    }
  }
  DeleteDC(dc);
  return width;
}

int HeaderItemAt(HWND header, LPARAM mousePoint) {
  const int x = static_cast<short>(LOWORD(mousePoint));
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 1; i <= count; ++i) {
    RECT r{};
    SendMessageW(header, HDM_GETITEMRECT, i - 1, reinterpret_cast<LPARAM>(&r));
    if (r.left + 5 <= x && x <= r.right - 5) return i;
  }
  return 0;
}

void PaintHeader(HWND header) {
  HeaderSkinEntry* entry = FindHeaderEntry(header);
  if (!entry) return;
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  if (count <= 0) return;
  const int margin = static_cast<int>(SendMessageW(header, HDM_GETBITMAPMARGIN, 0, 0));
  RECT client{}, parentClient{};
  GetClientRect(header, &client);
  GetClientRect(GetParent(header), &parentClient);
  // The cells are drawn again only when a column, the hover or press, or the place
  // of the header changed; otherwise the kept picture is copied.
  std::string key = PlacementKey(header);
  if (key.empty()) return;
  AddToKey(key, {client.right, client.bottom, parentClient.right, margin, entry->hover, entry->hotItem,
                 entry->pressedItem});
  std::vector<Column> columns;
  for (int position = 0; position < count; ++position) {
    columns.push_back(ReadColumn(header, position));
    const Column& column = columns.back();
    AddToKey(key, {column.rect.left, column.rect.top, column.rect.right, column.rect.bottom, column.format,
                   column.image});
    key += column.text;
    key += '\0';
  }
  HDC cells = entry->cells.Find(key);
  if (!cells) {
    const ScopedRegisteredDc ground = BeginControlImage(header, client);
    if (!ground) return;
    cells = entry->cells.Renew(key, client.right, client.bottom);
    BitBlt(cells, 0, 0, client.right, client.bottom, ground.Get(), 0, 0, SRCCOPY);
    for (int number = 1; number <= count; ++number)
      PaintColumn(cells, header, *entry, columns[number - 1], number, count, margin);
  }
  HDC dc = GetDC(header);
  BitBlt(dc, 0, 0, client.right, client.bottom, cells, 0, 0, SRCCOPY);
  ReleaseDC(header, dc);
  ComposeControlImage(header, cells);
}

LRESULT CALLBACK HeaderWindowProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam) {
  SkinWindowEntry* window = nullptr;
  HeaderSkinEntry* entry = FindHeaderEntry(header, &window);
  if (!entry) return CallPreviousProcedure(header, message, wParam, lParam);
  // The last message a window receives, so the subclassing is undone here.
  if (message == WM_NCDESTROY) return UnsubclassControl(header, entry->oldWndProc, message, wParam, lParam);
  return Route({header, window, entry}, message, wParam, lParam);
}

void SkinHeaders(int windowIndex, HWND parent) {
  SkinWindowEntry* window = SkinWindowAt(windowIndex);
  if (!window || !Theme().skinControls) return;
  for (HWND header = FindWindowExW(parent, nullptr, L"SysHeader32", nullptr); header;
       header = FindWindowExW(parent, header, L"SysHeader32", nullptr)) {
    TakeOver(*window, windowIndex, header, nullptr);
  }
  for (HWND list = FindWindowExW(parent, nullptr, L"SysListView32", nullptr); list;
       list = FindWindowExW(parent, list, L"SysListView32", nullptr)) {
    HWND header = FindWindowExW(list, nullptr, L"SysHeader32", nullptr);
    if (!header) continue;
    // The list's own font: not every list hands the font it was given on to its header.
    const ControlFont font = ReadControlFont(list);
    TakeOver(*window, windowIndex, header, &font);
  }
}

}  // namespace skin
