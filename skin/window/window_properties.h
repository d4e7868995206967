#pragma once
// The window properties through which skinned windows and controls find their records.
// Every property holds a handle-sized value; one never set reads as 0.
#include <windows.h>

namespace skin {

// On a skinned top-level window: its index in the window table. On a skinned control:
// its index in its kind's list of the window record.
inline constexpr char kPropIndex[] = "Hw_lbID";
// On a skinned control: the index of its top-level window in the window table.
inline constexpr char kPropWindowIndex[] = "Hw_FuID";
// The window procedure the skin replaced.
inline constexpr char kPropOldProc[] = "Hw_hProc";
// The same three for toolbars and containers.
inline constexpr char kPropToolbarWindowIndex[] = "Kj_FuID";
inline constexpr char kPropToolbarIndex[] = "Kj_lbID";
inline constexpr char kPropToolbarOldProc[] = "Kj_hProc";
// Text colour (COLORREF) of a skinned control.
inline constexpr char kPropTextColour[] = "Kj_Ztys";
// The brush last handed out for a control's WM_CTLCOLOR* answer, and the bitmap
// behind it (on a toolbar: its image list).
inline constexpr char kPropColourBrush[] = "Kj_dxjb";
inline constexpr char kPropColourBitmap[] = "Kj_wtjb";
// On a skinned window: the bitmap its background DC held when made, and the current
// window image bitmap.
inline constexpr char kPropFirstImageBitmap[] = "Ck_Ycjdx";
inline constexpr char kPropImageBitmap[] = "Ck_wtjbdx";
// On a scroll-bar overlay: the control it covers.
inline constexpr char kPropOverlayTarget[] = "Mngd_zct";

inline INT_PTR GetPropValue(HWND window, const char* name) {
  return reinterpret_cast<INT_PTR>(GetPropA(window, name));
}

inline bool SetPropValue(HWND window, const char* name, INT_PTR value) {
  return SetPropA(window, name, reinterpret_cast<HANDLE>(value)) != FALSE;
}

inline HANDLE GetPropHandle(HWND window, const char* name) { return GetPropA(window, name); }

inline bool SetPropHandle(HWND window, const char* name, HANDLE value) {
  return SetPropA(window, name, value) != FALSE;
}

inline int GetPropIndex(HWND window, const char* name) {
  return static_cast<int>(GetPropValue(window, name));
}

}  // namespace skin
