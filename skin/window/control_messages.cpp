// What a skinned window does for its skinned controls: transparent control
// backgrounds, repaints after notifications that would leave stale pixels, and
// owner-drawn push buttons.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <string_view>

#include "graphics/gdi_brush.h"
#include "skin/controls/control_skin_entry_points.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/window/colour.h"
#include "skin/window/dib_bitmap.h"
#include "skin/window/dib_surface.h"
#include "skin/window/skin_theme.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/skinned_window_proc.h"
#include "skin/window/window_messages.h"
#include "skin/window/window_properties.h"
#include "ui/window_class.h"

namespace skin {
namespace {

bool HasClass(HWND window, std::wstring_view name) {
  return ui::HwndHasClass(window, name);
}

bool ControlSkinsTranslucent() {
  return Theme().skinControls == 1 && Theme().controlWashTranslucent == 1;
}

// A pattern brush of what lies behind the control, under a white wash.
LRESULT TexturedAnswer(SkinWindowEntry& entry, HWND control, HDC dc) {
  SetTextColor(dc, static_cast<COLORREF>(GetPropValue(control, kPropTextColour)));
  SetBkMode(dc, TRANSPARENT);
  // The system does not delete a brush returned for a WM_CTLCOLOR message, and uses it after the
  // handler returns. The objects are therefore kept per control, and the previous pair is freed
  // here, so repeated paints do not pile up handles.
  ControlColourObjects& objects = ColourObjectsOf(entry, control);
  objects.brush.Reset();
  objects.bitmap.Reset();
  const RECT area = ClientRectInWindow(control);
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (ScopedRegisteredDc image = BeginControlImage(control, area)) {
    {
      // The inner block ends the GDI+ surface before GDI copies the same pixels below.
      DibSurface surface(static_cast<HBITMAP>(GetCurrentObject(image.Get(), OBJ_BITMAP)));
      graphics::GdiSolidBrush wash;
      wash.CreateSolidFill(ColorToArgb(0xFFFFFF, Theme().controlWashAlpha));
      surface.Graphics().FillRectangle(wash, 0, 0, static_cast<float>(width), static_cast<float>(height));
    }
    objects.bitmap.Reset(CopyDcImage(image.Get(), width, height));
  }
  // Without a bitmap, for instance for a control of zero size, the brush stays null and the answer
  // is 0.
  if (objects.bitmap) objects.brush.Reset(CreatePatternBrush(objects.bitmap.Get()));
  // Both properties are rewritten every time, since the handles they held were freed above.
  SetPropHandle(control, kPropColourBrush, objects.brush.Get());
  SetPropHandle(control, kPropColourBitmap, objects.bitmap.Get());
  return reinterpret_cast<LRESULT>(objects.brush.Get());
}

LRESULT ClearAnswer(SkinWindowEntry& entry, HWND control, HDC dc) {
  SetTextColor(dc, static_cast<COLORREF>(GetPropValue(control, kPropTextColour)));
  SetBkMode(dc, TRANSPARENT);
  ColourObjectsOf(entry, control).brush.Reset();
  // A stock object is not ours to delete, so it goes into the property but not into the owning
  // `brush`.
  HGDIOBJ hollow = GetStockObject(NULL_BRUSH);
  SetPropHandle(control, kPropColourBrush, hollow);
  return reinterpret_cast<LRESULT>(hollow);
}

// Owner-drawn list boxes are excluded; their colour message is passed on.
bool IsPlainListBox(HWND control) {
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  return HasClass(control, L"ListBox") && !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE));
}

void RepaintEditOverlays(HWND edit) {
  SkinWindowEntry* entry = SkinWindowAt(GetPropIndex(edit, kPropWindowIndex));
  // Entry numbers start at 1, so 0 or a number past the end means there is no entry to use.
  const int index = GetPropIndex(edit, kPropIndex);
  if (!entry || index < 1 || index > static_cast<int>(entry->editSkins.size())) return;
  const EditSkinEntry& skin = entry->editSkins[index - 1];
  const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
  // An overlay is painted only if the entry has one and the edit currently has that scroll bar
  // style.
  if (skin.verticalOverlay && (style & WS_VSCROLL)) PaintVerticalOverlay(edit, 0);
  if (skin.horizontalOverlay && (style & WS_HSCROLL)) PaintHorizontalOverlay(edit, 0);
}

void MarkContainerOf(HWND control) {
  SkinWindowEntry* entry = SkinWindowAt(GetPropIndex(control, kPropWindowIndex));
  const int index = GetPropIndex(control, kPropIndex);
  if (entry && index >= 1 && index <= static_cast<int>(entry->containerSkins.size()))
    entry->containerSkins[index - 1].dirty = 1;
}

}  // namespace

