#pragma once
// The window properties through which skinned windows and controls find their records.
// Every property holds a handle-sized value; one never set reads as 0.
#include <windows.h>

namespace skin {

// On a skinned top-level window: its index in the window table. On a skinned control:
// its index in its kind's list of the window record.
inline constexpr wchar_t kPropIndex[] = L"Hw_lbID";
// On a skinned control: the index of its top-level window in the window table.
inline constexpr wchar_t kPropWindowIndex[] = L"Hw_FuID";
// The window procedure the skin replaced.
inline constexpr wchar_t kPropOldProc[] = L"Hw_hProc";
// The same three for toolbars and containers.
inline constexpr wchar_t kPropToolbarWindowIndex[] = L"Kj_FuID";
inline constexpr wchar_t kPropToolbarIndex[] = L"Kj_lbID";
inline constexpr wchar_t kPropToolbarOldProc[] = L"Kj_hProc";
// Text colour (COLORREF) of a skinned control.
inline constexpr wchar_t kPropTextColour[] = L"Kj_Ztys";
// The brush last handed out for a control's WM_CTLCOLOR* answer, and the bitmap
// behind it (on a toolbar: its image list).
inline constexpr wchar_t kPropColourBrush[] = L"Kj_dxjb";
inline constexpr wchar_t kPropColourBitmap[] = L"Kj_wtjb";
// On a skinned window: the bitmap its background DC held when made, and the current
// window image bitmap.
inline constexpr wchar_t kPropFirstImageBitmap[] = L"Ck_Ycjdx";
inline constexpr wchar_t kPropImageBitmap[] = L"Ck_wtjbdx";
// On a scroll-bar overlay: the control it covers.
inline constexpr wchar_t kPropOverlayTarget[] = L"Mngd_zct";

inline INT_PTR GetPropValue(HWND window, const wchar_t* name) {
  return reinterpret_cast<INT_PTR>(GetPropW(window, name));
}

inline bool SetPropValue(HWND window, const wchar_t* name, INT_PTR value) {
  return SetPropW(window, name, reinterpret_cast<HANDLE>(value)) != FALSE;
}

inline HANDLE GetPropHandle(HWND window, const wchar_t* name) { return GetPropW(window, name); }

inline bool SetPropHandle(HWND window, const wchar_t* name, HANDLE value) {
  return SetPropW(window, name, value) != FALSE;
}

inline int GetPropIndex(HWND window, const wchar_t* name) {
  return static_cast<int>(GetPropValue(window, name));
}

}  // namespace skin
