#include "skin/window/skin_window_table.h"

#include <vector>

#include "skin/window/window_properties.h"

namespace skin {
namespace {

std::vector<std::unique_ptr<SkinWindowEntry>>& Table() {
  static std::vector<std::unique_ptr<SkinWindowEntry>> table;
  return table;
}

}  // namespace

int SkinWindowCount() { return static_cast<int>(Table().size()); }

SkinWindowEntry* SkinWindowAt(int index) {
  if (index < 1 || index > SkinWindowCount()) return nullptr;
  return Table()[index - 1].get();
}

int AppendSkinWindow(std::unique_ptr<SkinWindowEntry> entry) {
  Table().push_back(std::move(entry));
  return SkinWindowCount();
}

std::unique_ptr<SkinWindowEntry> RemoveSkinWindow(int index) {
  if (index < 1 || index > SkinWindowCount()) return nullptr;
  std::unique_ptr<SkinWindowEntry> removed = std::move(Table()[index - 1]);
  // Of three records, removing 2 turns index 3 into 2, so indexes stored elsewhere must be
  // renewed.
  Table().erase(Table().begin() + (index - 1));
  return removed;
}

int FindSkinnedWindow(HWND window) {
  for (int i = 1; i <= SkinWindowCount(); ++i) {
    if (window && Table()[i - 1]->hwnd == window) return i;
  }
  return 0;
}

SkinWindowEntry* SkinWindowOf(HWND window) {
  return SkinWindowAt(GetPropIndex(window, kPropIndex));
}

SkinWindowEntry* SkinWindowOfControl(HWND control) {
  const int index = GetPropIndex(control, kPropWindowIndex);
  return SkinWindowAt(index != 0 ? index : GetPropIndex(control, kPropIndex));
}

ControlColourObjects& ColourObjectsOf(SkinWindowEntry& entry, HWND control) {
  for (ControlColourObjects& objects : entry.controlColours) {
    if (objects.control == control) return objects;
  }
  entry.controlColours.push_back({control, {}, {}});
  return entry.controlColours.back();
}

void ForgetColourObjects(SkinWindowEntry& entry, HWND control) {
  std::erase_if(entry.controlColours,
                [control](const ControlColourObjects& objects) { return objects.control == control; });
}

}  // namespace skin