LRESULT OnControlColour(const WindowMessage& m) {
  SkinWindowEntry* entry = SkinWindowOf(m.window);
  if (!entry) return PassOn(m);
  return AnswerControlColour(*entry, m);
}

// For callers that already hold the window's entry; OnControlColour looks it up first. wParam
// carries the control's DC and lParam its handle.
LRESULT AnswerControlColour(SkinWindowEntry& window, const WindowMessage& m) {
  SkinWindowEntry* entry = &window;
  if (!ControlSkinsTranslucent()) return PassOn(m);
  auto control = reinterpret_cast<HWND>(m.lParam);
  auto dc = reinterpret_cast<HDC>(m.wParam);
  switch (m.message) {
    case WM_CTLCOLOREDIT:
      // The edit inside a combo box is left to the default handling.
      if (HasClass(GetParent(control), L"ComboBox")) return PassOn(m);
      return TexturedAnswer(*entry, control, dc);
    // Read-only and disabled edits send this message as well, so they get the same textured
    // background.
    case WM_CTLCOLORSTATIC:
      return TexturedAnswer(*entry, control, dc);
    case WM_CTLCOLORBTN:
      return ClearAnswer(*entry, control, dc);
    case WM_CTLCOLORLISTBOX:
      return IsPlainListBox(control) ? ClearAnswer(*entry, control, dc) : PassOn(m);
    default:
      return PassOn(m);
  }
}

void OnCommand(const WindowMessage& m) {
  auto control = reinterpret_cast<HWND>(m.lParam);
  // lParam is null when the command comes from a menu or an accelerator.
  if (!control || !ControlSkinsTranslucent()) return;
  const WORD code = HIWORD(m.wParam);
  // The class has to be known before the code is read, because codes overlap: 4 is CBN_KILLFOCUS
  // from a combo box but LBN_SETFOCUS from a list box.
  if (HasClass(control, L"Edit")) {
    if (code == EN_VSCROLL || code == EN_HSCROLL || code == EN_UPDATE) {
      InvalidateRect(control, nullptr, TRUE);
    } else if (code == EN_CHANGE) {
      // Text is drawn with a transparent background, so without erasing, the new text would land
      // on top of the old.
      InvalidateRect(control, nullptr, TRUE);
      RepaintEditOverlays(control);
    }
  } else if (HasClass(control, L"ListBox")) {
    if (code == LBN_SELCHANGE || code == LBN_SELCANCEL) InvalidateRect(control, nullptr, TRUE);
  } else if (HasClass(control, L"ComboBox")) {
    if (code == CBN_SELCHANGE || code == CBN_KILLFOCUS) InvalidateRect(control, nullptr, TRUE);
  }
}

void OnNotify(const WindowMessage& m) {
  if (!m.lParam) return;
  const NMHDR header = *reinterpret_cast<const NMHDR*>(m.lParam);
  // Notification codes are unsigned values counted down from zero, such as 0U - 400U for
  // TVN_FIRST. Casting switch and labels alike to int makes them match as negative numbers.
  switch (static_cast<int>(header.code)) {
    case static_cast<int>(TVN_ITEMEXPANDINGA):
    case static_cast<int>(TVN_ITEMEXPANDEDA):
      InvalidateRect(header.hwndFrom, nullptr, TRUE);
      break;
    case static_cast<int>(TCN_SELCHANGING):
      MarkContainerOf(header.hwndFrom);
      break;
    case static_cast<int>(UDN_DELTAPOS): {
      HWND parent = GetParent(header.hwndFrom);
      // An up-down inside a tab control scrolls its row of tabs, so the tab control's entry is the
      // one marked dirty.
      if (HasClass(parent, L"SysTabControl32")) MarkContainerOf(parent);
      break;
    }
    default:
      break;
  }
}

void DispatchOwnerDraw(SkinWindowEntry& entry, const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_BUTTON) return;
  const int index = GetPropIndex(item.hwndItem, kPropIndex);
  if (index < 1 || index > static_cast<int>(entry.buttonSkins.size())) return;
  const ButtonSkinEntry& button = entry.buttonSkins[index - 1];
  // The handle comparison makes sure the entry at this number really belongs to the button being
  // drawn; only kind 0 is painted here.
  if (button.hwnd == item.hwndItem && button.buttonKind == 0)
    PaintPushButton(item.hwndItem, item.hDC, static_cast<int>(item.itemState), item.rcItem);
}

}  // namespace skin
