/*
 * Draws combo boxes in place of their own painting and supplies the background brush of their edit
 * fields. SkinComboBoxes gives each box an entry in the window record and installs
 * ComboBoxWindowProc, whose mouse, focus, move and paint messages lead to PaintComboBox. That
 * builds the whole picture off screen, fills the children's areas with a key colour and copies the
 * rest to the screen and the composition image. The edit field's brush and bitmap belong to the
 * window record, and properties on the field name them, so both have to be changed together.
 */
#include "skin/controls/combo_box_skin.h"

#include <string>
#include <utility>

#include "graphics/gdi_brush.h"
#include "graphics/gdi_font.h"
#include "graphics/gdi_string_format.h"
#include "graphics/gdiplus_modes.h"
#include "resources/resource_ids.h"
#include "skin/controls/control_skin_entry_points.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/controls/control_paint.h"
#include "skin/controls/control_subclass.h"
#include "skin/controls/kind_entries.h"
#include "skin/controls/shape_painting.h"
#include "skin/window/colour.h"
#include "skin/window/dib_bitmap.h"
#include "skin/window/skin_theme.h"
#include "ui/scoped_handles.h"
#include "ui/window_class.h"

namespace skin {

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;
constexpr COLORREF kHoleColour = 0xFF00FF;  // left out when the picture is copied

bool IsClass(HWND window, const wchar_t* className) {
  return ui::HwndHasClass(window, className);
}

HWND EditFieldOf(HWND combo) { return FindWindowExW(combo, nullptr, L"Edit", nullptr); }

// A child's rectangle in the combo box's window coordinates.
RECT ChildRectInCombo(HWND combo, HWND child) {
  RECT outer;
  RECT inner;
  GetWindowRect(combo, &outer);
  GetWindowRect(child, &inner);
  OffsetRect(&inner, -outer.left, -outer.top);
  return inner;
}

// Cuts holes in the key colour where the combo box's children show through: every
// child of a simple box (its list 2 pixels smaller on each side), the edit field of an
// editable one.
void CutChildHoles(graphics::GdiGraphics& g, HWND combo, LONG_PTR style) {
  // Bit 1 is set for a simple box (style 1) and a drop-down list (style 3), so both walk all their
  // children; an editable drop-down (style 2) stops after the first.
  const bool everyChild = (style & 1) != 0;
  for (HWND child = FindWindowExW(combo, nullptr, nullptr, nullptr); child;
       child = everyChild ? FindWindowExW(combo, child, nullptr, nullptr) : nullptr) {
    RECT r = ChildRectInCombo(combo, child);
    if (IsClass(child, L"ComboLBox")) InflateRect(&r, -2, -2);
    // Replacing the clip confines the clear to this one child; GraphicsClear would otherwise fill
    // the whole picture.
    g.SetClipRect(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
                  static_cast<float>(r.bottom - r.top), graphics::kCombineReplace);
    g.GraphicsClear(ColorToArgb(kHoleColour, 255));
  }
  g.ResetClip();
}

void PaintDropButton(graphics::GdiGraphics& g, const RECT& button, bool hot) {
  const COLORREF accent = Theme().accentColour;
  const float bx = static_cast<float>(button.left);
  const float by = static_cast<float>(button.top);
  const float bw = static_cast<float>(button.right - button.left);
  const float bh = static_cast<float>(button.bottom - button.top);
  StrokePath(g, RoundedPath(bx, by, bw - 1, bh - 1, 4),
                     hot ? ColorToArgb(accent, 200) : ColorToArgb(kBlack, 80));
  FillGradient(g, RoundedPath(bx + 1, by + 1, bw - 2, bh - 2, 1), bx + 1, by, bx + 1, by + bh - 2,
                       hot ? ColorToArgb(kWhite, 100) : ColorToArgb(accent, 30),
                       hot ? ColorToArgb(accent, 150) : ColorToArgb(accent, 100));
  // The arrow is centred: one 7 pixels wide in a 17-pixel button starts 5 pixels in.
  const SIZE arrow = shapes::PictureSize(IDR_GLYPH_ARROW_DOWN);
  shapes::DrawPicture(g, IDR_GLYPH_ARROW_DOWN, bx + (bw - arrow.cx) / 2.0f, by + (bh - arrow.cy) / 2.0f);
}

void PaintSelectedText(graphics::GdiGraphics& g, HWND combo, int width, int height) {
  graphics::GdiSolidBrush brush;
  brush.CreateSolidFill(ColorToArgb(static_cast<COLORREF>(GetPropValue(combo, kPropTextColour)), 255));
  graphics::GdiFont font;
  font.CreateFontOrFallback("宋体", 12);
  graphics::GdiStringFormat format;
  format.CreateStringFormat();
  const ComboTextRect r = ComboBoxTextRect(width, height);
  g.DrawString(WindowText(combo), font, brush, {r.x, r.y, r.width, r.height}, format);
}

// The frame band and the drop button: all that hover and focus change.
ui::UniqueRegion FrameAndButtonRegion(int width, int height, const RECT& button) {
  ui::UniqueRegion region(CreateRectRgn(0, 0, width, height));
  const ui::UniqueRegion inside(CreateRectRgn(1, 1, width - 1, height - 1));
  // Taking the inner rectangle away leaves a frame one pixel wide: for 100 x 24 the inside runs
  // from (1, 1) to (99, 23). The button is added after this cut, because cutting last would remove
  // it again.
  CombineRgn(region.Get(), region.Get(), inside.Get(), RGN_DIFF);
  const ui::UniqueRegion buttonArea(CreateRectRgn(button.left, button.top, button.right, button.bottom));
  CombineRgn(region.Get(), region.Get(), buttonArea.Get(), RGN_OR);
  return region;
}

// The edit field's properties stop naming its brush and bitmap, and the box's window
// record lets them go.
void ForgetEditFieldBrush(SkinWindowEntry& record, HWND edit) {
  RemovePropW(edit, kPropColourBrush);
  RemovePropW(edit, kPropColourBitmap);
  ForgetColourObjects(record, edit);
}

// Answers only while the theme's wash is translucent and the box has an entry; otherwise the
// previous procedure chooses the colours.
LRESULT OnColourEdit(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SkinWindowEntry* record = nullptr;  // the box's window record, found with its entry
  if (Theme().controlWashTranslucent != 1 || !ControlEntry(window, &SkinWindowEntry::comboSkins, &record))
    return CallPreviousProcedure(window, message, wParam, lParam);
  const HDC dc = reinterpret_cast<HDC>(wParam);
  const HWND edit = reinterpret_cast<HWND>(lParam);
  SetTextColor(dc, static_cast<COLORREF>(GetPropValue(edit, kPropTextColour)));
  SetBkMode(dc, TRANSPARENT);
  ForgetEditFieldBrush(*record, edit);
  ui::UniqueBitmap bitmap = MakeEditBackgroundBitmap(edit);
  ControlColourObjects& objects = ColourObjectsOf(*record, edit);  // after the picture: it may add others
  objects.bitmap = std::move(bitmap);
  if (objects.bitmap) objects.brush.Reset(CreatePatternBrush(objects.bitmap.Get()));
  SetPropHandle(edit, kPropColourBrush, objects.brush.Get());
  SetPropHandle(edit, kPropColourBitmap, objects.bitmap.Get());
  // The edit field goes on painting with this brush after the return, so the record keeps it alive
  // until the next answer or WM_DESTROY.
  return reinterpret_cast<LRESULT>(objects.brush.Get());
}

// The edit field's background is a picture that does not move with the text, so scrolled or
// changed text has the whole field erased and painted again.
void OnCommand(WPARAM wParam, LPARAM lParam) {
  const SkinTheme& theme = Theme();
  if (theme.controlWashTranslucent != 1 || theme.skinControls != 1) return;
  const HWND from = reinterpret_cast<HWND>(lParam);
  if (!from || !IsClass(from, L"Edit")) return;
  switch (HIWORD(wParam)) {
    case EN_VSCROLL:
    case EN_HSCROLL:
    case EN_CHANGE:
    case EN_UPDATE:
      InvalidateRect(from, nullptr, TRUE);
  }
}

void OnMouseMove(HWND window) {
  // The return value of EnterHotControl decides whether this move paints at all, and then only the
  // frame and the button reach the screen.
  if (EnterHotControl(window, kClassCombo)) PaintComboBox(window, true, -1, ComboParts::kFrameAndButton);
}

void OnMouseLeave(HWND window) {
  LeaveHotControl(window);
  PaintComboBox(window, false, -1, ComboParts::kFrameAndButton);
}

void OnFocus(HWND window, bool focused) {
  ComboSkinEntry* entry = ControlEntry(window, &SkinWindowEntry::comboSkins);
  if (!entry) return;
  // Later paints that pass a focus of -1 read this flag, so the accent frame outlasts the message
  // that set it.
  entry->focused = focused ? 1 : 0;
  // Losing the focus shows at the next repaint.
  if (focused) PaintComboBox(window, false, 1, ComboParts::kFrameAndButton);
}

}  // namespace

