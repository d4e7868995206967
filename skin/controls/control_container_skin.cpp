/*
 * Links a child window that holds controls to the skinned window above it and handles the messages
 * those controls send. RegisterContainer records the container, takes over the controls inside and
 * last installs ContainerWindowProc, which hands colour, draw, notify and command messages to the
 * shared handlers. A container finds its entry through the control locator or through 1-based
 * indices kept as window properties. UnregisterContainer, run at WM_NCDESTROY, therefore has to
 * renumber the entries behind the one it removes.
 */
#include "skin/controls/control_container_skin.h"

#include "skin/controls/control_skin_entry_points.h"
#include "skin/controls/control_skin_framework.h"
#include "skin/controls/control_paint.h"
#include "skin/controls/control_subclass.h"
#include "skin/controls/kind_entries.h"
#include "skin/window/skinned_window_proc.h"
#include "skin/window/window_messages.h"
#include "skin/window/skin_window_table.h"
#include "skin/window/window_properties.h"

namespace skin {

namespace {

bool IsRegistered(const SkinWindowEntry& record, HWND container) {
  for (const ContainerSkinEntry& entry : record.containerSkins)
    if (entry.hwnd == container) return true;
  return false;
}

// Combo boxes have no call of their own here, because SkinEditBoxes runs SkinComboBoxes after its
// edit boxes.
void TakeOverControlsInside(int windowIndex, HWND container) {
  SkinPushButtons(windowIndex, container);
  SkinCheckAndRadioButtons(windowIndex, container);
  SkinEditBoxes(windowIndex, container);
  SkinTrackbars(windowIndex, container);
  SkinProgressBars(windowIndex, container);
  SkinListControls(windowIndex, container);
  SkinUpDownControls(windowIndex, container);
  SkinHeaders(windowIndex, container);
  SkinToolbars(windowIndex, container);
}

// The container's entry and its window record, found through the control locator (or
// its "Hw_FuID" and "Hw_lbID").
ContainerSkinEntry* ContainerEntryOf(HWND container, SkinWindowEntry** window = nullptr) {
  if (ContainerSkinEntry* entry = LocatedEntry(container, &SkinWindowEntry::containerSkins, window)) return entry;
  return ControlEntry(container, &SkinWindowEntry::containerSkins, window);
}

SkinWindowEntry* WindowOfContainer(HWND container) {
  SkinWindowEntry* record = nullptr;
  ContainerEntryOf(container, &record);
  return record;
}

// When the window is being shown (wParam 1), the previous procedure and DefWindowProcW both run
// and the latter's result is returned; otherwise the previous procedure alone answers.
LRESULT OnShowWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (wParam != 1) return CallPreviousProcedure(window, message, wParam, lParam);
  CallPreviousProcedure(window, message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT OnDrawItem(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!lParam) return CallPreviousProcedure(window, message, wParam, lParam);
  // The dispatch works on a copy of the structure, and the previous procedure still receives the
  // message afterwards.
  const DRAWITEMSTRUCT item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (SkinWindowEntry* record = WindowOfContainer(window)) DispatchOwnerDraw(*record, item);
  return CallPreviousProcedure(window, message, wParam, lParam);
}

// Answered as the skinned window answers its own controls, or passed on.
LRESULT OnControlColour(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SkinWindowEntry* record = WindowOfContainer(window);
  if (!record) return CallPreviousProcedure(window, message, wParam, lParam);
  return AnswerControlColour(*record, {window, message, wParam, lParam});
}

LRESULT OnNcDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  UnregisterContainer(GetPropIndex(window, kPropWindowIndex), GetPropIndex(window, kPropIndex));
  return CallPreviousProcedure(window, message, wParam, lParam);
}

}  // namespace

int SkinnedWindowIndexAbove(HWND control) {
  if (const int own = FindSkinnedWindow(control)) return own;
  // The root owner is tested before the loop stops at it, so it can be the answer. GetParent
  // returns the owner of a popup, so the climb can pass from a popup to the window that owns it.
  const HWND rootOwner = GetAncestor(control, GA_ROOTOWNER);
  for (HWND parent = GetParent(control); parent; parent = GetParent(parent)) {
    if (const int index = FindSkinnedWindow(parent)) return index;
    if (parent == rootOwner) break;
  }
  return 0;
}

void RegisterContainer(HWND container, int fillsBackground, COLORREF fillColour, int fillAlpha, int roundedFill) {
  const int windowIndex = SkinnedWindowIndexAbove(container);
  SkinWindowEntry* record = SkinWindowAt(windowIndex);
  if (!record || IsRegistered(*record, container)) return;
  RECT client;
  GetClientRect(container, &client);
  // The entry is filled in before the controls are taken over, so a second registration of the
  // same container during that step is turned away by IsRegistered.
  const int index = TakeEntry(record->containerSkins);
  {
    ContainerSkinEntry& entry = record->containerSkins[index - 1];
    entry.hwnd = container;
    entry.fillColour = fillColour;
    entry.fillAlpha = fillAlpha;
    entry.roundedFill = roundedFill;
    entry.fillsBackground = fillsBackground;
    entry.width = client.right;
    entry.height = client.bottom;
  }
  // Containers inside may register themselves meanwhile and move the list.
  TakeOverControlsInside(windowIndex, container);
  ContainerSkinEntry& entry = record->containerSkins[index - 1];
  entry.dirty = 1;
  SubclassControl(container, windowIndex, index, ContainerWindowProc, entry);
}

// Messages that break out of the switch are dealt with here and still reach the previous
// procedure; for those that return, the handler settles the result.
LRESULT CALLBACK ContainerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (ContainerSkinEntry* entry = ContainerEntryOf(window)) entry->dirty = 1;
      break;
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      // Reports the background as erased, so that no default fill is painted over the picture.
      return 1;
    case WM_SHOWWINDOW:
      return OnShowWindow(window, message, wParam, lParam);
    case WM_WINDOWPOSCHANGING:
      MarkContainerDirty(window);
      break;
    case WM_DRAWITEM:
      return OnDrawItem(window, message, wParam, lParam);
    case WM_NOTIFY:
      OnNotify({window, message, wParam, lParam});
      break;
    case WM_COMMAND:
      OnCommand({window, message, wParam, lParam});
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
      return OnControlColour(window, message, wParam, lParam);
    case WM_NCDESTROY:
      return OnNcDestroy(window, message, wParam, lParam);
  }
  return CallPreviousProcedure(window, message, wParam, lParam);
}

void UnregisterContainer(int windowIndex, int containerIndex) {
  SkinWindowEntry* record = SkinWindowAt(windowIndex);
  if (!record) return;
  std::vector<ContainerSkinEntry>& list = record->containerSkins;
  if (containerIndex < 1 || containerIndex > static_cast<int>(list.size())) return;
  // Copied out before the erase, after which this slot belongs to the next container, if there is
  // one.
  const HWND container = list[containerIndex - 1].hwnd;
  SetWindowLongPtrW(container, GWLP_WNDPROC, GetPropValue(container, kPropOldProc));
  list.erase(list.begin() + (containerIndex - 1));
  // Erasing moves the later entries down by one: of four containers, removing 2 turns 3 into 2 and
  // 4 into 3. The index property and the locator must follow, or a container would look up its
  // neighbour's entry.
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].hwnd) continue;
    SetPropValue(list[i].hwnd, kPropIndex, static_cast<INT_PTR>(i) + 1);
    RememberControl(list[i].hwnd, record, static_cast<int>(i) + 1);
  }
}

}  // namespace skin
