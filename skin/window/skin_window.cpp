/*
 * Turns an ordinary window into a skinned one: builds its record with the caption buttons, puts
 * that record in the window table, hands the child controls to their own skins and replaces the
 * window procedure. The record's index ties these steps together, since the layout, the control
 * skins and the button clicks all work from it. Button clicks go back to the window as system
 * commands, after the record's state flags have been updated.
 */
#include "skin/window/skin_window.h"

#include <memory>

#include "resources/resource_ids.h"
#include "skin/controls/control_skin_entry_points.h"
#include "skin/window/module_resource.h"
#include "skin/window/skin_theme.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/skinned_window_proc.h"
#include "skin/window/window_properties.h"

namespace skin {
namespace {

constexpr int kCaptionHeight = 25;
constexpr int kButtonGap = 27;  // 26 wide plus one pixel between buttons

// Zero for `altGlyph` means the button has a single picture; only the maximize button gets a
// second one, for restoring.
CaptionButton MakeCaptionButton(int kind, int width, int glyph, int altGlyph = 0) {
  CaptionButton button;
  button.kind = kind;
  button.width = width;
  button.height = 18;
  button.glyph = LoadModuleResource(glyph);
  if (altGlyph) button.altGlyph = LoadModuleResource(altGlyph);
  return button;
}

std::unique_ptr<SkinWindowEntry> NewWindowEntry(HWND window, LONG_PTR style, int clientWidth) {
  auto entry = std::make_unique<SkinWindowEntry>();
  entry->hwnd = window;
  entry->captionHeight = kCaptionHeight;
  entry->hasMinimizeButton = (style & WS_MINIMIZEBOX) ? 1 : 0;
  entry->hasMaximizeButton = (style & WS_MAXIMIZEBOX) ? 1 : 0;
  entry->hasCloseButton = 1;
  entry->minTrackWidth = 200;
  entry->minTrackHeight = 150;
  // The upper size limits are the primary screen's size at the moment of skinning.
  entry->maxTrackWidth = GetSystemMetrics(SM_CXSCREEN);
  entry->maxTrackHeight = GetSystemMetrics(SM_CYSCREEN);
  entry->titleColour = 0xFFFFFF;
  entry->titleHaloColour = 0x808080;
  entry->titleFontName = "宋体";
  entry->titleFontSize = 12;
  entry->titleBold = 1;

  if (entry->hasMinimizeButton)
    entry->captionButtons.push_back(MakeCaptionButton(kCaptionMinimize, 26, IDR_GLYPH_MINIMIZE));
  if (entry->hasMaximizeButton)
    entry->captionButtons.push_back(
        MakeCaptionButton(kCaptionMaximize, 26, IDR_GLYPH_MAXIMIZE, IDR_GLYPH_RESTORE));
  // Close goes in last: the layout runs left to right in list order, so this keeps it rightmost.
  entry->captionButtons.push_back(MakeCaptionButton(kCaptionClose, 38, IDR_GLYPH_CLOSE));
  int widths = 0;
  for (const CaptionButton& button : entry->captionButtons) widths += button.width;
  const int count = static_cast<int>(entry->captionButtons.size());
  // With all three buttons: 26 + 26 + 38 = 90, plus 2 gaps and 3 pixels of margin, gives 95.
  entry->buttonStripWidth = widths + (count - 1) + 3;
  entry->buttonStripHeight = 22;
  // A starting value only; LayoutCaptionButtons computes the strip's place again once the record
  // is in the table.
  entry->buttonStripX = clientWidth - 3 - entry->buttonStripWidth - 2;
  entry->buttonStripY = 0;
  return entry;
}

}  // namespace

// Passes the window to each control skin in turn under the record's index, so the record must
// already be in the table. A negative `staticExtraWidth` leaves the static texts unskinned.
void HandChildrenToControlSkins(int index, HWND window, int staticExtraWidth) {
  SkinPushButtons(index, window);
  SkinCheckAndRadioButtons(index, window);
  SkinEditBoxes(index, window);
  SkinTrackbars(index, window);
  SkinProgressBars(index, window);
  SkinListControls(index, window);
  SkinUpDownControls(index, window);
  SkinHeaders(index, window);
  if (staticExtraWidth >= 0) SkinStatics(index, window, staticExtraWidth);
  SkinToolbars(index, window);
}

void SkinWindow(HWND window, const SkinWindowOptions&) {
  // A window that already has a record is left alone; skinning it twice would store the skin's own
  // procedure as the old one.
  if (!IsWindow(window) || FindSkinnedWindow(window) != 0) return;
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  // The skin copies its picture over the children and leaves them out itself.
  SetWindowLongPtrW(window, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));
  RECT client{};
  GetClientRect(window, &client);
  Theme().frameBorder = 3;
  std::unique_ptr<SkinWindowEntry> made = NewWindowEntry(window, style, client.right);
  // The style is read afresh because `style` still holds the bits from before WS_CLIPCHILDREN was
  // cleared.
  SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_SYSMENU);
  // The reference is taken before the pointer is moved away; the record itself stays at the same
  // address when the table takes it over.
  SkinWindowEntry& entry = *made;
  const int index = AppendSkinWindow(std::move(made));
  entry.imageWidth = client.right;
  entry.imageHeight = client.bottom;
  LayoutCaptionButtons(index);
  HandChildrenToControlSkins(index, window);
  entry.needsRedraw = 1;
  // The index first: the new procedure finds the record through it from its first message.
  SetPropValue(window, kPropIndex, index);
  entry.oldWndProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SkinnedWindowProc)));
  SetPropHandle(window, kPropOldProc, reinterpret_cast<HANDLE>(entry.oldWndProc));
}

// Places the buttons from the right edge of the current client area. At a client width of 400 with
// three buttons the strip starts at 400 - 95 + 1 = 306 and the buttons at 308, 335 and 362. With
// fewer buttons the strip is narrower, and close still starts at 362.
void LayoutCaptionButtons(int index) {
  SkinWindowEntry* entry = SkinWindowAt(index);
  if (!entry) return;
  RECT client{};
  GetClientRect(entry->hwnd, &client);
  entry->buttonStripX = client.right - entry->buttonStripWidth + 1;
  entry->buttonStripHeight = 22;
  float x = static_cast<float>(entry->buttonStripX + 2);
  for (CaptionButton& button : entry->captionButtons) {
    button.rect = {x, static_cast<float>(entry->buttonStripY + 1),
                   button.kind == kCaptionClose ? 40.0f : 26.0f, 18.0f};
    x += kButtonGap;
  }
}

// `button` counts from 1, in the order the buttons were added, so the same number can mean
// different buttons in different windows; the switch goes by kind.
void ClickCaptionButton(int index, int button) {
  SkinWindowEntry* entry = SkinWindowAt(index);
  if (!entry || button < 1 || button > static_cast<int>(entry->captionButtons.size())) return;
  HWND window = entry->hwnd;
  switch (entry->captionButtons[button - 1].kind) {
    case kCaptionClose:
      SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case kCaptionMaximize:
      // The flags change before the command is sent, because SendMessageW returns only after the
      // window has handled it, and the messages it causes should find the new state.
      entry->needsRedraw = 1;
      entry->minimized = 0;
      if (entry->maximized) {
        entry->maximized = 0;
        SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
      } else {
        entry->maximized = 1;
        SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
      }
      break;
    case kCaptionMinimize:
      // `maximized` keeps its value here, so the record still knows which state the window was
      // minimized from.
      entry->minimized = 1;
      SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      break;
    default:
      break;
  }
}

}  // namespace skin
