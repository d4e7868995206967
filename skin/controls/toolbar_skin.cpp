#include "skin/controls/toolbar_skin.h"

#include <commctrl.h>

#include <cstdint>
#include <string>

#include "graphics/gdi_brush.h"
#include "graphics/gdi_font.h"
#include "graphics/gdi_image.h"
#include "graphics/gdi_string_format.h"
#include "graphics/gdiplus_modes.h"
#include "resources/resource_ids.h"
#include "text/wide_text.h"
#include "skin/controls/control_container_skin.h"
#include "skin/controls/control_skin_entry_points.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/controls/control_paint.h"
#include "skin/controls/control_subclass.h"
#include "skin/controls/kind_entries.h"
#include "skin/controls/shape_painting.h"
#include "skin/window/colour.h"
#include "skin/window/dib_pixels.h"
#include "skin/window/memory_dc_registry.h"
#include "skin/window/skin_theme.h"
#include "ui/scoped_handles.h"

namespace skin {

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr COLORREF kGreyText = 0x808080;

// Through the control locator, else the toolbar's "Kj_" properties.
ToolbarSkinEntry* ToolbarEntryOf(HWND toolbar, SkinWindowEntry** window = nullptr) {
  if (ToolbarSkinEntry* entry = LocatedEntry(toolbar, &SkinWindowEntry::toolbarSkins, window)) return entry;
  // The fallback trusts neither index by itself: the record must exist and the entry index must
  // lie in 1 to size, since entry 1 is element 0 of the vector.
  SkinWindowEntry* record = SkinWindowAt(GetPropIndex(toolbar, kPropToolbarWindowIndex));
  if (!record) return nullptr;
  const int index = GetPropIndex(toolbar, kPropToolbarIndex);
  if (index < 1 || index > static_cast<int>(record->toolbarSkins.size())) return nullptr;
  ToolbarSkinEntry& entry = record->toolbarSkins[index - 1];
  // The entry must still name this toolbar, or an outdated index property would hand out the data
  // of another control.
  if (entry.hwnd != toolbar) return nullptr;
  if (window) *window = record;
  return &entry;
}

LRESULT PassOn(HWND toolbar, UINT message, WPARAM wParam, LPARAM lParam) {
  const ToolbarSkinEntry* entry = ToolbarEntryOf(toolbar);
  const auto previous =
      entry ? entry->oldWndProc : reinterpret_cast<WNDPROC>(GetPropHandle(toolbar, kPropToolbarOldProc));
  if (!previous) return DefWindowProcW(toolbar, message, wParam, lParam);
  return CallWindowProcW(previous, toolbar, message, wParam, lParam);
}

// Kinds are compared as whole bytes, so a drop-down style combined with another style bit, such as
// 0x08 | 0x10 = 0x18, does not count as a drop-down here.
bool IsDropDownKind(int kind) { return kind == kToolbarDropDown || kind == kToolbarWholeDropDown; }

// A whole drop-down is greyed only when its state is exactly 0 or exactly indeterminate; other
// kinds are greyed when the enabled bit is missing or the indeterminate bit is set. State 0x14
// (enabled and indeterminate) therefore greys a plain button but not a whole drop-down.
bool IsGreyed(int kind, int state) {
  if (kind == kToolbarWholeDropDown) return state == 0 || state == TBSTATE_INDETERMINATE;
  return (state & TBSTATE_INDETERMINATE) || !(state & TBSTATE_ENABLED);
}

// Needs iconWidth and iconHeight filled in already. Without the list style the icon is centred
// across the button: a plain button 40 wide with a 16 pixel icon puts it at x + 12, a drop-down
// with a normal icon at x + (40 - 16 - 10) / 2 = x + 7.
void PlaceIcon(const ToolbarButtonState& b, ToolbarButtonLook& look) {
  const bool iconKind = b.kind == kToolbarButton || b.kind == kToolbarCheck || b.kind == kToolbarCheckGroup ||
                        IsDropDownKind(b.kind);
  if (!iconKind) return;
  look.icon = IsGreyed(b.kind, b.state) ? ToolbarIcon::kGreyed : ToolbarIcon::kNormal;
  if (b.list) {
    look.iconAt = {b.x + 2, b.y + (b.height - b.iconHeight) / 2};
  } else {
    // A drop-down button's arrow takes 10 pixels of its width.
    const float room = IsDropDownKind(b.kind) && look.icon == ToolbarIcon::kNormal ? 10 : 0;
    look.iconAt = {b.x + (b.width - b.iconWidth - room) / 2, b.y + 2};
  }
  // The arrow is placed from the right edge, inside the 12 pixels that PlaceText keeps free and
  // the divider marks off. With height 24 it starts 10 pixels below the button's top.
  if (IsDropDownKind(b.kind)) {
    look.arrow = true;
    look.arrowAt = {b.x + b.width - 8, b.y + (b.height - 4) / 2};
  }
}

void PlaceGroove(const ToolbarButtonState& b, ToolbarButtonLook& look) {
  // The index test keeps a separator that is the very first button vertical although it also lies
  // at the left edge.
  if (b.x < 10 && b.index > 0) {  // a separator that starts a wrapped row
    look.groove = ToolbarGroove::kHorizontal;
    look.grooveFrom = {b.x + 3, b.y + b.height - 5};
    look.grooveTo = {b.x + b.clientWidth - 6, b.y + b.height - 5};
  } else {
    // The dark line stands left of the middle to leave room for the light one beside it: a
    // separator 8 wide at x = 100 gets its dark line at 103 and its light line at 104.
    const float m = b.x + (b.width - 2) / 2;
    look.groove = ToolbarGroove::kVertical;
    look.grooveFrom = {m, b.y + 3};
    look.grooveTo = {m, b.y + b.height - 3};
  }
}

// Text goes beside the icon in list style and below it otherwise. A list drop-down 80 wide with a
// 16 pixel icon has 80 - 16 - 12 = 52 pixels for its text; without an icon the icon sizes are 0
// and the text gets that room too.
void PlaceText(const ToolbarButtonState& b, ToolbarButtonLook& look) {
  if (b.state & TBSTATE_INDETERMINATE)
    look.textColour = kGreyText;
  else
    look.textColour = (b.state & TBSTATE_ENABLED) ? b.textColour : kGreyText;
  const float arrowRoom = IsDropDownKind(b.kind) ? 12 : 0;
  if (b.list) {
    look.textX = b.x + b.iconWidth;
    look.textY = b.y + 2;
    look.textWidth = b.width - b.iconWidth - arrowRoom;
    look.textHeight = b.height;
  } else {
    look.textX = b.x;
    look.textY = b.y + b.iconHeight;
    look.textWidth = b.width - arrowRoom;
    look.textHeight = b.height - b.iconHeight;
  }
}

// Everything PaintToolbarButton reads of one button, and the button's text and icon.
struct ButtonData {
  ToolbarButtonState state;
  std::string text;
  // ImageList_GetIcon creates a new icon that its caller must destroy, so the icon is held by an
  // owner that lives as long as this data.
  ui::UniqueIcon icon;
};

ButtonData ReadButton(HWND toolbar, int index, bool hot) {
  ButtonData data;
  TBBUTTON button{};
  SendMessageW(toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
  RECT item{};
  SendMessageW(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
  RECT client;
  GetClientRect(toolbar, &client);
  ToolbarButtonState& s = data.state;
  s.x = static_cast<float>(item.left);
  s.y = static_cast<float>(item.top);
  s.width = static_cast<float>(item.right - item.left);
  s.height = static_cast<float>(item.bottom - item.top);
  s.clientWidth = static_cast<float>(client.right);
  s.index = index;
  s.state = button.fsState;
  s.kind = button.fsStyle;
  s.list = (SendMessageW(toolbar, TB_GETSTYLE, 0, 0) & TBSTYLE_LIST) != 0;
  s.hot = hot;
  s.textColour = static_cast<COLORREF>(GetPropValue(toolbar, kPropTextColour));
  const LRESULT length = SendMessageW(toolbar, TB_GETBUTTONTEXTW, button.idCommand, 0);
  if (length > 0) {
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(toolbar, TB_GETBUTTONTEXTW, button.idCommand, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    data.text = text::GbkFromWide(text);
  }
  const auto images = reinterpret_cast<HIMAGELIST>(GetPropHandle(toolbar, kPropColourBitmap));
  if (images) data.icon.Reset(ImageList_GetIcon(images, button.iBitmap, ILD_TRANSPARENT));
  return data;
}

// Gives 0 by 0 for a missing icon or one that cannot be turned into a bitmap. The layout then
// reserves no room for it, and DrawIconGreyed draws nothing.
SIZE IconSize(HICON icon) {
  if (!icon) return {0, 0};
  graphics::GdiBitmap picture;
  if (!picture.CreateBitmapFromHICON(icon)) return {0, 0};
  return {static_cast<LONG>(picture.GetImageWidth()), static_cast<LONG>(picture.GetImageHeight())};
}

// GreyIconPixel over every pixel of the 32-bit DIB selected into `memory`. A pixel holds
// its colour in its low three bytes (blue lowest); the fourth byte is left 0, as
// SetPixel leaves it.
void GreyDibPixels(HDC memory, bool indeterminate) {
  const DibPixels dib = PixelsOf(static_cast<HBITMAP>(GetCurrentObject(memory, OBJ_BITMAP)));
  uint32_t* pixels = dib.bits;
  const size_t count = dib.Count();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t pixel = pixels[i];
    // A COLORREF has red lowest while the DIB has blue lowest, so the bytes are swapped on the way
    // in and back on the way out. Pixel 0xFF8040 becomes COLORREF 0x4080FF, its average is (255 +
    // 128 + 64) / 3 = 149, and the pixel ends as 0x959595, or 0xA99595 when indeterminate.
    const COLORREF colour = RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    const COLORREF grey = GreyIconPixel(colour, indeterminate);
    pixels[i] = (static_cast<uint32_t>(GetRValue(grey)) << 16) | (static_cast<uint32_t>(GetGValue(grey)) << 8) |
                GetBValue(grey);
  }
}

// Fills the button's shape for the face the layout chose. The checked and hot faces are built in
// layers, so the order counts: a translucent white ground, a faint accent tint, then a radial
// fill. The ratios passed to FillRadial follow the button's size: a checked button 40 wide and 24
// high gives 36 / 40 = 0.9 and 20 / 24.
void PaintFace(graphics::GdiGraphics& g, const ToolbarButtonState& b, const ToolbarButtonLook& look,
               const graphics::GdiPath& shape) {
  const COLORREF accent = Theme().accentColour;
  switch (look.face) {
    case ToolbarFace::kPressed:
      FillGradient(g, shape, b.x, b.y, b.x, b.y + b.height, ColorToArgb(kBlack, 60), ColorToArgb(kWhite, 100));
      break;
    case ToolbarFace::kChecked:
      FillSolid(g, shape, ColorToArgb(kWhite, 100));
      FillSolid(g, shape, ColorToArgb(accent, 16));
      shapes::FillRadial(g, shape, ColorToArgb(kWhite, 100), ColorToArgb(accent, 80), (b.width - 4) / b.width,
                         (b.height - 4) / b.height);
      break;
    case ToolbarFace::kHot:
      FillSolid(g, shape, ColorToArgb(kWhite, 100));
      FillSolid(g, shape, ColorToArgb(accent, 10));
      shapes::FillRadial(g, shape, ColorToArgb(kWhite, 10), ColorToArgb(accent, 60), (b.width - 4) / b.width,
                         (b.height - 6) / b.height);
      break;
    case ToolbarFace::kNone:
      break;
  }
}

void PaintOutlineAndGroove(graphics::GdiGraphics& g, const ToolbarButtonState& b, const ToolbarButtonLook& look,
                           const graphics::GdiPath& shape) {
  if (look.outline) {
    StrokePath(g, shape, ColorToArgb(kBlack, 100));
    // The light outline runs one pixel inside the dark one, which gives the edge its bevel.
    StrokePath(g, RoundedPath(b.x + 1, b.y + 1, b.width - 2, b.height - 2, 5), ColorToArgb(kWhite, 60));
  }
  if (look.divider) {
    // The divider stands 12 pixels from the right edge, the same width PlaceText leaves out of the
    // text box; change both together.
    const float x = b.x + b.width - 12;
    shapes::StrokeLine(g, x, b.y + 3, x, b.y + b.height - 3, ColorToArgb(kBlack, 100));
    shapes::StrokeLine(g, x + 1, b.y + 3, x + 1, b.y + b.height - 3, ColorToArgb(kWhite, 150));
  }
  if (look.groove == ToolbarGroove::kNone) return;
  const ToolbarPoint& a = look.grooveFrom;
  const ToolbarPoint& z = look.grooveTo;
  // The light line is the dark one shifted by a single pixel across its direction: to the right
  // for a vertical groove, downwards for a horizontal one.
  const float dx = look.groove == ToolbarGroove::kVertical ? 1.0f : 0.0f;
  const float dy = 1.0f - dx;
  shapes::StrokeLine(g, a.x, a.y, z.x, z.y, ColorToArgb(kBlack, 100));
  shapes::StrokeLine(g, a.x + dx, a.y + dy, z.x + dx, z.y + dy, ColorToArgb(kWhite, 150));
}

void PaintText(graphics::GdiGraphics& g, const ToolbarSkinEntry& entry, const std::string& text,
               const ToolbarButtonLook& look) {
  graphics::GdiSolidBrush brush;
  brush.CreateSolidFill(ColorToArgb(look.textColour, 255));
  graphics::GdiFont font;
  font.CreateFontOrFallback(entry.fontName, static_cast<float>(entry.fontSize), entry.fontStyle);
  graphics::GdiStringFormat format;
  format.CreateStringFormat(graphics::kStringFormatMeasureTrailingSpaces);
  format.SetStringFormatAlign(graphics::kStringAlignCentre);
  format.SetStringFormatLineAlign(graphics::kStringAlignCentre);
  format.SetStringFormatTrimming(graphics::kTrimEllipsisCharacter);
  g.DrawString(text, font, brush, {look.textX, look.textY, look.textWidth, look.textHeight}, format);
}

// Messages after which the toolbar's buttons may look different. The system toolbar
// invalidates itself for them, and its next WM_PAINT must draw the buttons anew rather
// than put the last picture back: a button enabled, checked or made hot by the program
// (or released under a mouse that did not move) would keep its old look.
bool ChangesButtonLook(UINT message) {
  switch (message) {
    case WM_SIZE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_ENABLE:
    case WM_SETFONT:
    case TB_ENABLEBUTTON:
    case TB_CHECKBUTTON:
    case TB_PRESSBUTTON:
    case TB_HIDEBUTTON:
    case TB_INDETERMINATE:
    case TB_MARKBUTTON:
    case TB_SETSTATE:
    case TB_SETHOTITEM:
    case TB_SETHOTITEM2:
    case TB_SETBUTTONINFOA:
    case TB_SETBUTTONINFOW:
    case TB_ADDBUTTONSA:
    case TB_ADDBUTTONSW:
    case TB_INSERTBUTTONA:
    case TB_INSERTBUTTONW:
    case TB_DELETEBUTTON:
    case TB_MOVEBUTTON:
    case TB_SETIMAGELIST:
    case TB_CHANGEBITMAP:
    case TB_SETSTYLE:
    case TB_SETEXTENDEDSTYLE:
    case TB_SETBUTTONSIZE:
    case TB_SETBUTTONWIDTH:
    case TB_SETPADDING:
    case TB_SETINDENT:
    case TB_SETROWS:
    case TB_AUTOSIZE:
      return true;
  }
  return false;
}

// Sets only the flag and asks for no repaint; the new look appears with the next WM_PAINT. A
// toolbar without an entry is left alone.
void MarkDirty(HWND toolbar) {
  if (ToolbarSkinEntry* entry = ToolbarEntryOf(toolbar)) entry->dirty = 1;
}

LRESULT OnPaint(HWND toolbar, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Theme().skinControls != 1) return PassOn(toolbar, message, wParam, lParam);
  ToolbarSkinEntry* entry = ToolbarEntryOf(toolbar);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(toolbar, &paint);
  if (entry && entry->dirty)
    PaintToolbar(toolbar, &paint.rcPaint);
  else
    RestoreControlFromComposition(toolbar, true, ChildClip::kVisibleOpaque, dc);
  EndPaint(toolbar, &paint);
  return DefWindowProcW(toolbar, message, wParam, lParam);
}

LRESULT OnEraseBackground(HWND toolbar, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Theme().controlWashTranslucent != 1) return PassOn(toolbar, message, wParam, lParam);
  SkinWindowEntry* record = nullptr;
  ToolbarSkinEntry* entry = ToolbarEntryOf(toolbar, &record);
  // A dirty entry stays dirty. A clean one takes its flag from the window: while the window is
  // moving, only sizing makes the buttons be drawn anew, otherwise its active flag decides. With
  // moving set and sizing 0 the last picture is put back.
  if (entry && !entry->dirty) entry->dirty = record->moving ? record->sizing : record->active;
  SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
  // Nothing is erased, yet 1 reports it as done, so that no background is painted over the
  // window's picture.
  return 1;
}

// Every move marks the buttons dirty because the hot button may have changed. A TME_LEAVE request
// is used up by one WM_MOUSELEAVE, so mouseTracked allows one request per visit and OnMouseLeave
// clears it for the next.
void OnMouseMove(HWND toolbar) {
  ToolbarSkinEntry* entry = ToolbarEntryOf(toolbar);
  if (!entry) return;
  entry->dirty = 1;
  if (entry->mouseTracked) return;
  entry->mouseTracked = 1;
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, toolbar, 0};
  TrackMouseEvent(&track);
}