ComboTextRect ComboBoxTextRect(int width, int height) {
  return {2, (height - 12) / 2.0f, static_cast<float>(width - 17), static_cast<float>(height - 4)};
}

void PaintComboBox(HWND combo, bool hot, int focus, ComboParts parts) {
  const ComboSkinEntry* entry = ControlEntry(combo, &SkinWindowEntry::comboSkins);
  if (!entry) return;
  COMBOBOXINFO info{};
  info.cbSize = sizeof(info);
  SendMessageW(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
  if (focus < 0) focus = entry->focused;
  const LONG_PTR style = GetWindowLongPtrW(combo, GWL_STYLE);
  ControlImagePaint paint(combo);
  if (!paint) return;
  const int width = paint.Width();
  const int height = paint.Height();
  {
    graphics::GdiGraphics& g = paint.Graphics();
    const SkinTheme& theme = Theme();
    const int faceAlpha = theme.controlWashTranslucent == 1 ? theme.controlWashAlpha : 255;
    FillSolidRect(g, 0, 0, static_cast<float>(width), static_cast<float>(height),
                          ColorToArgb(kWhite, faceAlpha));
    // The order matters: the holes replace the face already laid down, while the frame and button
    // drawn afterwards stay whole where a child's area overlaps them.
    CutChildHoles(g, combo, style);
    StrokeRect(g, 0, 0, width - 1.0f, height - 1.0f,
                       hot || focus ? ColorToArgb(theme.accentColour, 200) : ColorToArgb(kBlack, 80));
    // Bit 2 marks the styles with a drop button, 2 and 3. With bit 1 as well it is a drop-down
    // list, which has no edit field to show the text.
    if (style & 2) {
      PaintDropButton(g, info.rcButton, hot);
      if (style & 1) PaintSelectedText(g, combo, width, height);
    }
  }
  ScopedWindowDc screen(combo, true);
  // Hover and focus paints restrict only the screen copy, so face and text are left alone there;
  // the composition image below is given the picture without this clip.
  if (parts == ComboParts::kFrameAndButton)
    ExtSelectClipRgn(screen.Get(), FrameAndButtonRegion(width, height, info.rcButton).Get(), RGN_AND);
  paint.ShowKeyed(screen.Get(), kHoleColour);
  paint.ComposeKeyed(kHoleColour);
}

ui::UniqueBitmap MakeEditBackgroundBitmap(HWND edit) {
  ControlImagePaint paint(edit, ClientRectInWindowFixed(edit));
  if (!paint) return {};
  FillSolidRect(paint.Graphics(), 0, 0, static_cast<float>(paint.Width()), static_cast<float>(paint.Height()),
                ColorToArgb(kWhite, Theme().controlWashAlpha));
  // GDI+ has to be finished with the image before GDI copies it. The caller gets a bitmap of its
  // own, since the paint object ends with this function.
  paint.EndDrawing();
  return ui::UniqueBitmap(CopyDcImage(paint.Dc(), paint.Width(), paint.Height()));
}

// Cases that break add to the control's own handling, which still runs through the previous
// procedure; cases that return replace it or pass the message on themselves.
LRESULT CALLBACK ComboBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE:
      OnMouseMove(window);
      break;
    case WM_MOUSELEAVE:
      OnMouseLeave(window);
      break;
    case WM_WINDOWPOSCHANGING:
      MarkContainerDirty(window);
      break;
    case WM_MOVE:
      // The face can be translucent, so a box in a new place needs a picture made from what lies
      // behind it there.
      PaintComboBox(window, false);
      break;
    case WM_ERASEBKGND:
      return EraseNothing(wParam);
    case WM_PAINT:
      return PaintInstead(window, message, wParam, lParam, [](HWND c) { PaintComboBox(c, false); });
    case WM_SETFOCUS:
      OnFocus(window, true);
      break;
    case WM_KILLFOCUS:
      OnFocus(window, false);
      break;
    case WM_SETTEXT:
      // This only marks the box for painting, so the repaint comes after the previous procedure
      // has handled the new text.
      if (EditFieldOf(window)) InvalidateRect(window, nullptr, TRUE);
      break;
    case WM_CTLCOLOREDIT:
      return OnColourEdit(window, message, wParam, lParam);
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      break;
    case WM_NCPAINT:
      PaintComboBox(window, false);
      // A wParam of 1 asks for the entire frame, whatever region came with the message.
      return DefWindowProcW(window, WM_NCPAINT, 1, lParam);
    case WM_DESTROY:
      // The edit field still exists here; at WM_NCDESTROY it is gone with its properties.
      {
        SkinWindowEntry* record = nullptr;
        if (ControlEntry(window, &SkinWindowEntry::comboSkins, &record))
          if (HWND edit = EditFieldOf(window)) ForgetEditFieldBrush(*record, edit);
      }
      break;
    case WM_NCDESTROY:
      return RemoveKindSubclass(window, message, wParam, lParam);
  }
  return CallPreviousProcedure(window, message, wParam, lParam);
}

