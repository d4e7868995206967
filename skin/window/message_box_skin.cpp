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
  // With one button the strip is 38 + 0 + 3 = 41 wide, so a box 300 wide gives 253 here;
  // LayoutMessageBoxCloseButton then replaces it with 300 - 36 = 264.
  entry->buttonStripX = width - 4 - entry->buttonStripWidth - 2;
  entry->buttonStripY = 0;
  entry->needsRedraw = 1;
  return entry;
}

// The system lays a message box out in its dialog font and labels its buttons in its
// own language, which under another system locale are a Latin face and "OK". The
// program's boxes keep its look everywhere: the text and buttons get 宋体 at the
// Chinese dialog font's size, and the buttons the program uses their Chinese captions.
ui::UniqueFont SpeakProgramLanguage(HWND dialog) {
  LOGFONTW logFont{};
  const auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  if (!font || GetObjectW(font, sizeof logFont, &logFont) != static_cast<int>(sizeof logFont)) return {};
  // 9 points at 96 DPI, the size of the Chinese system's dialog font (an English
  // system's is 8 points).
  logFont.lfHeight = -12;
  logFont.lfWidth = 0;
  lstrcpynW(logFont.lfFaceName, L"宋体", LF_FACESIZE);
  logFont.lfCharSet = GB2312_CHARSET;
  ui::UniqueFont chinese(CreateFontIndirectW(&logFont));
  if (!chinese) return {};
  struct Caption {
    int id;
    const wchar_t* text;
  };
  constexpr Caption kCaptions[] = {{IDOK, L"确定"}, {IDCANCEL, L"取消"}};
  for (HWND child = FindWindowExW(dialog, nullptr, nullptr, nullptr); child;
       child = FindWindowExW(dialog, child, nullptr, nullptr)) {
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(chinese.Get()), FALSE);
    if (!ui::HwndHasClass(child, L"Button")) continue;
    for (const Caption& caption : kCaptions)
      if (GetDlgCtrlID(child) == caption.id) SetWindowTextW(child, caption.text);
  }
  return chinese;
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
  entry->dialogFont = SpeakProgramLanguage(dialog);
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