void OnMouseLeave(HWND toolbar) {
  ToolbarSkinEntry* entry = ToolbarEntryOf(toolbar);
  if (!entry) return;
  entry->mouseTracked = 0;
  entry->dirty = 1;
}

// The toolbar goes: its own procedure comes back. The image list is the toolbar's or
// its program's, which free it; the skin only forgets it.
LRESULT OnNcDestroy(HWND toolbar, UINT message, WPARAM wParam, LPARAM lParam) {
  const LONG_PTR previous = GetPropValue(toolbar, kPropToolbarOldProc);
  RemovePropW(toolbar, kPropColourBitmap);
  ForgetControl(toolbar);
  if (!previous) return DefWindowProcW(toolbar, message, wParam, lParam);
  SetWindowLongPtrW(toolbar, GWLP_WNDPROC, previous);
  const LRESULT result = CallWindowProcW(reinterpret_cast<WNDPROC>(previous), toolbar, message, wParam, lParam);
  ForgetDestroyedControl(toolbar);
  return result;
}

}  // namespace

// Works from the given state alone, so the same input gives the same look. A hidden button returns
// at once with everything else at its default.
ToolbarButtonLook ToolbarButtonLayout(const ToolbarButtonState& b) {
  ToolbarButtonLook look;
  if (b.state & TBSTATE_HIDDEN) {
    look.hidden = true;
    return look;
  }
  // The order sets the priority: pressed beats checked, and checked beats hot. State 0x07
  // (enabled, pressed and checked) under the mouse gives the pressed face.
  if (b.state & TBSTATE_PRESSED)
    look.face = ToolbarFace::kPressed;
  else if (b.state & TBSTATE_CHECKED)
    look.face = ToolbarFace::kChecked;
  else if (b.hot)
    look.face = ToolbarFace::kHot;
  const bool lit = look.face != ToolbarFace::kNone;
  // A lit separator can have a face but no outline, as its groove is its only line work.
  look.outline = lit && b.kind != kToolbarSeparator;
  look.divider = lit && IsDropDownKind(b.kind);
  if (b.kind == kToolbarSeparator)
    PlaceGroove(b, look);
  else
    PlaceIcon(b, look);
  PlaceText(b, look);
  return look;
}