void SkinComboBoxes(int windowIndex, HWND parent) {
  SkinWindowEntry* record = SkinWindowAt(windowIndex);
  if (!record || !Theme().skinControls) return;
  for (HWND child : ChildrenOfClass(parent, L"ComboBox")) {
    if (ControlEntry(child, &SkinWindowEntry::comboSkins)) continue;  // taken over already
    // Indices count from 1, so the entry itself sits at index - 1.
    const int index = TakeEntry(record->comboSkins);
    ComboSkinEntry& entry = record->comboSkins[index - 1];
    const LRESULT selection = SendMessageW(child, CB_GETCURSEL, 0, 0);
    if (selection >= 0) {
      // CB_GETLBTEXTLEN leaves out the closing null, so an item of 5 characters gets a buffer of
      // 6. With nothing selected the result is negative and this step is skipped.
      std::wstring text(static_cast<size_t>(SendMessageW(child, CB_GETLBTEXTLEN, selection, 0)) + 1, L'\0');
      SendMessageW(child, CB_GETLBTEXT, selection, reinterpret_cast<LPARAM>(text.data()));
      // Sent before the subclass is installed, so ComboBoxWindowProc does not see this WM_SETTEXT.
      SendMessageW(child, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SubclassControl(child, windowIndex, index, ComboBoxWindowProc, entry);
  }
}

}  // namespace skin
