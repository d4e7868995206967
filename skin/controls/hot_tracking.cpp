/*
 * Keeps track of which control the mouse is over, by index and class in the window's entry, and
 * flags a container whose child has changed so that its painting can take note.
 */
#include "skin/controls/control_skin_framework.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/window_properties.h"

namespace skin {

bool EnterHotControl(HWND control, ControlClassCode code) {
  TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, control, 0};
  TrackMouseEvent(&track);
  SkinWindowEntry* entry = SkinWindowOfControl(control);
  if (!entry) return false;
  entry->mouseIndex = GetPropIndex(control, kPropIndex);
  // Both are compared, because controls of different classes can share an index.
  if (entry->hotIndex == entry->mouseIndex && entry->hotClass == code) return false;
  entry->hotIndex = entry->mouseIndex;
  entry->hotClass = code;
  return true;
}

void LeaveHotControl(HWND control) {
  if (SkinWindowEntry* entry = SkinWindowOfControl(control)) entry->hotIndex = 0;
}

void MarkContainerDirty(HWND control) {
  HWND parent = GetParent(control);
  SkinWindowEntry* entry = SkinWindowAt(GetPropIndex(parent, kPropWindowIndex));
  if (!entry) return;
  for (ContainerSkinEntry& container : entry->containerSkins) {
    // Entries without a window are skipped, so a control without a parent matches none.
    if (container.hwnd && container.hwnd == parent) container.childMoved = 1;
  }
}

}  // namespace skin