// The result 0 doubles as the transparent colour in DrawIconGreyed, so black, white and pure grey
// pixels vanish from a greyed icon: 0x808080 gives 0. A coloured pixel takes the average of its
// channels, and the indeterminate state adds 20 to red for a warm tint, such as 149 to 169.
COLORREF GreyIconPixel(COLORREF colour, bool indeterminate) {
  const unsigned red = colour & 0xFF;
  const unsigned green = (colour >> 8) & 0xFF;
  // Blue is not masked, so the top byte of the colour must be 0, as RGB leaves it.
  const unsigned blue = colour >> 16;
  const unsigned grey = (red + green + blue) / 3;
  if (colour == 0 || (red == green && green == blue)) return 0;
  const unsigned shownRed = (indeterminate ? grey + 20 : grey) & 0xFF;
  return RGB(shownRed, grey & 0xFF, grey & 0xFF);
}

// Greys the icon in an off-screen picture first, then copies it with colour 0 left out, so the
// button's face shows through there. Draws nothing if the icon has no size or the off-screen
// picture cannot be made.
void DrawIconGreyed(HDC dc, int x, int y, HICON icon, int state) {
  const SIZE size = IconSize(icon);
  if (size.cx <= 0 || size.cy <= 0) return;
  const ScopedRegisteredDc memory = ScopedRegisteredDc::Create(size.cx, size.cy);
  if (!memory) return;
  DrawIconEx(memory.Get(), 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
  GreyDibPixels(memory.Get(), (state & TBSTATE_INDETERMINATE) != 0);
  TransparentBlt(dc, x, y, size.cx, size.cy, memory.Get(), 0, 0, size.cx, size.cy, 0);
}

void PaintToolbarButton(HWND toolbar, int index, HDC dc, bool hot) {
  const ToolbarSkinEntry* entry = ToolbarEntryOf(toolbar);
  if (!entry) return;
  ButtonData data = ReadButton(toolbar, index, hot);
  const SIZE iconSize = IconSize(data.icon.Get());
  // The sizes must be in place before ToolbarButtonLayout, which centres the icon and places the
  // text by them.
  data.state.iconWidth = static_cast<float>(iconSize.cx);
  data.state.iconHeight = static_cast<float>(iconSize.cy);
  const ToolbarButtonState& b = data.state;
  const ToolbarButtonLook look = ToolbarButtonLayout(b);
  if (!look.hidden) {
    {
      // This graphics object ends with the block, before the icon is drawn into the same device
      // context with plain GDI. Mixing both on one context can put their output in the wrong
      // order, so a second object is opened afterwards for arrow and text.
      graphics::GdiGraphics g;
      g.CreateFromHDC(dc);
      graphics::GdiPath shape = RoundedPath(b.x, b.y, b.width, b.height, 5);
      PaintFace(g, b, look, shape);
      PaintOutlineAndGroove(g, b, look, shape);
    }
    const int iconX = static_cast<int>(look.iconAt.x);
    const int iconY = static_cast<int>(look.iconAt.y);
    if (data.icon && look.icon == ToolbarIcon::kGreyed)
      DrawIconGreyed(dc, iconX, iconY, data.icon.Get(), b.state);
    if (data.icon && look.icon == ToolbarIcon::kNormal)
      DrawIconEx(dc, iconX, iconY, data.icon.Get(), iconSize.cx, iconSize.cy, 0, nullptr, DI_NORMAL);
    graphics::GdiGraphics g;
    g.CreateFromHDC(dc);
    if (look.arrow) shapes::DrawPicture(g, IDR_GLYPH_ARROW_DOWN, look.arrowAt.x, look.arrowAt.y);
    if (!data.text.empty()) PaintText(g, *entry, data.text, look);
  }
}

void PaintToolbar(HWND toolbar, const RECT* changed) {
  const int count = static_cast<int>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
  const int hotItem = static_cast<int>(SendMessageW(toolbar, TB_GETHOTITEM, 0, 0));
  RECT client;
  GetClientRect(toolbar, &client);
  ControlImagePaint paint(toolbar, client);
  if (!paint) return;
  for (int index = 0; index < count; ++index) PaintToolbarButton(toolbar, index, paint.Dc(), index == hotItem);
  paint.Compose(true);
  ScopedWindowDc screen = ClippedWindowDc(toolbar);
  if (changed) IntersectClipRect(screen.Get(), changed->left, changed->top, changed->right, changed->bottom);
  paint.Show(screen.Get());
  if (ToolbarSkinEntry* entry = ToolbarEntryOf(toolbar)) entry->dirty = 0;
}

LRESULT CALLBACK ToolbarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Marked before the message is passed on, so that a WM_PAINT arriving while the system toolbar
  // handles it already finds the entry dirty.
  if (ChangesButtonLook(message)) MarkDirty(window);
  switch (message) {
    case WM_PAINT:
      return OnPaint(window, message, wParam, lParam);
    case WM_ERASEBKGND:
      return OnEraseBackground(window, message, wParam, lParam);
    case WM_MOVE:
      // A moved toolbar lies over another part of the window's picture, so its whole area has to
      // be painted again.
      if (Theme().controlWashTranslucent == 1) InvalidateRect(window, nullptr, FALSE);
      break;
    case WM_WINDOWPOSCHANGING:
      MarkContainerDirty(window);
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(window);
      break;
    case WM_MOUSELEAVE:
      OnMouseLeave(window);
      break;
    case WM_NCDESTROY:
      // Returns directly, since OnNcDestroy has already called the old procedure and PassOn would
      // call it a second time.
      return OnNcDestroy(window, message, wParam, lParam);
  }
  return PassOn(window, message, wParam, lParam);
}

