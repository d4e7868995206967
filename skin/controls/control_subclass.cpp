#include "skin/controls/control_subclass.h"
#include "ui/control_state.h"

namespace skin {

void SubclassControl(HWND control, int windowIndex, int entryIndex, WNDPROC procedure,
                     ControlSkinEntry& entry) {
  entry.hwnd = control;
  SetPropValue(control, kPropIndex, entryIndex);
  SetPropValue(control, kPropWindowIndex, windowIndex);
  entry.oldWndProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
  SetPropHandle(control, kPropOldProc, reinterpret_cast<HANDLE>(entry.oldWndProc));
  RememberControl(control, SkinWindowAt(windowIndex), entryIndex);
}

LRESULT UnsubclassControl(HWND control, WNDPROC previous, UINT message, WPARAM wParam, LPARAM lParam) {
  SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  ForgetControl(control);
  for (const wchar_t* name : {kPropIndex, kPropWindowIndex, kPropOldProc, kPropTextColour})
    RemovePropW(control, name);
  const LRESULT result = CallWindowProcW(previous, control, message, wParam, lParam);
  ForgetDestroyedControl(control);
  return result;
}

namespace {

template <typename Entry>
void BlankEntriesOf(std::vector<Entry>& list, HWND control) {
  for (Entry& entry : list) {
    if (entry.hwnd == control) entry = Entry{};
  }
}

}  // namespace

// Containers are not blanked here: a container's own WM_NCDESTROY removes its record.
void ForgetDestroyedControl(HWND control) {
  if (!control) return;
  for (int i = 1, count = SkinWindowCount(); i <= count; ++i) {
    SkinWindowEntry& record = *SkinWindowAt(i);
    BlankEntriesOf(record.buttonSkins, control);
    BlankEntriesOf(record.editSkins, control);
    BlankEntriesOf(record.listSkins, control);
    BlankEntriesOf(record.trackbarSkins, control);
    BlankEntriesOf(record.progressSkins, control);
    BlankEntriesOf(record.comboSkins, control);
    BlankEntriesOf(record.upDownSkins, control);
    BlankEntriesOf(record.headerSkins, control);
    BlankEntriesOf(record.toolbarSkins, control);
    BlankEntriesOf(record.staticSkins, control);
    ForgetColourObjects(record, control);
  }
}

LRESULT CallPreviousProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  auto previous = reinterpret_cast<WNDPROC>(GetPropHandle(control, kPropOldProc));
  const LRESULT result = previous ? CallWindowProcW(previous, control, message, wParam, lParam)
                                  : DefWindowProcW(control, message, wParam, lParam);
  if (message == WM_NCDESTROY) {  // a control whose entry was not found
    ForgetControl(control);
    ForgetDestroyedControl(control);
  }
  return result;
}

std::string WindowText(HWND window) {
  return ui::HwndGetText(window);
}

COLORREF ControlTextColour(HWND control) {
  return static_cast<COLORREF>(GetPropValue(control, kPropTextColour));
}

bool HasStyle(HWND window, LONG_PTR bits) {
  return (GetWindowLongPtrW(window, GWL_STYLE) & bits) == bits;
}

// A hover is reported after the system's hover time. (Some platforms look at the
// pointer at that period for as long as the control is tracked: a period of 1 ms
// cost the GUI thread a timer message every 10 ms while the pointer rested on a list.)
void TrackMouseLeave(HWND control, bool hover) {
  TRACKMOUSEEVENT track{sizeof(track), static_cast<DWORD>(TME_LEAVE | (hover ? TME_HOVER : 0)), control,
                        hover ? HOVER_DEFAULT : 0u};
  TrackMouseEvent(&track);
}

}  // namespace skin
