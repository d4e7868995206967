/*
 * Prepares the same text in two forms, UTF-16 and GBK bytes, plus a locale id, each in its own
 * global memory block. The clipboard is opened and emptied only when all three blocks exist, so
 * running out of memory leaves the old content in place. Each block then passes to the clipboard
 * in turn.
 */
#include "app/clipboard_text.h"

#include <cstring>
#include <string>

#include "search/text_encoding.h"
#include "ui/scoped_handles.h"

namespace app {
namespace {

constexpr LCID kChineseLocale = 0x0804;  // zh-CN: code page 936

// A movable global block holding `size` bytes copied from `bytes`.
ui::UniqueGlobal GlobalCopy(const void* bytes, size_t size) {
  ui::UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!memory) return memory;
  void* target = GlobalLock(memory.Get());
  if (!target) return {};
  std::memcpy(target, bytes, size);
  GlobalUnlock(memory.Get());
  return memory;
}

// Hands `memory` to the clipboard, which owns it from then on.
bool SetClipboardMemory(UINT format, ui::UniqueGlobal memory) {
  if (!memory || !SetClipboardData(format, memory.Get())) return false;
  memory.Release();
  return true;
}

}  // namespace

bool PutTextOnClipboard(HWND owner, std::string_view gbkText) {
  const std::wstring wide = search::GbkToWide(gbkText);
  const std::string narrow(gbkText);
  // Both sizes include the terminator: three wide characters take (3 + 1) * 2 = 8 bytes.
  ui::UniqueGlobal unicode = GlobalCopy(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  ui::UniqueGlobal ansi = GlobalCopy(narrow.c_str(), narrow.size() + 1);
  ui::UniqueGlobal locale = GlobalCopy(&kChineseLocale, sizeof kChineseLocale);
  if (!unicode || !ansi || !locale) return false;

  ui::ScopedClipboard clipboard(owner);
  if (!clipboard.IsOpen() || !EmptyClipboard()) return false;
  const bool unicodeSet = SetClipboardMemory(CF_UNICODETEXT, std::move(unicode));
  const bool ansiSet = SetClipboardMemory(CF_TEXT, std::move(ansi));
  SetClipboardMemory(CF_LOCALE, std::move(locale));
  // A missing locale entry does not count as failure; both text formats must be there.
  return unicodeSet && ansiSet;
}

}  // namespace app