void RegisterToolbar(HWND toolbar) {
  const int windowIndex = SkinnedWindowIndexAbove(toolbar);
  SkinWindowEntry* record = SkinWindowAt(windowIndex);
  if (!record) return;
  const int index = TakeEntry(record->toolbarSkins);
  {
    ToolbarSkinEntry& entry = record->toolbarSkins[index - 1];
    entry.dirty = 1;
    const ControlFont font = ReadControlFont(toolbar);
    entry.fontName = font.name.empty() ? "宋体" : font.name;
    entry.fontSize = font.size == 0 ? 12 : font.size;
    entry.fontStyle = font.style;
    entry.hwnd = toolbar;
    SetPropValue(toolbar, kPropToolbarIndex, index);
    SetPropValue(toolbar, kPropToolbarWindowIndex, windowIndex);
    SetPropValue(toolbar, kPropToolbarOldProc, GetWindowLongPtrW(toolbar, GWLP_WNDPROC));
    entry.oldWndProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(toolbar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ToolbarWindowProc)));
    RememberControl(toolbar, record, index);
  }
  if (FindWindowExW(toolbar, nullptr, nullptr, nullptr)) RegisterContainer(toolbar, 0, 0, 0);
}

void SkinToolbars(int windowIndex, HWND parent) {
  (void)windowIndex;  // a toolbar finds its window itself
  for (HWND child : ChildrenOfClass(parent, TOOLBARCLASSNAMEW)) {
    // Taking a toolbar over twice would make its procedure pass messages to itself.
    if (ToolbarEntryOf(child)) continue;
    SetPropHandle(child, kPropColourBitmap,
                  reinterpret_cast<HANDLE>(SendMessageW(child, TB_GETIMAGELIST, 0, 0)));
    RegisterToolbar(child);
  }
}

}  // namespace skin
