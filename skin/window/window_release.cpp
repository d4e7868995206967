#include "skin/window/window_release.h"

#include <memory>

#include "skin/window/memory_dc_registry.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/window_properties.h"

namespace skin {
namespace {

template <typename Entry>
void SetWindowIndexOn(const std::vector<Entry>& list, int index) {
  for (const Entry& control : list) {
    if (control.hwnd) SetPropValue(control.hwnd, kPropWindowIndex, index);
  }
}

// Scroll-bar overlays carry the window index too.
template <typename Entry>
void SetWindowIndexOnOverlays(const std::vector<Entry>& list, int index) {
  for (const Entry& control : list) {
    if (control.verticalOverlay) SetPropValue(control.verticalOverlay, kPropWindowIndex, index);
    if (control.horizontalOverlay) SetPropValue(control.horizontalOverlay, kPropWindowIndex, index);
  }
}

// If the first of three windows goes, the former second becomes 1, and its controls and overlays
// must say 1 too. A control's position within its own list is unchanged and not rewritten.
void Renumber() {
  for (int i = 1; i <= SkinWindowCount(); ++i) {
    const SkinWindowEntry& entry = *SkinWindowAt(i);
    SetPropValue(entry.hwnd, kPropIndex, i);
    SetWindowIndexOn(entry.listSkins, i);
    SetWindowIndexOnOverlays(entry.listSkins, i);
    SetWindowIndexOn(entry.buttonSkins, i);
    SetWindowIndexOn(entry.editSkins, i);
    SetWindowIndexOnOverlays(entry.editSkins, i);
    SetWindowIndexOn(entry.comboSkins, i);
    SetWindowIndexOn(entry.headerSkins, i);
    SetWindowIndexOn(entry.upDownSkins, i);
    SetWindowIndexOn(entry.trackbarSkins, i);
    SetWindowIndexOn(entry.progressSkins, i);
    SetWindowIndexOn(entry.staticSkins, i);
    SetWindowIndexOn(entry.containerSkins, i);
    // Toolbars keep the window index under a property name of their own.
    for (const ToolbarSkinEntry& toolbar : entry.toolbarSkins) {
      if (toolbar.hwnd) SetPropValue(toolbar.hwnd, kPropToolbarWindowIndex, i);
    }
  }
}

}  // namespace

void ReleaseSkinnedWindow(HWND window) {
  if (const int index = FindSkinnedWindow(window)) {
    std::unique_ptr<SkinWindowEntry> entry = RemoveSkinWindow(index);
    // The window image, the caption band and the control-colour objects go with the
    // record; the composition image goes back through the registry.
    if (entry->compositionDc) ReleaseMemoryDc(entry->compositionDc);
    entry->compositionDc = nullptr;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetPropHandle(window, kPropOldProc)));
  }
  Renumber();
}

}  // namespace skin
