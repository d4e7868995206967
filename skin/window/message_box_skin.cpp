#include "skin/window/message_box_skin.h"

#include <memory>

#include "skin/controls/control_skin_entry_points.h"
#include "skin/controls/control_skin_framework.h"
#include "resources/resource_ids.h"
#include "skin/window/layered_window.h"
#include "skin/window/module_resource.h"
#include "skin/window/message_box_window_proc.h"
#include "skin/window/skin_window.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/window_properties.h"
#include "skin/window/window_region.h"
#include "ui/window_class.h"

namespace skin {
namespace {

constexpr int kCloseGlyphWidth = 38;
constexpr int kCloseGlyphHeight = 18;
constexpr int kStaticExtraWidth = 6;

void WidenDialog(HWND dialog) {
  RECT rect{};
  GetWindowRect(dialog, &rect);
  MoveWindow(dialog, rect.left, rect.top, rect.right - rect.left + kMessageBoxExtraWidth, rect.bottom - rect.top,
             TRUE);
}

std::unique_ptr<SkinWindowEntry> NewMessageBoxEntry(HWND dialog, int width) {
  auto entry = std::make_unique<SkinWindowEntry>();
  entry->hwnd = dialog;
  entry->captionHeight = kMessageBoxCaptionHeight;
  entry->hasCloseButton = 1;
  // The box's painter draws its title with a font of its own; these stay as every
  // skinned window has them.
  entry->titleColour = 0xFFFFFF;
  entry->titleHaloColour = 0x808080;
  entry->titleFontName = "宋体";
  entry->titleFontSize = 13;
  CaptionButton close;
  close.width = kCloseGlyphWidth;
  close.height = kCloseGlyphHeight;
  close.glyph = LoadModuleResource(IDR_GLYPH_BOX_CLOSE);
  close.kind = kCaptionClose;
  entry->captionButtons.push_back(std::move(close));
  const int count = static_cast<int>(entry->captionButtons.size());
  entry->buttonStripWidth = kCloseGlyphWidth + (count - 1) + 3;
  entry->buttonStripHeight = kMessageBoxCloseHeight;
  entry->buttonStripX = width - 4 - entry->buttonStripWidth - 2;
  entry->buttonStripY = 0;
  entry->needsRedraw = 1;
  return entry;
}

}  // namespace

std::wstring ClassNameOf(HWND window) {
  return ui::HwndClassName(window);
}

void SetMessageBoxRegion(HWND window) {
  const RECT rect = WindowRectAtOrigin(window);
  GiveWindowRegion(window, ui::UniqueRegion(CreateRoundRectRgn(0, 0, rect.right + 1, rect.bottom + 1,
                                                               kMessageBoxCornerSize, kMessageBoxCornerSize)));
}

void SkinMessageBoxDialog(HWND dialog) {
  if (FindSkinnedWindow(dialog) >= 1) return;
  WidenDialog(dialog);
  SetMessageBoxRegion(dialog);
  auto entry = NewMessageBoxEntry(dialog, WindowRectAtOrigin(dialog).right);
  SetWindowLongPtrW(dialog, GWL_STYLE, GetWindowLongPtrW(dialog, GWL_STYLE) | WS_SYSMENU);
  SetLayeredStyle(dialog);
  SetLayeredWindowAttributes(dialog, 0, 0, LWA_ALPHA);  // invisible until the fade-in
  const int index = AppendSkinWindow(std::move(entry));
  LayoutMessageBoxCloseButton(index);
  HandChildrenToControlSkins(index, dialog, kStaticExtraWidth);
  SkinWindowEntry* record = SkinWindowAt(index);
  record->needsRedraw = 1;
  record->oldWndProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MessageBoxWindowProc)));
  SetPropValue(dialog, kPropOldProc, reinterpret_cast<INT_PTR>(record->oldWndProc));
  SetPropValue(dialog, kPropIndex, index);
}

void LayoutMessageBoxCloseButton(int index) {
  SkinWindowEntry* record = SkinWindowAt(index);
  if (!record) return;
  const int width = WindowRectAtOrigin(record->hwnd).right;
  record->buttonStripX = width - kMessageBoxCloseOffset;
  for (CaptionButton& button : record->captionButtons) {
    button.rect = {static_cast<float>(width - kMessageBoxCloseOffset), 0, kMessageBoxCloseOffset,
                   kMessageBoxCloseHeight};
  }
}

}  // namespace skin
